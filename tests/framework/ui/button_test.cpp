/*
 * Drives one button with simulated pointer, submit and time steps and checks its callbacks and its
 * look. The fixture gives it all its parts: a tinted background, a scaled transform, an icon, a
 * label and a tip that fades. Changes of look may take time, so the tests step the world between
 * moving the pointer and reading the result. Colours that differ for each state make it clear
 * which state a part is showing.
 */
#include "framework/ui/button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::Color;
using Engine::EventSystem;
using Engine::Vector3;
using Vorn::UI::Button;

// Near the top right corner of the 400×200 screen, well outside the 100×50 button in its middle.
constexpr Engine::Vector2 kAway{395, 195};
const Color kNormal{0.1f, 0.1f, 0.1f, 1};
const Color kHighlighted{0.2f, 0.2f, 0.2f, 1};
const Color kPressed{0.3f, 0.3f, 0.3f, 1};
const Color kSelected{0.4f, 0.4f, 0.4f, 1};
const Color kDisabled{0.5f, 0.5f, 0.5f, 1};

class ButtonTest : public Testing::ControlTest {
protected:
    ButtonTest() {
        object = Box(canvas, "Button");
        button = object->AddComponent<Button>();
        button->targetGraphic = object->GetComponent<Engine::Image>();
        // The colours are in the order normal, highlighted, pressed, selected, disabled; the final
        // 0.1 is the fade duration in seconds.
        button->colors = {kNormal, kHighlighted, kPressed, kSelected, kDisabled, 1, 0.1f};
        button->scale.mainTransform = object->GetComponent<Engine::RectTransform>();
        icon = Box(object, "Icon", {0, 0}, {20, 20})->GetComponent<Engine::Image>();
        // The icon sits over the middle of the button, exactly where the tests point, and must let
        // the pointer through.
        icon->raycastTarget = false;
        icon->sprite = "icon_normal";
        button->iconImage = {icon, "icon_normal", "icon_over", true};
        label = Label(object, "Label");
        button->buttonText = {label, true};
        auto* tip = Engine::GameObject::Create("Tip", object);
        button->tipText.mainText = tip->AddComponent<Engine::CanvasGroup>();
        tip->SetActive(false);
    }
    // The wait of 0.4 seconds is longer than the tip's fade, which is over after 0.35, so callers
    // see the settled look.
    void MoveTo(Engine::Vector2 point) {
        EventSystem::PointerMove(point);
        world.StepSeconds(0.4);
    }

    Engine::GameObject* object = nullptr;
    Button* button = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* label = nullptr;
};

// Each call replaces everything before it, including a handler added straight to onClick, so
// chained calls leave just the last one.
TEST_F(ButtonTest, SetCallbackLeavesOnlyTheLastCallback) {
    std::vector<std::string> calls;
    button->onClick += [&] { calls.push_back("authored"); };
    button->SetCallback([&] { calls.push_back("first"); }).SetCallback([&] { calls.push_back("second"); });
    ASSERT_TRUE(EventSystem::Click("Canvas/Button"));
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

// While interactable, the pointer enlarges the button by 5%, swaps the icon, highlights icon and
// label and shows the tip. Otherwise only the background differs, with its disabled tint; the icon
// and label keep their own colour.
TEST_F(ButtonTest, TheLookFollowsThePointerOnlyWhileInteractable) {
    struct Case {
        bool interactable;
        Vector3 overScale;
        const char* overSprite;
        Color overPartColor;
        Color overTint;
    };
    const Case cases[] = {
        {true, {1.05f, 1.05f, 1}, "icon_over", kHighlighted, kHighlighted},
        {false, {1, 1, 1}, "icon_normal", kNormal, kDisabled},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.interactable);
        // Both parts start each case with the normal colour, so what they show later comes from
        // this case alone.
        icon->color = label->color = kNormal;
        button->SetInteractable(c.interactable);
        MoveTo(CentreOf(object));
        EXPECT_EQ(button->scale.mainTransform->localScale, c.overScale);
        EXPECT_EQ(icon->sprite, c.overSprite);
        EXPECT_EQ(icon->color, c.overPartColor);
        EXPECT_EQ(label->color, c.overPartColor);
        EXPECT_EQ(button->targetGraphic->color, c.overTint);
        EXPECT_EQ(button->tipText.mainText->gameObject()->activeSelf(), c.interactable);
        MoveTo(kAway);
        EXPECT_EQ(button->scale.mainTransform->localScale, (Vector3{1, 1, 1}));
        EXPECT_EQ(icon->sprite, "icon_normal");
        EXPECT_EQ(label->color, kNormal);
        EXPECT_FALSE(button->tipText.mainText->gameObject()->activeSelf());
    }
}

TEST_F(ButtonTest, TheTipFadesInAndOutWithThePointer) {
    auto* tip = button->tipText.mainText;
    tip->alpha = 0;
    EventSystem::PointerMove(CentreOf(object));
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    world.StepSeconds(0.15);
    EXPECT_GT(tip->alpha, 0.0f);
    EXPECT_LT(tip->alpha, 1.0f);
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(tip->alpha, 1.0f);
    EventSystem::PointerMove(kAway);
    world.StepSeconds(0.15);
    EXPECT_TRUE(tip->gameObject()->activeSelf());
    world.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(tip->alpha, 0.0f);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
}

TEST_F(ButtonTest, AClickCountsOnlyWhenTheButtonCanBeUsed) {
    struct Case {
        const char* name;
        bool interactable;
        bool groupInteractable;
        bool enabled;
        int clicks;
    };
    const Case cases[] = {
        {"usable", true, true, true, 1},
        {"not interactable", false, true, true, 0},
        {"in a group that isn't interactable", true, false, true, 0},
        {"disabled", true, true, false, 0},
    };
    // The group is on the canvas, an ancestor of the button, so switching it off must block the
    // button without touching the button's own flag.
    auto* group = canvas->AddComponent<Engine::CanvasGroup>();
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        button->SetCallback([&] { ++clicks; });
        button->SetInteractable(c.interactable);
        group->interactable = c.groupInteractable;
        button->SetEnabled(c.enabled);
        EventSystem::ClickAt(CentreOf(object));
        EventSystem::SetSelected(object);
        EventSystem::Submit();
        // Each case tries twice, once by pointer and once by submit on the selected button, so a
        // usable one counts 2 and the others 0.
        EXPECT_EQ(clicks, 2 * c.clicks);
        // Leaves the button, so that the next case doesn't begin with the pointer over it.
        EventSystem::PointerMove(kAway);
    }
}

// Submit has no release to end the pressed state, so time ends it. At 0.05 seconds the tint is
// still pressed; at 0.15, past the fade duration of 0.1, it is the selected one, because the
// button is still selected.
TEST_F(ButtonTest, SubmitShowsThePressedTintForTheFadeDuration) {
    int clicks = 0;
    button->SetCallback([&] { ++clicks; });
    EventSystem::SetSelected(object);
    EventSystem::Submit();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->targetGraphic->color, kPressed);
    world.StepSeconds(0.05);
    EXPECT_EQ(button->targetGraphic->color, kPressed);
    world.StepSeconds(0.1);
    EXPECT_EQ(button->targetGraphic->color, kSelected);
}

TEST_F(ButtonTest, SettersReachTheirParts) {
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    // The two numbers are the alpha while interactable and while not; the setter applies them
    // without waiting for a frame.
    button->transparency = {group, 0.9f, 0.25f};
    button->SetInteractable(false);
    EXPECT_FLOAT_EQ(group->alpha, 0.25f);
    EXPECT_FALSE(button->interactable());
    button->SetInteractable(true);
    EXPECT_FLOAT_EQ(group->alpha, 0.9f);

    // Switched off first to show that setting the text this way also brings the button back.
    object->SetActive(false);
    button->SetTextAndActivate("Play").SetIcon("play_icon");
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(label->text, "Play");
    EXPECT_EQ(icon->sprite, "play_icon");
}

}  // namespace
