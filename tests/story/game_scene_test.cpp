// The shipped game scene on the simulated backends, driven through its UI as a player would.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/ui/input.h"
#include "framework/ads/manager.h"
#include "framework/core/configurator.h"
#include "framework/ui/button.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/screen_watcher.h"
#include "story/core.h"
#include "story/main_screen.h"
#include "story/menu_screen.h"
#include "story/settings.h"
#include "story/ui.h"
#include "tests/support/game_launch.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Kelvo::Core;

// Screens and controls are addressed by path from the scene's root object; the tests append child
// names to these two.
constexpr const char* kMenu = "Game/Canvas/Screens/Menu";
constexpr const char* kMain = "Game/Canvas/Screens/Main Screen";

// The menu's and the choice screen's controls, by their paths in the scene.
bool ChoicesShown(Testing::GameLaunch& game) { return game.Active(std::string(kMain) + "/Choices/Choice 1"); }

// Each test has a folder of its own for the preferences file. Two launches within one test share
// saved progress, while separate tests start with none.
class GameSceneTest : public ::testing::Test {
protected:
    std::string prefs() const { return folder.str() + "/prefs.sqlite"; }
    Testing::TempFolder folder;
};

TEST_F(GameSceneTest, AFirstLaunchShowsTheMenuWithBeginLifeAndStoresTheDefaultSettings) {
    Testing::GameLaunch game(prefs());
    ASSERT_TRUE(game.Active(kMenu));
    EXPECT_TRUE(game.Active(std::string(kMenu) + "/Play"));
    EXPECT_FALSE(game.Active(std::string(kMenu) + "/Video"));
    EXPECT_EQ(game.Text(std::string(kMenu) + "/Play"), "Begin Life");
    // The totals come from the loaded story, so adding nodes or endings does not break these
    // checks.
    EXPECT_EQ(game.Text(std::string(kMenu) + "/Twists Text"), "Twists passed 0 / " + std::to_string(Core::Twists.size()));
    EXPECT_EQ(game.Text(std::string(kMenu) + "/Endings Text"), "Endings revealed 0 / " + std::to_string(Core::Endings.size()));

    ASSERT_NE(Core::Settings, nullptr);
    EXPECT_FLOAT_EQ(Core::Settings->MusicVolume, 0.25f);
    EXPECT_FLOAT_EQ(Core::Settings->SoundVolume, 1);
    EXPECT_EQ(Core::Settings->RefreshRate, 2);
    // The player has changed nothing yet, so the defaults must have been stored by start-up
    // itself.
    EXPECT_TRUE(game.world.world().prefs().HasKey("settings"));
    EXPECT_TRUE(game.world.log().Contains("Choices " + std::to_string(Core::Twists.size()) + ", Endings " +
                                          std::to_string(Core::Endings.size())));
}

// The first launch stops at a choice and is closed; the second opens the same preferences file and
// has to resume at that node.
TEST_F(GameSceneTest, ARunIsPlayedThroughTheUiAndSurvivesARestart) {
    std::string node;
    {
        // The enclosing block destroys this launch before the second one opens the same file.
        Testing::GameLaunch game(prefs());
        ASSERT_TRUE(Engine::EventSystem::Click(std::string(kMenu) + "/Play"));
        ASSERT_TRUE(game.StepUntil([&] { return ChoicesShown(game); }, 120)) << "no choices after the start segments";
        // The life has been spent on the run now under way.
        EXPECT_FALSE(Core::Player->Life);
        // Copied out, because the player is replaced when the game is launched again.
        node = Core::Player->CurrentTwist;
        ASSERT_FALSE(node.empty());
    }
    Testing::GameLaunch again(prefs());
    ASSERT_TRUE(again.Active(kMenu));
    EXPECT_EQ(again.Text(std::string(kMenu) + "/Play"), "Continue");
    EXPECT_EQ(Core::Player->CurrentTwist, node);
    ASSERT_TRUE(Engine::EventSystem::Click(std::string(kMenu) + "/Play"));
    ASSERT_TRUE(again.StepUntil([&] { return ChoicesShown(again); }, 120));
    // Checked before and after pressing the button: continuing must replay the saved node, not
    // start from the first one.
    EXPECT_EQ(Core::Player->CurrentTwist, node);
    // Resuming uses the same try, so the count stays at 1.
    EXPECT_EQ(Core::Player->Lives, 1);
}

TEST_F(GameSceneTest, ARunEndsInAResultAndTheMenuThenOffersTheAdButton) {
    Testing::GameLaunch game(prefs());
    ASSERT_TRUE(Engine::EventSystem::Click(std::string(kMenu) + "/Play"));
    const std::string result = std::string(kMain) + "/Result";
    // Always the first choice: the sample story reaches an ending or a loss that way.
    for (int step = 0; step < 40 && !game.Active(result); ++step) {
        // Waits for either outcome, since a choice may lead straight to the result with no further
        // choices.
        ASSERT_TRUE(game.StepUntil([&] { return ChoicesShown(game) || game.Active(result); }, 180));
        if (ChoicesShown(game)) {
            ASSERT_TRUE(Engine::EventSystem::Click(std::string(kMain) + "/Choices/Choice 1"));
        }
        // Gives the click a frame to take effect before the loop looks at the screens again.
        game.world.Step();
    }
    // The loop also stops after 40 rounds, so reaching the result has to be checked separately.
    ASSERT_TRUE(game.Active(result));
    // The finished run clears its node and leaves no life to play with, which is why the menu then
    // shows the video button in place of Play.
    EXPECT_TRUE(Core::Player->CurrentTwist.empty());
    EXPECT_FALSE(Core::Player->CanPlay());

    ASSERT_TRUE(Engine::EventSystem::Click(result + "/Menu"));
    ASSERT_TRUE(game.StepUntil([&] { return game.Active(kMenu); }, 5));
    EXPECT_FALSE(game.Active(std::string(kMenu) + "/Play"));
    ASSERT_TRUE(game.Active(std::string(kMenu) + "/Video"));
    auto* icon = game.Find(std::string(kMenu) + "/Video/Icon")->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(icon->color.a, 0.5f);

    // The icon is dimmed but the button still takes the click, which leads to the popup saying
    // that no ad is available.
    ASSERT_TRUE(Engine::EventSystem::Click(std::string(kMenu) + "/Video"));
    game.world.StepSeconds(1);
    EXPECT_TRUE(game.Active("Game/Canvas/Screens/Popup")) << testing::PrintToString(game.world.log().Matching("UI Screen"));
    EXPECT_EQ(game.Text("Game/Canvas/Screens/Popup/Title"), "Ad Temporarily Unavailable");
}

TEST_F(GameSceneTest, TheBackgroundAndTheScalerFollowTheAspectRatio) {
    Testing::GameLaunch game(prefs());
    auto* scaler = game.Find("Game/Canvas")->GetComponent<Engine::CanvasScaler>();
    struct Case {
        float aspect;
        bool landscape;
        float match;
    };
    // The reference resolution is 1280x720 (1.777…).
    const Case cases[] = {{1.7777f, true, 1}, {2.0f, true, 0}, {0.5603071f, true, 1}, {0.560307f, false, 1}, {0.46f, false, 1}};
    // The third and fourth cases differ by one ten-millionth and pin the switch between landscape
    // and portrait. For the scaler, 1.7777 lies just under the reference ratio and gives 1, while
    // 2.0 lies above it and gives 0.
    for (auto& c : cases) {
        // The size is 100 by 100 in every case, a ratio of 1, so the handlers must go by the
        // aspect passed as the third argument.
        Vorn::UI::ScreenWatcher::OnScreenSizeChanged.Raise(100, 100, c.aspect);
        EXPECT_EQ(game.Active(std::string(kMenu) + "/Backgrounds/Landscape"), c.landscape) << c.aspect;
        // Exactly one of the two backgrounds may be active at a time.
        EXPECT_EQ(game.Active(std::string(kMenu) + "/Backgrounds/Portrait"), !c.landscape) << c.aspect;
        EXPECT_EQ(scaler->matchWidthOrHeight, c.match) << c.aspect;
    }
}

}  // namespace
