/*
 * Checks how a popup turns its open parameters into visible parts, and how it is left again. The
 * shared fixture builds a popup with its parts on the test canvas; a test then calls Ready, opens
 * the popup with Show and reads back the active flags, the texts and the current screen. Presses
 * go to a shared list, so their order can be compared as well. The popup has to be placed before
 * Ready, because Init prepares the screens it finds under the canvas.
 */
#include "framework/ui/popup_screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/ui/button.h"
#include "tests/framework/ui/screen_fixture.h"

namespace {

using Vorn::UI::Button;
using Vorn::UI::ButtonData;
using Vorn::UI::OpenParams;
using Vorn::UI::PopupScreen;

// A popup with every part authored: the two buttons sit in a row, each with a caption.
class PopupTest : public Testing::ScreenTest {
protected:
    PopupTest() {
        popup = Placed<PopupScreen>("Popup");
        auto* o = popup->gameObject();
        popup->settings.TitleText = Label(o, "Title");
        popup->MainText = Label(o, "Text");
        popup->MainImage = Box(o, "Image")->GetComponent<Engine::Image>();
        // The row holds just the two action buttons. The close button hangs on the popup itself,
        // so hiding an empty row leaves it alone.
        row = Box(o, "Row");
        popup->settings.MainButton = MakeButton(row, "Main");
        popup->SecondaryButton = MakeButton(row, "Secondary");
        popup->settings.CloseButton = MakeButton(o, "Close");
    }
    static Button* MakeButton(Engine::GameObject* parent, const char* name) {
        auto* button = Box(parent, name)->AddComponent<Button>();
        button->buttonText.mainText = Label(button->gameObject(), "Caption");
        return button;
    }
    static bool Active(const Engine::Component* c) { return c->gameObject()->activeSelf(); }
    static std::string Caption(const Button* b) { return b->buttonText.mainText->text; }

    PopupScreen* popup = nullptr;
    Engine::GameObject* row = nullptr;
    std::vector<std::string> pressed;
};

struct ContentCase {
    const char* name;
    // An empty text still counts as given: the text label stays active and shows "".
    std::string text;
    // nullopt, not an empty path, is what hides the image.
    std::optional<std::string> sprite;
    bool main;
    bool secondary;
};
// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const ContentCase& c, std::ostream* os) { *os << c.name; }

class PopupContentTest : public PopupTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(PopupContentTest, EachPartIsShownExactlyWhenItsParameterIsGiven) {
    auto& c = GetParam();
    Ready();
    // The inner lambda keeps the caption pointer after this call returns, so captions must be
    // string literals.
    auto data = [this](const char* caption) {
        return ButtonData{caption, [this, caption] { pressed.push_back(caption); }, false, false};
    };
    // ButtonData and nullopt share no common type, so the value is wrapped in an optional to make
    // both branches of the conditional agree.
    popup->Show("Title", c.text, c.sprite, c.main ? std::optional(data("OK")) : std::nullopt,
                c.secondary ? std::optional(data("Later")) : std::nullopt);

    EXPECT_EQ(popup->settings.TitleText->text, "Title");
    EXPECT_TRUE(Active(popup->MainText));
    EXPECT_EQ(popup->MainText->text, c.text);
    EXPECT_EQ(Active(popup->MainImage), c.sprite.has_value());
    EXPECT_EQ(popup->MainImage->sprite, c.sprite.value_or(""));
    EXPECT_EQ(Active(popup->settings.MainButton), c.main);
    EXPECT_EQ(Active(popup->SecondaryButton), c.secondary);
    // The row follows either button: with SecondaryButtonOnly it stays active although the main
    // button is hidden.
    EXPECT_EQ(row->activeSelf(), c.main || c.secondary);

    if (c.main) {
        EXPECT_EQ(Caption(popup->settings.MainButton), "OK");
        popup->settings.MainButton->onClick();
    }
    if (c.secondary) {
        EXPECT_EQ(Caption(popup->SecondaryButton), "Later");
        popup->SecondaryButton->onClick();
    }
    // The main button is pressed first, so Everything expects {"OK", "Later"} and TitleOnly an
    // empty list.
    std::vector<std::string> expected;
    if (c.main) expected.push_back("OK");
    if (c.secondary) expected.push_back("Later");
    EXPECT_EQ(pressed, expected);
    // A button's action decides whether the popup closes.
    EXPECT_EQ(ui->current, popup);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupContentTest,
                         ::testing::Values(ContentCase{"TitleOnly", "", std::nullopt, false, false},
                                           ContentCase{"TextAndImage", "Body", "icons/ad.png", false, false},
                                           ContentCase{"MainButton", "Body", std::nullopt, true, false},
                                           ContentCase{"SecondaryButtonOnly", "", std::nullopt, false, true},
                                           ContentCase{"Everything", "Body", "icons/ad.png", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, OpeningAgainRebuildsTheContents) {
    Ready();
    popup->Show("First", "Body", "icons/ad.png", ButtonData{"OK", [] {}, false, false});
    // The popup is already current here, so this covers reopening in place: parts filled by the
    // first call must be emptied or hidden when the second leaves them out.
    popup->Show("Second");
    EXPECT_EQ(popup->settings.TitleText->text, "Second");
    EXPECT_EQ(popup->MainText->text, "");
    EXPECT_FALSE(Active(popup->MainImage));
    EXPECT_FALSE(Active(popup->settings.MainButton));
    EXPECT_FALSE(row->activeSelf());
}

TEST_F(PopupTest, TheMainTextShowsOnlyForATextValue) {
    struct Case {
        const char* name;
        OpenParams params;
    };
    // The values are held in std::any, which matches exact types. A bare literal would be stored
    // as const char*, so the title is spelled as std::string.
    const Case cases[] = {{"Missing", {{"titleText", std::string("T")}}},
                          {"Null", {{"titleText", std::string("T")}, {"mainText", std::any()}}},
                          {"NotText", {{"titleText", std::string("T")}, {"mainText", 7}}}};
    Ready();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Shows the label first in each round; otherwise an inactive label could be a leftover
        // from the round before.
        popup->Show("Before", "Shown");
        ASSERT_TRUE(Active(popup->MainText));
        popup->Show(&c.params);
        EXPECT_EQ(popup->settings.TitleText->text, "T");
        EXPECT_FALSE(Active(popup->MainText));
    }
}

TEST_F(PopupTest, WithoutATitleTheErrorIsLoggedAndTheContentsStay) {
    const OpenParams noTitle{{"mainText", std::string("Other")}};
    const OpenParams numberTitle{{"titleText", 3}};
    Ready();
    // The cast gives the list one element type; a plain nullptr beside the two pointers would stop
    // the deduction.
    for (const auto* params : {&noTitle, &numberTitle, static_cast<const OpenParams*>(nullptr)}) {
        popup->Show("Kept", "Body", std::nullopt, ButtonData{"OK", [] {}, false, false});
        // Cleared after the valid Show, so the message found below comes from the rejected one.
        world.log().Clear();
        popup->Show(params);
        EXPECT_TRUE(world.log().Contains("ScreenPopup - param cant be null"));
        EXPECT_EQ(popup->settings.TitleText->text, "Kept");
        EXPECT_EQ(popup->MainText->text, "Body");
        EXPECT_TRUE(Active(popup->settings.MainButton));
        EXPECT_EQ(ui->current, popup);
    }
}

struct PreviousCase {
    const char* name;
    bool overAScreen;
};
void PrintTo(const PreviousCase& c, std::ostream* os) { *os << c.name; }

class PopupPreviousTest : public PopupTest, public ::testing::WithParamInterface<PreviousCase> {};

// Over a current screen the popup returns there; opened from nowhere it has no way back, so
// the close button is hidden and the back action and a tap on the blinds are ignored.
TEST_P(PopupPreviousTest, TheCloseButtonAndTheBackActionFollowThePreviousScreen) {
    auto& c = GetParam();
    auto* a = Placed("A");
    Ready();
    if (c.overAScreen) a->Show();
    popup->Show("Title");
    EXPECT_EQ(popup->previous, c.overAScreen ? a : nullptr);
    EXPECT_EQ(Active(popup->settings.CloseButton), c.overAScreen);

    popup->OnEscapeKey();
    // The two screen types have no common pointer type, so one side is cast to the base class for
    // the conditional.
    EXPECT_EQ(ui->current, c.overAScreen ? static_cast<Vorn::UI::Screen*>(a) : popup);
    EXPECT_EQ(Active(popup), !c.overAScreen);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopupPreviousTest,
                         ::testing::Values(PreviousCase{"OverAScreen", true}, PreviousCase{"FromNowhere", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
