/*
 * Checks how a slider turns set values and pointer positions into a clamped whole number, and
 * which events that raises. Its handlers append to one list, so the tests can check order and
 * silence. The value in turn drives the anchors of the fill and the handle, which stretch or move
 * within the area.
 */
#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "tests/support/test_world.h"

namespace {

using Engine::EventSystem;

// A 200x20 slider across the middle of a 400x200 screen (x 100..300), with a fill and a handle.
class PlatformSliderTest : public ::testing::Test {
protected:
    PlatformSliderTest() {
        world.world().SetScreenSize({400, 200});
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
        auto* object = Box(canvas, "Slider", {200, 20});
        // Just the slider object gets a graphic, so it is what the pointer hits; the area, fill
        // and handle have none.
        object->AddComponent<Engine::Image>();
        slider = object->AddComponent<Engine::Slider>();
        auto* area = Box(object, "Area", {0, 0});
        Stretch(area);
        auto* fill = Box(area, "Fill", {0, 0});
        Stretch(fill);
        auto* handle = Box(area, "Handle", {10, 20});
        slider->fillRect = fill->GetComponent<Engine::RectTransform>();
        slider->handleRect = handle->GetComponent<Engine::RectTransform>();
        // The range is set before the handlers are attached, so setting it can't add to the
        // events.
        slider->SetMinMax(0, 299);
        slider->wholeNumbers = true;
        slider->onValueChanged += [this](float v) { events.push_back("value " + std::to_string(static_cast<int>(v))); };
        slider->onPointerPressed += [this] { events.push_back("pressed"); };
        slider->onPointerReleased += [this] { events.push_back("released"); };
        world.Step();
    }
    static Engine::GameObject* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 size) {
        auto* o = Engine::GameObject::Create(name, parent);
        o->AddComponent<Engine::RectTransform>()->sizeDelta = size;
        return o;
    }
    static void Stretch(Engine::GameObject* o) {
        auto* r = o->GetComponent<Engine::RectTransform>();
        r->anchorMin = {0, 0};
        r->anchorMax = {1, 1};
        r->sizeDelta = {0, 0};
    }

    Testing::TestWorld world;
    Engine::Slider* slider = nullptr;
    std::vector<std::string> events;
};

TEST_F(PlatformSliderTest, SettingClampsRoundsAndRaisesOnlyOnAChange) {
    struct Case {
        float set;
        float expected;
    };
    // The last case repeats the value that 1000 was clamped to, so five calls raise four events.
    const Case cases[] = {{10.4f, 10}, {10.6f, 11}, {-5, 0}, {1000, 299}, {299, 299}};
    for (auto& c : cases) {
        slider->SetValue(c.set);
        EXPECT_EQ(slider->value(), c.expected) << c.set;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"value 10", "value 11", "value 0", "value 299"}));
    slider->SetValueWithoutNotify(100);
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(PlatformSliderTest, PressingAndDraggingFollowThePointerAlongTheArea) {
    // The middle of x 100..300 is half of 299, or 149.5, which rounds to 150. The press is
    // reported before the value it causes. Moving from 300 to 350 stays clamped at 299 and so
    // raises nothing more.
    EventSystem::PointerDown({200, 100});  // the middle
    EventSystem::PointerMove({300, 100});  // the right end
    EventSystem::PointerMove({350, 100});  // past it
    EventSystem::PointerUp({350, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"pressed", "value 150", "value 299", "released"}));
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 1);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin.x, 1);

    slider->SetValue(0);
    // The fill's right anchor follows the value's share of the range, so at the minimum the fill
    // has no width.
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0);
}

TEST_F(PlatformSliderTest, ASliderThatCantBeUsedIgnoresThePointer) {
    slider->SetInteractable(false);
    // This point would give a value of about 224 on a usable slider, so the empty list shows that
    // the press was ignored.
    EventSystem::PointerDown({250, 100});
    EventSystem::PointerUp({250, 100});
    EXPECT_TRUE(events.empty());
}

}  // namespace
