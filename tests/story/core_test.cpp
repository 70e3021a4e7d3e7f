/*
 * Starts the game on a small story folder and checks what start-up loads and logs, and which
 * analytics events the player's actions lead to. The fixture writes the configurator and registers
 * the recording analytics; a test may then alter the story files before StartGame loads the scene
 * and steps it. Events collect in a static list that the constructor empties and StartGame leaves
 * alone, so events sent during start-up would show up in it. The last test breaks a story file and
 * expects loading the scene to throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ads/manager.h"
#include "framework/core/configurator.h"
#include "story/core.h"
#include "story/game_telemetry.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/story_fixture.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Kelvo::Core;
using Vorn::Kelvo::Twist;
using Testing::RecordingAnalytics;

class CoreTest : public ::testing::Test {
protected:
    // The world is created on the story folder before the configurator is written. That order
    // works because the configurator is needed only once StartGame loads the scene.
    CoreTest() : world({.resources = story.path()}) {
        story.WriteConfigurator(Testing::kRecordingAnalyticsChild);
        world.world().types().RegisterComponent<RecordingAnalytics>("Test.RecordingAnalytics");
        RecordingAnalytics::calls.clear();
    }
    // Starts the game scene and lets the modules finish.
    void StartGame() {
        world.world().LoadScene("Game");
        world.Step(3);
    }
    Twist* Node(const std::string& name) { return world.world().assets().Load<Twist>(name); }

    // Must stay above the world, whose initializer reads this member's path.
    Testing::StoryFixture story;
    Testing::TestWorld world;
};

TEST_F(CoreTest, LoadsTheStoryAndLogsItsCounts) {
    StartGame();
    EXPECT_EQ(Core::Twists.size(), 2u);
    EXPECT_EQ(Core::Endings.size(), 2u);
    EXPECT_NE(dynamic_cast<Vorn::Kelvo::Ending*>(Core::Endings[0]), nullptr);
    ASSERT_NE(Core::DebugSettings, nullptr);
    EXPECT_EQ(Core::DebugSettings->FirstChoice, Node("Twists/Shore"));
    EXPECT_EQ(Core::Twists[0]->Choice1_Video[0].FinaleText, "Up");
    EXPECT_EQ(Core::Twists[1]->StartVideo[0].StartFrame, 10);
    EXPECT_EQ(Core::Twists[1]->StartVideo[0].EndFrame, 0);
    auto lines = world.log().Lines();
    // Positions in the log stand for time: the story's counts have to be logged before the
    // configurator reports that it is complete.
    auto choices = std::find(lines.begin(), lines.end(), "Choices 2, Endings 2");
    auto configured = std::find(lines.begin(), lines.end(), "Configurator - Initialization Complete: QA");
    ASSERT_NE(choices, lines.end());
    EXPECT_LT(choices, configured);
}

TEST_F(CoreTest, EmptyStoryFoldersCountAsZero) {
    std::filesystem::remove_all(story.folder().path() / "Twists");
    std::filesystem::remove_all(story.folder().path() / "Endings");
    // The reference to the first node has to go with the folders, since a reference to a missing
    // node stops start-up.
    story.folder().Write("DebugSettings.json", R"({ "FirstChoice": null })");
    StartGame();
    EXPECT_TRUE(world.log().Contains("Choices 0, Endings 0"));
}

TEST_F(CoreTest, FirstLifeSendsNoTelemetryButLaterEventsDo) {
    StartGame();
    // StartGame has not emptied the list, so this shows that start-up, with the first life it
    // grants, sent nothing.
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
    auto& player = *Core::Player;

    // This is the second life, which is why the events below carry try number 2.
    player.GetLife();
    player.GameStart();
    player.SetTwist(Node("Twists/Shore"));
    player.SetVideo(world.world().assets().Load<Engine::VideoClip>("Clips/leave.mp4"));
    Vorn::Advertisement::Manager::OnRewardedStatusChanged.Raise(Vorn::Advertisement::Status::Showing);
    Vorn::Advertisement::Manager::OnRewardedStatusChanged.Raise(Vorn::Advertisement::Status::Finished);
    // Shore was the first of two nodes, so its reveal sent nothing; Stairs makes the count
    // complete and sends the full completion.
    player.SetTwist(Node("Twists/Stairs"));
    player.GameOver(Node("Endings/Dawn"));

    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{
                                             "GetLife {lives=2, endings=0, twists=0}",
                                             "video {twist_id=Shore, video_id=leave, type=lose, try_num=2}",
                                             "RewardedStatusChanged {status=Showing}",
                                             "advertisement {placement=main, try_num=2}",
                                             "RewardedStatusChanged {status=Finished}",
                                             "full complete",
                                             "try num 02",
                                             "EndingRevealed {endingType=Dawn, endings=1}",
                                         }));
}

TEST_F(CoreTest, TelemetryHandlersComeBeforeLaterSubscribers) {
    StartGame();
    std::vector<std::string> order;
    // Records how many events had been sent when this subscriber ran. A count of 1 means that the
    // telemetry handler, subscribed during start-up, had already run.
    auto later = Core::Player->OnEnding.Subscribe([&](int) { order.push_back("later: " + std::to_string(RecordingAnalytics::calls.size())); });
    // A null ending is a loss: it ends the run but reveals nothing, so only the try number is
    // sent.
    Core::Player->GameOver(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"later: 1"}));
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"try num 01"}));
}

TEST_F(CoreTest, FullCompleteOnlyWhenTheRevealedCountMatchesExactly) {
    StartGame();
    auto& player = *Core::Player;
    // The handler is called directly with three, one and then two revealed names against two
    // nodes. Only the equal count sends the event, so a leftover name from an older story blocks
    // it.
    player.Twists = {"Shore", "Stairs", "Retired node"};
    Vorn::Kelvo::GameTelemetry::OnTwistRevealed();
    player.Twists = {"Shore"};
    Vorn::Kelvo::GameTelemetry::OnTwistRevealed();
    player.Twists = {"Shore", "Stairs"};
    Vorn::Kelvo::GameTelemetry::OnTwistRevealed();
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"full complete"}));
}

TEST_F(CoreTest, ABrokenStoryFileStopsStartUpWithItsName) {
    story.folder().Write("Twists/Stairs.json", R"({ "Choice1": "Twists/Attic" })");
    try {
        world.world().LoadScene("Game");
        // Without this, a start-up that wrongly succeeded would skip the checks in the handler.
        ADD_FAILURE() << "start-up went on";
    } catch (const Engine::AssetError& e) {
        // The message must name both the file that holds the bad reference and the missing target.
        EXPECT_NE(std::string(e.what()).find("Twists/Stairs.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Twists/Attic"), std::string::npos) << e.what();
    }
    // The failure comes early enough that no configurator is left behind.
    EXPECT_EQ(Vorn::Configurator::Instance, nullptr);
}

}  // namespace
