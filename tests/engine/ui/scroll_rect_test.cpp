/*
 * Checks scrolling by normalized position, wheel and drag, and the clipping that masks apply to
 * pointer hits. These ways of scrolling all move the content's anchored position, which is kept
 * within the part that overflows the view. The normalized positions are read back from it, with
 * vertical 1 at the top and horizontal 0 at the left.
 */
#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <functional>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Engine::EventSystem;
using Engine::Vector2;

// A 100×100 view at the screen's centre (x 150..250, y 50..150) on 200×300 content that starts
// at the view's top left.
class ScrollRectTest : public Testing::ControlTest {
protected:
    ScrollRectTest() {
        view = Box(canvas, "View", {}, {100, 100});
        view->AddComponent<Engine::RectMask2D>();
        scroll = view->AddComponent<Engine::ScrollRect>();
        auto* contentObject = Box(view, "Content", {}, {200, 300});
        content = contentObject->GetComponent<Engine::RectTransform>();
        // Pinned by its top left corner, the content is at (0, 0) when unscrolled. Scrolling right
        // makes x negative and scrolling down makes y positive, up to the overflow: 200 - 100 =
        // 100 across and 300 - 100 = 200 down.
        content->anchorMin = content->anchorMax = content->pivot = {0, 1};
        scroll->content = content;
        scroll->scrollSensitivity = 20;
        world.Step();
    }

    Engine::GameObject* view = nullptr;
    Engine::ScrollRect* scroll = nullptr;
    Engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalizedPositionsRunFromBottomLeftToTopRightAndClamp) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    struct Case {
        float vertical, horizontal;
        Vector2 anchored;
        float readVertical, readHorizontal;
    };
    // Halfway down is 0.5 x 200 = 100 and a quarter across is -0.25 x 100 = -25. Values outside
    // 0..1 are clamped before they are read back.
    const Case cases[] = {
        {0, 1, {-100, 200}, 0, 1},
        {0.5f, 0.25f, {-25, 100}, 0.5f, 0.25f},
        {2, -1, {0, 0}, 1, 0},
        {-1, 3, {-100, 200}, 0, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.vertical);
        scroll->SetVerticalNormalizedPosition(c.vertical);
        scroll->SetHorizontalNormalizedPosition(c.horizontal);
        EXPECT_NEAR(content->anchoredPosition.x, c.anchored.x, 1e-3);
        EXPECT_NEAR(content->anchoredPosition.y, c.anchored.y, 1e-3);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.readVertical, 1e-5);
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.readHorizontal, 1e-5);
    }
}

TEST_F(ScrollRectTest, TheWheelOverTheViewScrollsTheEnabledAxesWithinTheContent) {
    scroll->horizontal = false;
    struct Case {
        const char* name;
        Vector2 at, delta;
        float vertical;
    };
    // The position carries over from case to case. One step moves 20 of the 200 overflow, so 1
    // becomes 0.9. The last case asks for 50 x 20 = 1000, far more than the 180 left, and stops at
    // the bottom.
    const Case cases[] = {
        {"up at the top", {200, 100}, {0, 1}, 1},
        {"one step down", {200, 100}, {0, -1}, 0.9f},
        {"sideways with the axis off", {200, 100}, {-3, 0}, 0.9f},
        {"outside the view", {50, 100}, {0, -1}, 0.9f},
        {"far down", {200, 100}, {0, -50}, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EventSystem::Scroll(c.at, c.delta);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.vertical, 1e-5);
        EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    }
}

TEST_F(ScrollRectTest, DraggingMovesTheContentWithThePointer) {
    EventSystem::PointerDown({200, 100});
    EventSystem::PointerMove({180, 120});
    EventSystem::PointerMove({170, 140});
    EventSystem::PointerUp({170, 140});
    // The pointer went 40 up and 30 left in total, so vertical is 1 - 40/200 and horizontal is
    // 30/100. Moves after the release no longer drag.
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.8f, 1e-5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-5);
    EventSystem::PointerMove({100, 100});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.3f, 1e-5);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtTheTopLeft) {
    content->sizeDelta = {60, 40};
    // With no overflow there is nothing to scroll, so neither the wheel nor a position of 0 pushes
    // the content down.
    EventSystem::Scroll({200, 100}, {2, -2});
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_EQ(content->anchoredPosition, (Vector2{0, 0}));
}

TEST_F(ScrollRectTest, AMaskHidesItsSubtreeFromThePointerOutsideIt) {
    auto* inside = Box(content->gameObject(), "Inside", {}, {20, 20});
    auto* beyond = Box(content->gameObject(), "Beyond", {}, {20, 20});
    // Offsets count from the content's top left, at (150, 150) on screen. Inside is therefore
    // centred at (200, 100) and Beyond at (300, 100), past the view's right edge at 250.
    for (auto [item, at] : {std::pair{inside, Vector2{50, -50}}, std::pair{beyond, Vector2{150, -50}}}) {
        auto* r = item->GetComponent<Engine::RectTransform>();
        r->anchorMin = r->anchorMax = {0, 1};
        r->anchoredPosition = at;
    }
    EXPECT_EQ(EventSystem::Raycast({200, 100}), inside);
    EXPECT_EQ(EventSystem::Raycast({300, 100}), nullptr);
    view->GetComponent<Engine::RectMask2D>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Raycast({300, 100}), beyond);
}

TEST_F(ScrollRectTest, NestedMasksClipToTheirIntersection) {
    auto* inner = Box(content->gameObject(), "Inner", {}, {100, 100});
    auto* r = inner->GetComponent<Engine::RectTransform>();
    r->anchorMin = r->anchorMax = {0, 1};
    r->anchoredPosition = {80, -50};  // x 180..280 on the screen
    inner->AddComponent<Engine::RectMask2D>();
    auto clip = Engine::RectMask2D::ClipOf(*inner);
    ASSERT_TRUE(clip.has_value());
    // The inner mask's x 180..280 meets the view's 150..250 in 180..250, which is 70 wide; both
    // span y 50..150.
    EXPECT_EQ(*clip, (Engine::Rect{180, 50, 70, 100}));
    EXPECT_FALSE(Engine::RectMask2D::ClipOf(*canvas).has_value());
}

TEST_F(ScrollRectTest, AreRegisteredByTheirDottedNames) {
    auto& types = world.world().types();
    EXPECT_NE(dynamic_cast<Engine::ScrollRect*>(types.CreateComponent("Engine.ScrollRect").get()), nullptr);
    EXPECT_NE(dynamic_cast<Engine::RectMask2D*>(types.CreateComponent("Engine.RectMask2D").get()), nullptr);
}

}  // namespace
