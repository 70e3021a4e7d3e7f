/*
 * Drives the loading overlay through Show and Hide and reads its text, dots, progress bar and
 * close button. Loads are tracked by name, and the overlay goes once none is left. The dots and
 * the close button run on the world's simulated clock, so those tests step time between their
 * checks. The fixture starts with the overlay inactive, which leaves it to Show to bring it up.
 */
#include "framework/ui/loading.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/ui/button.h"
#include "framework/ui/slider.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Vorn::UI::Loading;

// An inactive overlay with every part authored.
class LoadingTest : public Testing::ControlTest {
protected:
    LoadingTest() {
        overlay = Box(canvas, "Loading", {}, {400, 200});
        overlay->SetActive(false);
        loading = overlay->AddComponent<Loading>();
        loading->_mainText = Label(overlay, "Text");
        loading->_dotsText = Label(overlay, "Dots");
        loading->_progressSlider = Box(overlay, "Progress")->AddComponent<Vorn::UI::Slider>();
        loading->_closeButton = Box(overlay, "Close")->AddComponent<Vorn::UI::Button>();
    }
    std::string MainText() const { return loading->_mainText->text; }
    bool SliderShown() const { return loading->_progressSlider->gameObject()->activeSelf(); }
    bool CloseShown() const { return loading->_closeButton->gameObject()->activeSelf(); }

    Engine::GameObject* overlay = nullptr;
    Loading* loading = nullptr;
};

TEST_F(LoadingTest, TheOverlayStaysUntilEveryNamedLoadHasEnded) {
    using Texts = std::vector<std::optional<std::string>>;
    // All shows run in order, then all hides; the last two fields are the state expected after
    // that.
    struct Case {
        const char* name;
        Texts shows;
        Texts hides;
        bool shown;
        std::string text;
    };
    // With A and B shown, ending B brings A back. Ending the last load leaves its text in place,
    // so B then A ends with "A". Showing A twice counts once, and an empty or null name ends
    // everything.
    const Case cases[] = {
        {"NewestEndsFirst", {"A", "B"}, {"B"}, true, "A"},
        {"OldestEndsFirst", {"A", "B"}, {"A"}, true, "B"},
        {"BothEnd", {"A", "B"}, {"B", "A"}, false, "A"},
        {"NoDuplicates", {"A", "A"}, {"A"}, false, "A"},
        {"UnknownNameKeepsTheRest", {"A"}, {"C"}, true, "A"},
        {"EmptyNameEndsAll", {"A", "B"}, {""}, false, "B"},
        {"NullNameEndsAll", {"A", "B"}, {std::nullopt}, false, "B"},
        {"UnnamedShowEndsOnAnyHide", {""}, {"X"}, false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one overlay, so this ends what the last one left, such as A after the
        // first case.
        loading->Hide();
        for (auto& text : c.shows) loading->Show(text);
        ASSERT_TRUE(loading->IsShown());
        for (auto& text : c.hides) loading->Hide(text);
        EXPECT_EQ(loading->IsShown(), c.shown);
        EXPECT_EQ(MainText(), c.text);
    }
}

TEST_F(LoadingTest, TheTextAndTheProgressBarFollowTheArguments) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        float progress;
        std::string shownText;
        bool slider;
        float value;
    };
    // A negative progress hides the slider, while 0 and 0.05 are both raised to 0.1. Null text
    // falls back to "Loading", but an empty text stays empty.
    const Case cases[] = {
        {"Defaults", "", -1, "", false, 0},
        {"Null", std::nullopt, -1, "Loading", false, 0},
        {"Named", "Level", 0.5f, "Level", true, 0.5f},
        {"RaisedToTheMinimum", std::nullopt, 0.05f, "Loading", true, 0.1f},
        {"Zero", "Level", 0, "Level", true, 0.1f},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dots and slider start from known values, so the cleared dots and the 0.1 must come from
        // this Show.
        loading->_dotsText->text = "..";
        loading->_progressSlider->SetValueWithoutNotify(0);
        loading->Show(c.text, c.progress);
        EXPECT_TRUE(loading->IsShown());
        EXPECT_EQ(MainText(), c.shownText);
        EXPECT_EQ(loading->_dotsText->text, "");
        EXPECT_EQ(SliderShown(), c.slider);
        EXPECT_FLOAT_EQ(loading->_progressSlider->value, c.value);
        loading->Hide();
    }
}

TEST_F(LoadingTest, TheDotsStepEverySecondWhileShown) {
    loading->Show("A");
    // Half a second puts each sample midway between two steps, away from rounding at the step
    // itself.
    world.StepSeconds(0.5);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) {
        seen.push_back(loading->_dotsText->text);
        world.StepSeconds(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"", ".", "..", "...", ""}));

    // The next step follows from the label's text, not from a counter, which would give ".." here;
    // an unknown text starts again at empty.
    loading->_dotsText->text = "other";
    world.StepSeconds(1);
    EXPECT_EQ(loading->_dotsText->text, "");
    // Hidden, the overlay stops stepping.
    loading->_dotsText->text = ".";
    loading->Hide();
    world.StepSeconds(1);
    EXPECT_EQ(loading->_dotsText->text, ".");
}

TEST_F(LoadingTest, TheCloseButtonShowsFiveSecondsAfterTheOverlayAppears) {
    loading->Show();
    EXPECT_FALSE(CloseShown());
    world.StepSeconds(3);
    // Showing again while shown keeps the running delay.
    loading->Show("B");
    // That makes 4.9 seconds since the first Show, and the next step makes 5.1. Had the second
    // Show restarted the delay, the button would still be hidden then.
    world.StepSeconds(1.9);
    EXPECT_FALSE(CloseShown());
    world.StepSeconds(0.2);
    EXPECT_TRUE(CloseShown());

    // Appearing again starts the delay anew.
    loading->Hide();
    loading->Show();
    EXPECT_FALSE(CloseShown());
    world.StepSeconds(4.9);
    EXPECT_FALSE(CloseShown());
    world.StepSeconds(0.2);
    EXPECT_TRUE(CloseShown());
}

TEST_F(LoadingTest, UnsetOptionalPartsAreSkipped) {
    loading->_dotsText = nullptr;
    loading->_progressSlider = nullptr;
    loading->_closeButton = nullptr;
    loading->Show("A", 0.5f);
    // Six seconds pass both the dot steps and the five-second close delay, so each meets its unset
    // part.
    world.StepSeconds(6);
    EXPECT_TRUE(loading->IsShown());
    EXPECT_EQ(MainText(), "A");
    loading->Hide("A");
    EXPECT_FALSE(loading->IsShown());
}

}  // namespace
