/*
 * Drives a click-to-step slider through simulated pointer events and checks its value,
 * notifications, percent label, fill and colours. The fixture assembles the control from a
 * background, a fill and a label, and records each change notification. Tests set starting values
 * without notifying, so whatever lands in the list comes from the action under test.
 */
#include "framework/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::Color;
using Engine::EventSystem;
using Vorn::UI::Slider;

const Color kNormal{0.1f, 0.1f, 0.1f, 1};
const Color kHighlighted{0.9f, 0.9f, 0.9f, 1};

class SliderTest : public Testing::ControlTest {
protected:
    SliderTest() {
        object = Box(canvas, "Slider", {}, {200, 40});
        slider = object->AddComponent<Slider>();
        back = object->GetComponent<Engine::Image>();
        fill = Box(object, "Fill")->GetComponent<Engine::Image>();
        // Keeps the fill from taking pointer hits, so clicks land on the slider's own object.
        fill->raycastTarget = false;
        label = Label(object, "Percent");
        // The image part takes the normal colour first and the text part takes the highlighted one
        // first. Swapping either pair would invert the hover checks.
        slider->sliderImage = {back, fill, true, kNormal, kHighlighted};
        slider->sliderText = {label, true, kHighlighted, kNormal};
        slider->onValueChanged += [this](float v) { notified.push_back(v); };
    }

    Engine::GameObject* object = nullptr;
    Slider* slider = nullptr;
    Engine::Image* back = nullptr;
    Engine::Image* fill = nullptr;
    Engine::Text* label = nullptr;
    std::vector<float> notified;
};

TEST_F(SliderTest, AClickStepsTheValueAndWrapsFromFull) {
    struct Case {
        float start;
        float step;
        float expected;
    };
    // A step past the end stops at full: 0.9 + 0.2 gives 1, not 1.1. Only a click that starts at
    // full wraps to 0.
    const Case cases[] = {{0, 0.2f, 0.2f}, {0.9f, 0.2f, 1}, {1, 0.2f, 0}, {0.5f, 0.25f, 0.75f}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.start);
        slider->step = c.step;
        slider->SetValueWithoutNotify(c.start);
        notified.clear();
        ASSERT_TRUE(EventSystem::Click("Canvas/Slider"));
        EXPECT_FLOAT_EQ(slider->value, c.expected);
        ASSERT_EQ(notified.size(), 1u);
        EXPECT_FLOAT_EQ(notified[0], c.expected);
    }
}

TEST_F(SliderTest, TheDefaultStepRunsThroughFifthsAndBackToEmpty) {
    for (int i = 0; i < 7; ++i) EventSystem::Click("Canvas/Slider");
    // Five clicks fill the slider, the sixth empties it and the seventh starts over. The
    // comparison allows a small error because repeated addition of 0.2f can build up rounding.
    const float expected[] = {0.2f, 0.4f, 0.6f, 0.8f, 1, 0, 0.2f};
    ASSERT_EQ(notified.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_NEAR(notified[i], expected[i], 1e-6f) << i;
}

TEST_F(SliderTest, TheValueShowsAsARoundedPercentAndAFill) {
    struct Case {
        float value;
        const char* text;
        bool fillShown;
    };
    // Halves round to the even number, so 12.5 shows as 12 and 37.5 as 38. At zero the fill object
    // is switched off, and its anchor is then not checked.
    const Case cases[] = {
        {0.125f, "12%", true}, {0.375f, "38%", true}, {0.5f, "50%", true}, {1, "100%", true}, {0, "0%", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.value);
        slider->SetValueWithoutNotify(c.value);
        EXPECT_EQ(label->text, c.text);
        EXPECT_EQ(fill->gameObject()->activeSelf(), c.fillShown);
        if (c.fillShown) {
            EXPECT_EQ(fill->GetComponent<Engine::RectTransform>()->anchorMax, (Engine::Vector2{c.value, 1}));
        }
    }
    EXPECT_TRUE(notified.empty());
    slider->SetValue(0.4f);
    EXPECT_EQ(notified, std::vector<float>{0.4f});
}

TEST_F(SliderTest, ANonInteractableSliderIgnoresThePointerAndDims) {
    auto* group = object->AddComponent<Engine::CanvasGroup>();
    slider->transparency = {group, 1, 0.3f};
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable);
        slider->SetInteractable(interactable);
        // Resets the parts to one known colour, so a highlight found below can only come from the
        // pointer.
        back->color = fill->color = label->color = kNormal;
        slider->SetValueWithoutNotify(0.4f);
        EventSystem::ClickAt(CentreOf(object));
        Color over = interactable ? kHighlighted : kNormal;
        EXPECT_EQ(back->color, over);
        EXPECT_EQ(fill->color, over);
        EXPECT_EQ(label->color, over);
        // The default step of 0.2 takes 0.4 to 0.6 when the click counts; otherwise the value
        // stays put.
        EXPECT_FLOAT_EQ(slider->value, interactable ? 0.6f : 0.4f);
        EXPECT_FLOAT_EQ(group->alpha, interactable ? 1 : 0.3f);
        // Near the screen's corner and clear of the slider, so the pointer leaves and the
        // highlight must go.
        EventSystem::PointerMove({395, 195});
        EXPECT_EQ(label->color, kNormal);
    }
}

}  // namespace
