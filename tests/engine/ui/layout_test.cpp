/*
 * Checks how anchors, pivots, sizes, scales and rotations turn into screen coordinates, and how
 * group alpha combines. Tests add rectangles under one canvas, set their fields and read back
 * corners or positions, which are worked out through the parents. The canvas scaler supplies the
 * outermost scale, so it affects the whole tree.
 */
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "tests/support/test_world.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;

class UiLayoutTest : public ::testing::Test {
protected:
    UiLayoutTest() {
        world.world().SetScreenSize({1280, 720});
        canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        scaler = canvas->AddComponent<Engine::CanvasScaler>();
        // The reference equals the screen size, so the scale is 1 and canvas units are pixels
        // until a test changes the screen.
        scaler->referenceResolution = {1280, 720};
        canvas->AddComponent<RectTransform>();
    }
    RectTransform* Child(Engine::GameObject* parent, const char* name) {
        return Engine::GameObject::Create(name, parent)->AddComponent<RectTransform>();
    }
    static void ExpectNear(Vector2 actual, Vector2 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }

    Testing::TestWorld world;
    Engine::GameObject* canvas = nullptr;
    Engine::CanvasScaler* scaler = nullptr;
};

TEST_F(UiLayoutTest, AnchorsPivotAndSizeGiveTheScreenRectangle) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, size, position;
        Vector2 bottomLeft, topRight;
    };
    // The size is added to the span between the anchors, and the pivot is placed at the anchor
    // plus the position. With margins, 1280 - 40 leaves a width of 1240, centred at x 20..1260. In
    // the top right corner the pivot lies at (1270, 710), and taking off 200 by 100 gives (1070,
    // 610).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335}, {690, 385}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1280, 720}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -20}, {0, 0}, {20, 10}, {1260, 710}},
        {"top right corner", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-10, -10}, {1070, 610}, {1270, 710}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 80}, {0, 0}, {0, 0}, {1280, 80}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* r = Child(canvas, c.name);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.size;
        r->anchoredPosition = c.position;
        auto corners = r->WorldCorners();
        ExpectNear(corners[0], c.bottomLeft);
        ExpectNear(corners[2], c.topRight);
    }
}

TEST_F(UiLayoutTest, TheScalerMatchesWidthOrHeight) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    // Match 0 uses the width ratio and 1 the height ratio. At 0.5 the ratios 0.5 and 2 blend to 1,
    // their geometric mean; a plain average would give 1.25.
    const Case cases[] = {{{1280, 720}, 0, 1}, {{2560, 1440}, 0, 2}, {{640, 720}, 0, 0.5f}, {{640, 720}, 1, 1}, {{640, 1440}, 0.5f, 1}};
    for (auto& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler->ScaleFactor(c.screen), c.scale, 1e-5) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // The scale is now 2, so the 100 unit box spans 200 pixels around the centre (1280, 720),
    // while the canvas still measures 1280 units across.
    world.world().SetScreenSize({2560, 1440});
    scaler->matchWidthOrHeight = 0;
    auto* r = Child(canvas, "Box");
    r->sizeDelta = {100, 100};
    auto corners = r->WorldCorners();
    ExpectNear(corners[0], {1180, 620});
    ExpectNear(corners[2], {1380, 820});
    EXPECT_NEAR(canvas->GetComponent<RectTransform>()->rect().width, 1280, 1e-3);
}

TEST_F(UiLayoutTest, NestedScaleRotationAndHitTesting) {
    auto* panel = Child(canvas, "Panel");
    panel->sizeDelta = {400, 200};
    panel->localScale = {0.5f, 0.5f, 1};
    auto* button = Child(panel->gameObject(), "Button");
    button->anchorMin = button->anchorMax = {1, 1};
    button->pivot = {1, 1};
    button->sizeDelta = {100, 40};
    // The panel spans 540..740 x 310..410 on screen; the button sits in its top right corner.
    auto corners = button->WorldCorners();
    ExpectNear(corners[0], {690, 390});
    ExpectNear(corners[2], {740, 410});
    EXPECT_TRUE(button->ContainsScreenPoint({700, 400}));
    // This point is inside the panel but left of the button, whose scaled width is 50.
    EXPECT_FALSE(button->ContainsScreenPoint({650, 400}));

    // At full scale the corner is (200, 100) from the centre (640, 360). The quarter turn makes
    // that (-100, 200), hence (540, 560).
    panel->localScale = {1, 1, 1};
    panel->localEulerAngles = {0, 0, 90};
    // Turned a quarter round the panel's pivot: its top right corner goes to the top left.
    ExpectNear(Vector2{button->position().x, button->position().y}, {540, 560});
}

TEST_F(UiLayoutTest, SettingTheWorldPositionMovesTheAnchoredPosition) {
    auto* panel = Child(canvas, "Panel");
    panel->anchoredPosition = {100, 0};
    panel->localScale = {2, 2, 1};
    auto* dot = Child(panel->gameObject(), "Dot");
    // The panel's centre is at (740, 360), so the dot is (60, 40) away on screen; dividing by the
    // panel's scale of 2 gives (30, 20).
    dot->SetPosition({800, 400, 0});
    ExpectNear(Vector2{dot->position().x, dot->position().y}, {800, 400});
    ExpectNear(dot->anchoredPosition, {30, 20});
}

TEST_F(UiLayoutTest, AlphaGroupsMultiplyDownTheTree) {
    auto* panel = Child(canvas, "Panel");
    auto* label = Child(panel->gameObject(), "Label");
    canvas->AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    panel->gameObject()->AddComponent<Engine::CanvasGroup>()->alpha = 0.5f;
    // The label has no group of its own and takes 0.5 x 0.5 from its ancestors.
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(*label->gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(*canvas), 0.5f);
}

}  // namespace
