/*
 * Checks that DesktopApp reports the Linux player platform, and that OpenURL returns false and
 * logs one error for an option-like or empty address.
 */
#include <gtest/gtest.h>

#include "platform/desktop/sdl/desktop_app.h"
#include "tests/support/test_world.h"

namespace {

TEST(DesktopAppTest, RefusesAddressesThatXdgOpenWouldTakeForOptions) {
    Testing::LogRecorder log;
    Engine::DesktopApp app;
    EXPECT_EQ(app.platform(), Engine::RuntimePlatform::LinuxPlayer);
    EXPECT_FALSE(app.OpenURL("--help"));
    EXPECT_FALSE(app.OpenURL(""));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error).size(), 2u);
}

}  // namespace
