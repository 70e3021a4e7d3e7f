/*
 * Runs a ScreenWatcher through simulated screen sizes and checks which events it raises, in what
 * order, and what its static landscape flag ends up as. Both events write strings into a single
 * list, so one comparison covers content, count and order together. The resize cases discard what
 * start-up reported, while the last test checks exactly that. The flag and the events are static
 * and outlive a world, so the flag is put back to false around each test.
 */
#include "framework/ui/screen_watcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/test_world.h"

namespace {

using Vorn::UI::ScreenWatcher;

struct ResizeCase {
    const char* name;
    Engine::Vector2 from;
    Engine::Vector2 to;
    std::vector<std::string> callsAfterResize;
};

class ScreenWatcherTest : public ::testing::TestWithParam<ResizeCase> {
protected:
    ScreenWatcherTest() {
        ScreenWatcher::IsLandscape = false;
        _size = ScreenWatcher::OnScreenSizeChanged.Subscribe([this](int w, int h, float aspect) {
            calls.push_back("size " + std::to_string(w) + "x" + std::to_string(h) + " " + std::to_string(aspect));
        });
        _orientation = ScreenWatcher::OnScreenOrientationChanged.Subscribe(
            [this](bool landscape) { calls.push_back(landscape ? "landscape" : "portrait"); });
    }
    ~ScreenWatcherTest() override { ScreenWatcher::IsLandscape = false; }

    Testing::TestWorld world;
    std::vector<std::string> calls;

private:
    // Declared after calls, so both are destroyed before the list their handlers write to.
    Engine::Subscription _size;
    Engine::Subscription _orientation;
};

TEST_P(ScreenWatcherTest, ReportsSizeBeforeOrientation) {
    world.world().SetScreenSize(GetParam().from);
    Engine::GameObject::Create("Watcher")->AddComponent<ScreenWatcher>();
    world.Step();
    // Drops what the watcher reported for the starting size, leaving only the effects of the
    // resize.
    calls.clear();
    world.world().SetScreenSize(GetParam().to);
    world.Step(2);
    EXPECT_EQ(calls, GetParam().callsAfterResize);
    EXPECT_EQ(ScreenWatcher::IsLandscape, GetParam().to.x > GetParam().to.y);
}

// std::to_string prints six decimals, so 1280/720 reads 1.777778 and 720/1280 reads 0.562500. A
// resize that stays landscape reports a size alone, and an unchanged size reports nothing.
INSTANTIATE_TEST_SUITE_P(
    Resizes, ScreenWatcherTest,
    ::testing::Values(ResizeCase{"PortraitToLandscape", {720, 1280}, {1280, 720}, {"size 1280x720 1.777778", "landscape"}},
                      ResizeCase{"LandscapeToPortrait", {1280, 720}, {720, 1280}, {"size 720x1280 0.562500", "portrait"}},
                      ResizeCase{"KeepsLandscape", {1280, 720}, {1600, 900}, {"size 1600x900 1.777778"}},
                      ResizeCase{"Unchanged", {1280, 720}, {1280, 720}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenWatcherStartTest, ReportsTheInitialSizeAndLandscapeOnStart) {
    ScreenWatcher::IsLandscape = false;
    Testing::TestWorld world;
    world.world().SetScreenSize({1280, 720});
    std::vector<std::string> calls;
    auto size = ScreenWatcher::OnScreenSizeChanged.Subscribe(
        [&](int w, int h, float) { calls.push_back(std::to_string(w) + "x" + std::to_string(h)); });
    auto orientation =
        ScreenWatcher::OnScreenOrientationChanged.Subscribe([&](bool landscape) { calls.push_back(landscape ? "landscape" : "portrait"); });
    Engine::GameObject::Create("Watcher")->AddComponent<ScreenWatcher>();
    world.Step(3);
    // Three steps still give one report of each kind, so the watcher doesn't repeat itself while
    // the size stands still.
    EXPECT_EQ(calls, (std::vector<std::string>{"1280x720", "landscape"}));
    EXPECT_TRUE(world.log().Contains("ScreenWatcher - OnScreenSizeChanged: 1280x720=1.7777778"));
    EXPECT_TRUE(world.log().Contains("ScreenWatcher - OnScreenOrientationChanged: Landscape"));
    ScreenWatcher::IsLandscape = false;
}

}  // namespace
