/*
 * Checks which object a pointer position hits and which handlers then run, in what order. Recorder
 * components on two buttons write the object's name and the event to a global log. A hit is found
 * among the graphics of the canvases, and the event then climbs from the hit object to one that
 * handles it. Presses, selection and hover are remembered by the static event system between
 * calls, so a test's calls build on each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "tests/support/test_world.h"

namespace {

using Engine::EventSystem;
using Engine::PointerEventData;

std::vector<std::string> g_events;

class Recorder : public Engine::Component,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler,
                 public Engine::IPointerDownHandler,
                 public Engine::IPointerUpHandler,
                 public Engine::IPointerClickHandler,
                 public Engine::ISubmitHandler {
public:
    void OnPointerEnter(const PointerEventData&) override { g_events.push_back(name() + " enter"); }
    void OnPointerExit(const PointerEventData&) override { g_events.push_back(name() + " exit"); }
    void OnPointerDown(const PointerEventData&) override { g_events.push_back(name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { g_events.push_back(name() + " up"); }
    void OnPointerClick(const PointerEventData&) override { g_events.push_back(name() + " click"); }
    void OnSubmit() override { g_events.push_back(name() + " submit"); }
};

class InputTest : public ::testing::Test {
protected:
    InputTest() {
        g_events.clear();
        world.world().SetScreenSize({400, 200});
        // On the 400x200 screen the left button covers x 25..175 and the right one x 225..375,
        // both y 50..150. The label covers x 50..150, y 80..120, so the point (100, 100) lies on
        // both the label and the left button.
        canvas = MakeCanvas("Canvas", 0);
        // Two buttons side by side, and a label over the left one that handles nothing.
        left = Box(canvas, "Left", {-100, 0}, {150, 100});
        right = Box(canvas, "Right", {100, 0}, {150, 100});
        left->AddComponent<Recorder>();
        right->AddComponent<Recorder>();
        label = Box(left, "Label", {0, 0}, {100, 40});
    }
    Engine::GameObject* MakeCanvas(const char* name, int order) {
        auto* c = Engine::GameObject::Create(name);
        c->AddComponent<Engine::RectTransform>();
        c->AddComponent<Engine::Canvas>()->sortingOrder = order;
        c->AddComponent<Engine::GraphicRaycaster>();
        return c;
    }
    Engine::GameObject* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 at, Engine::Vector2 size) {
        auto* o = Engine::GameObject::Create(name, parent);
        auto* r = o->AddComponent<Engine::RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        // The image is what a raycast can hit; a rectangle alone has no graphic.
        o->AddComponent<Engine::Image>();
        return o;
    }

    Testing::TestWorld world;
    Engine::GameObject* canvas = nullptr;
    Engine::GameObject* left = nullptr;
    Engine::GameObject* right = nullptr;
    Engine::GameObject* label = nullptr;
};

TEST_F(InputTest, ATapGoesToTheTopmostHitAndUpToItsHandler) {
    EXPECT_EQ(EventSystem::Raycast({100, 100}), label);
    // The label is hit but has no handler, so its parent gets the events and becomes the selected
    // object, which Submit then addresses.
    EventSystem::ClickAt({100, 100});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left enter", "Left down", "Left up", "Left click"}));
    EXPECT_EQ(EventSystem::selected(), left);
    EventSystem::Submit();
    EXPECT_EQ(g_events.back(), "Left submit");
}

TEST_F(InputTest, MovingBetweenObjectsExitsAndEntersAndAClickNeedsDownAndUpOnOneObject) {
    EventSystem::PointerDown({100, 100});
    // Releasing at a new place first moves the pointer there, hence the exit and enter. The up
    // event still goes to the pressed object, and no click follows because the release was over
    // another one.
    EventSystem::PointerUp({300, 100});
    EXPECT_EQ(g_events, (std::vector<std::string>{"Left enter", "Left down", "Left exit", "Right enter", "Left up"}));
    EXPECT_EQ(EventSystem::Raycast({200, 5}), nullptr);
}

TEST_F(InputTest, WhatLetsThePointerThrough) {
    struct Case {
        const char* name;
        std::function<void()> change;
        // Points at the variable holding the expected object, so that "nothing" can be written as
        // the address of a null pointer.
        Engine::GameObject* const* expected;
    };
    Engine::GameObject* none = nullptr;
    const Case cases[] = {
        {"a label that isn't a target", [&] { label->GetComponent<Engine::Image>()->raycastTarget = false; }, &left},
        {"a group that doesn't block", [&] { left->AddComponent<Engine::CanvasGroup>()->blocksRaycasts = false; }, &none},
        {"the hit-tester switched off", [&] { canvas->GetComponent<Engine::GraphicRaycaster>()->SetEnabled(false); }, &none},
        {"an inactive object", [&] { left->SetActive(false); }, &none},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        label->GetComponent<Engine::Image>()->raycastTarget = true;
        // The group exists once its case has run and stays on the object, so it has to be reset
        // for the cases after it. Blocking turned off on Left also lets the pointer through its
        // label.
        if (auto* g = left->GetComponent<Engine::CanvasGroup>()) g->blocksRaycasts = true;
        canvas->GetComponent<Engine::GraphicRaycaster>()->SetEnabled(true);
        left->SetActive(true);
        c.change();
        EXPECT_EQ(EventSystem::Raycast({100, 100}), *c.expected);
    }
}

TEST_F(InputTest, AHigherCanvasIsHitFirstAndClicksByPathCheckWhatIsOnTop) {
    auto* popup = MakeCanvas("Popup", 10);
    auto* blocker = Box(popup, "Blocker", {0, 0}, {400, 200});
    EXPECT_EQ(EventSystem::Raycast({100, 100}), blocker);
    // The blocker covers the whole screen, so a click by path fails without raising events instead
    // of reaching the object underneath.
    EXPECT_FALSE(EventSystem::Click("Canvas/Left"));
    EXPECT_TRUE(g_events.empty());
    popup->SetActive(false);
    EXPECT_TRUE(EventSystem::Click("Canvas/Right"));
    EXPECT_EQ(g_events.back(), "Right click");
    EXPECT_FALSE(EventSystem::Click("Canvas/Nowhere"));
}

TEST_F(InputTest, ADestroyedObjectLeavesThePointer) {
    EventSystem::ClickAt({300, 100});
    ASSERT_EQ(EventSystem::selected(), right);
    Engine::GameObject::Destroy(right);
    // Destruction happens at the end of the frame, so the selection is checked after a Step. The
    // pointer was last over the destroyed button, and the next move must cope with that.
    world.Step();
    EXPECT_EQ(EventSystem::selected(), nullptr);
    EventSystem::PointerMove({100, 100});
    EXPECT_EQ(g_events.back(), "Left enter");
}

}  // namespace
