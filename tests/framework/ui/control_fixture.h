#pragma once
// A 400×200 screen with one hit-tested canvas, and boxes to hang the controls on.

#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "tests/support/test_world.h"

namespace Testing {

class ControlTest : public ::testing::Test {
protected:
    ControlTest() {
        world.world().SetScreenSize({400, 200});
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::RectTransform>();
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::GraphicRaycaster>();
    }
    // An image box centred at `at` from the parent's centre.
    static Engine::GameObject* Box(Engine::GameObject* parent, const char* name, Engine::Vector2 at = {},
                                   Engine::Vector2 size = {100, 50}) {
        auto* o = Engine::GameObject::Create(name, parent);
        auto* r = o->AddComponent<Engine::RectTransform>();
        r->anchoredPosition = at;
        r->sizeDelta = size;
        o->AddComponent<Engine::Image>();
        return o;
    }
    // A label that the pointer goes through.
    static Engine::Text* Label(Engine::GameObject* parent, const char* name) {
        auto* o = Engine::GameObject::Create(name, parent);
        o->AddComponent<Engine::RectTransform>();
        auto* text = o->AddComponent<Engine::Text>();
        text->raycastTarget = false;
        return text;
    }
    static Engine::Vector2 CentreOf(const Engine::GameObject* o) {
        auto p = o->GetComponent<Engine::RectTransform>()->position();
        return {p.x, p.y};
    }

    TestWorld world;
    Engine::GameObject* canvas = nullptr;
};

}  // namespace Testing
