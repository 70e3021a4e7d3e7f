/*
 * Checks the link, aspect-ratio and quit calls of the UI by what the test world's app and log have
 * recorded.
 */
#include <gtest/gtest.h>

#include "framework/ui/helpers.h"
#include "framework/ui/ui_root.h"
#include "tests/support/test_world.h"

namespace {

TEST(UiHelpersTest, OpenLinkOpensAnAddressAndReportsAnEmptyOne) {
    Testing::TestWorld world;
    Vorn::UI::Helpers::OpenLink("");
    // The empty address must leave the list untouched; the comparison with a single entry below
    // relies on that too.
    EXPECT_TRUE(world.app().openedUrls.empty());
    EXPECT_TRUE(world.log().Contains("Url is empty"));
    Vorn::UI::Helpers::OpenLink("https://example.com");
    EXPECT_EQ(world.app().openedUrls, (std::vector<std::string>{"https://example.com"}));
}

TEST(UiHelpersTest, AspectRatioIsWidthOverHeight) {
    Testing::TestWorld world;
    // Unequal sides tell 300 / 200 = 1.5 from its inverse.
    world.world().SetScreenSize({300, 200});
    EXPECT_FLOAT_EQ(Vorn::UI::Helpers::aspectRatio(), 1.5f);
}

struct QuitCase {
    Engine::RuntimePlatform platform;
    bool quits;
};

TEST(UiRootQuitTest, QuitsExceptOnTheWeb) {
    for (auto c : {QuitCase{Engine::RuntimePlatform::LinuxPlayer, true}, QuitCase{Engine::RuntimePlatform::WebGLPlayer, false}}) {
        // A new world for each platform keeps one case's quit request out of the next.
        Testing::TestWorld world({.platform = c.platform});
        auto* ui = Engine::GameObject::Create("UI")->AddComponent<Vorn::UI::UI>();
        ui->Quit();
        EXPECT_EQ(world.app().quitRequested(), c.quits);
    }
}

}  // namespace
