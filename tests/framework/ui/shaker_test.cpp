/*
 * Starts shakes through Utils::Shake on a box at a known position and follows the Shaker component
 * this adds. The box may stray from its place only within the given strength. When the time runs
 * out or the object is disabled, the component must be gone and the exact starting position back.
 */
#include "framework/ui/shaker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/ui/utils_ui.h"
#include "tests/framework/ui/control_fixture.h"

namespace {

using Vorn::UI::Shaker;

class ShakerTest : public Testing::ControlTest {
protected:
    ShakerTest() : box(Box(canvas, "Box", {10, 20})), rect(box->GetComponent<Engine::RectTransform>()) {}
    std::size_t ShakerCount() const { return box->GetComponentsInChildren<Shaker>(true).size(); }

    Engine::GameObject* box;
    Engine::RectTransform* rect;
};

TEST_F(ShakerTest, ShakeAddsOneShakerAndKeepsTheFirstStrength) {
    Vorn::Utils::Shake(rect, 30);
    // Comes while the first shake is running, so it neither adds a component nor changes the
    // strength from 30 to 80.
    Vorn::Utils::Shake(rect, 80);
    ASSERT_EQ(ShakerCount(), 1u);
    EXPECT_EQ(box->GetComponent<Shaker>()->Strength, 30);
    EXPECT_FLOAT_EQ(box->GetComponent<Shaker>()->Duration, 0.6f);
}

TEST_F(ShakerTest, ShakesWithinItsStrengthThenRemovesItselfAndRestoresThePosition) {
    Vorn::Utils::Shake(rect, 40);
    // The bounds below would also hold for a box that never moves, so movement is checked
    // separately.
    bool moved = false;
    for (int frame = 0; frame < 20; ++frame) {
        world.Step();
        auto offset = rect->anchoredPosition - Engine::Vector2{10, 20};
        if (offset.x != 0 || offset.y != 0) moved = true;
        EXPECT_LE(std::abs(offset.x), 40.0f);
        EXPECT_LE(std::abs(offset.y), 40.0f);
    }
    EXPECT_TRUE(moved);
    // Covers the full default duration of 0.6 seconds on top of the frames already run. The extra
    // step leaves room for the component's removal.
    world.StepSeconds(0.6);
    world.Step();
    EXPECT_EQ(ShakerCount(), 0u);
    EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{10, 20}));
}

TEST_F(ShakerTest, DisablingTheObjectStopsTheShakeAndRestoresThePosition) {
    Vorn::Utils::Shake(rect);
    world.Step(5);
    ASSERT_EQ(ShakerCount(), 1u);
    box->SetActive(false);
    world.Step();
    EXPECT_EQ(ShakerCount(), 0u);
    EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{10, 20}));
    // More frames, to show that nothing keeps moving the box after the restore.
    world.Step(5);
    EXPECT_EQ(rect->anchoredPosition, (Engine::Vector2{10, 20}));
}

}  // namespace
