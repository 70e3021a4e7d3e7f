/*
 * Checks the simulated display, which stands in for a real one: tests configure what it reports,
 * and it records each applied setting as text in calls. The default set of simulated backends must
 * include a display as well.
 */
#include "platform/sim/sim_display.h"

#include <gtest/gtest.h>

#include "platform/sim/sim_backends.h"

namespace {

TEST(SimDisplayTest, ReportsItsConfiguredDisplaysAndRecordsWhatWasApplied) {
    Engine::SimDisplay display;
    EXPECT_EQ(display.displays().size(), 1u);
    EXPECT_EQ(display.refreshRate().value(), 60.0);
    display.SetDisplays({{800, 600}, {3840, 2160}});
    // A fraction: 60000 / 1001 is about 59.94.
    display.SetRefreshRate({60000, 1001});
    display.SetResolution(3840, 2160, true);
    display.SetVSyncCount(0);
    display.SetTargetFrameRate(15);
    display.SetShadows(Engine::ShadowQuality::Disable);
    display.SetAntiAliasing(8);

    ASSERT_EQ(display.displays().size(), 2u);
    EXPECT_EQ(display.displays()[1].systemWidth, 3840);
    EXPECT_NEAR(display.refreshRate().value(), 59.94, 0.001);
    EXPECT_EQ(display.screenWidth(), 3840);
    EXPECT_EQ(display.screenHeight(), 2160);
    EXPECT_TRUE(display.fullScreen());
    // The list is in call order and holds only the applied settings; SetDisplays and
    // SetRefreshRate leave no entry.
    EXPECT_EQ(display.calls, (std::vector<std::string>{"resolution 3840x2160 full", "vsync 0", "target 15", "shadows disable", "msaa 8"}));
}

TEST(SimDisplayTest, TheSimulatedBackendsCarryOne) {
    auto backends = Engine::SimBackends("resources");
    ASSERT_NE(backends.display, nullptr);
    EXPECT_EQ(backends.display->screenWidth(), 1280);
}

}  // namespace
