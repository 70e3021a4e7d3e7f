/*
 * Checks SdlDisplay in headless mode, where it reports one fixed 1280x720 display at 60 Hz and the
 * getters return whatever was last set.
 */
#include "platform/desktop/sdl/sdl_display.h"

#include <gtest/gtest.h>

namespace {

TEST(SdlDisplayTest, HeadlessReportsOneVirtualDisplayAndRecordsWhatWasApplied) {
    Engine::SdlDisplay display(Engine::SdlDisplay::Mode::Headless);
    auto displays = display.displays();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].systemWidth, 1280);
    EXPECT_EQ(displays[0].systemHeight, 720);
    EXPECT_EQ(display.refreshRate().value(), 60.0);

    // The requested size is larger than the virtual display's 1280x720 and is still reported back
    // unchanged.
    display.SetResolution(1920, 1080, true);
    display.SetVSyncCount(0);
    display.SetTargetFrameRate(15);
    display.SetAntiAliasing(8);
    EXPECT_EQ(display.screenWidth(), 1920);
    EXPECT_EQ(display.screenHeight(), 1080);
    EXPECT_TRUE(display.fullScreen());
    EXPECT_EQ(display.vSyncCount(), 0);
    EXPECT_EQ(display.targetFrameRate(), 15);
    EXPECT_EQ(display.antiAliasing(), 8);
}

}  // namespace
