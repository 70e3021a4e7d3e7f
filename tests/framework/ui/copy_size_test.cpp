/*
 * Checks a component that sizes its own rectangle after one or more targets. A parameterised test
 * runs each mode through one frame, and two more tests cover later frames: a changed target is
 * followed, while a missing first target ends the copying. The component works during a frame, so
 * the tests step the world before reading a size.
 */
#include "framework/ui/copy_size.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/framework/ui/control_fixture.h"

namespace {

using Vorn::UI::CopySize;
using Mode = CopySize::Mode;

struct Target {
    Engine::Vector2 size;
    Engine::Vector2 at;
};

struct CopyCase {
    const char* name;
    Mode mode;
    float min, max, add;
    std::vector<Target> targets;
    Engine::Vector2 expected;  // the own rectangle starts 10×20
};

class CopySizeTest : public Testing::ControlTest, public ::testing::WithParamInterface<CopyCase> {
protected:
    CopySize* Copier(Mode mode) {
        auto* own = Box(canvas, "Own", {}, {10, 20});
        auto* copier = own->AddComponent<CopySize>();
        copier->mode = mode;
        return copier;
    }
    // Inside the fixture and its tests this name hides the struct of the same name, so Target(...)
    // there creates a rectangle.
    Engine::RectTransform* Target(Engine::Vector2 size, Engine::Vector2 at = {}) {
        return Box(canvas, "Target", at, size)->GetComponent<Engine::RectTransform>();
    }
};

// Except in the sum modes only the first target counts: Height gives 70 + 2 = 72 and ignores the
// second. The sums take the positions off the sizes: 50 + 30 - (10 - 5) + 1 = 76 in width and 70 +
// 5 - (20 + 1) = 54 in height. The limits hold for both axes in WidthHeight, where 70 becomes 60
// and 50 stays.
TEST_P(CopySizeTest, CopiesTheTargetsSize) {
    auto& c = GetParam();
    auto* copier = Copier(c.mode);
    copier->min = c.min;
    copier->max = c.max;
    copier->add = c.add;
    for (auto& t : c.targets) copier->targets.push_back(Target(t.size, t.at));
    world.Step();
    EXPECT_EQ(copier->GetComponent<Engine::RectTransform>()->sizeDelta, c.expected);
}

// About the largest finite float, which makes max no limit at all.
constexpr float kLargest = 3.4028235e38f;

INSTANTIATE_TEST_SUITE_P(
    Modes, CopySizeTest,
    ::testing::Values(CopyCase{"WidthClampedUpToMin", Mode::Width, 100, kLargest, 0, {{{50, 70}, {}}}, {100, 20}},
                      CopyCase{"WidthPlusAdd", Mode::Width, 0, kLargest, 5, {{{50, 70}, {}}}, {55, 20}},
                      CopyCase{"WidthClampedToMax", Mode::Width, 0, 40, 0, {{{50, 70}, {}}}, {40, 20}},
                      CopyCase{"WidthSum", Mode::WidthSum, 0, kLargest, 1, {{{50, 70}, {10, 0}}, {{30, 5}, {-5, 0}}}, {76, 20}},
                      CopyCase{"Height", Mode::Height, 0, kLargest, 2, {{{50, 70}, {}}, {{1, 1}, {}}}, {10, 72}},
                      CopyCase{"HeightSum", Mode::HeightSum, 0, kLargest, 0, {{{50, 70}, {0, 20}}, {{30, 5}, {0, 1}}}, {10, 54}},
                      CopyCase{"WidthHeight", Mode::WidthHeight, 0, 60, 0, {{{50, 70}, {}}}, {50, 60}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CopySizeTest, FollowsTheTargetWhenItChanges) {
    auto* copier = Copier(Mode::Width);
    auto* target = Target({50, 70});
    copier->targets = {target};
    world.Step();
    target->sizeDelta.x = 80;
    world.Step();
    EXPECT_EQ(copier->GetComponent<Engine::RectTransform>()->sizeDelta, (Engine::Vector2{80, 20}));
}

// An empty first entry stops the component even though the second is valid. The good list assigned
// afterwards comes too late, so the size stays 10×20.
TEST_F(CopySizeTest, StopsForGoodWithoutAFirstTarget) {
    auto* copier = Copier(Mode::Width);
    copier->targets = {nullptr, Target({50, 70})};
    world.Step();
    copier->targets = {Target({50, 70})};
    world.Step();
    EXPECT_EQ(copier->GetComponent<Engine::RectTransform>()->sizeDelta, (Engine::Vector2{10, 20}));
}

}  // namespace
