/*
 * Drives the achievements component in a small story world and compares its reports to a fake game
 * service, and its records in the preferences, with hand-written lists. StartGame writes a
 * configurator, builds a fresh world and loads the scene; a test then assigns the player's
 * revealed names and triggers a reveal through SetTwist or GameOver, or signs in again. The fake
 * service and the recording analytics log into static members that outlive a world, so StartGame
 * empties them before each scenario. The last test skips that fixture and checks the configured
 * names against the endings in the default world's assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/configurator.h"
#include "framework/game_services/manager.h"
#include "platform/prefs.h"
#include "story/achievements.h"
#include "story/core.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/story_fixture.h"
#include "tests/support/test_world.h"

namespace {

using Testing::RecordingAnalytics;
using Vorn::Kelvo::Achievements;
using Vorn::Kelvo::Core;
using Vorn::Kelvo::Player;
using Vorn::Kelvo::Twist;

// A game service that signs in at once, announcing it as a real one does, and writes down
// every achievement report.
class FakeGameService : public Vorn::Provider, public Vorn::Game::IAuthProvider, public Vorn::Game::IAchievementsProvider {
public:
    // "name percentage[ banner]", in order.
    static inline std::vector<std::string> reports;
    // How many analytics events had been sent when each report came.
    static inline std::vector<std::size_t> analyticsBefore;

    Engine::Task<bool> Init() override {
        ChangeInitStatus(InitStatus::Initialized);
        co_return true;
    }
    // The event is raised before the result is returned, so the catch-up reports are already in
    // the list when a test reads Result().
    Engine::Task<bool> Authenticate() override {
        Vorn::Game::Manager::OnAuthenticated.Raise();
        co_return true;
    }
    std::optional<std::string> UserId() const override { return "G:1"; }
    std::optional<std::string> UserName() const override { return "Keeper"; }
    Engine::Task<std::string> GetUserAvatar() override { co_return ""; }
    // Appends to both lists together, so entry i of one belongs to entry i of the other. The
    // percentage is cut to a whole number: Dawn at 100 with a banner becomes "Dawn 100 banner",
    // and 99.9 would read as 99.
    Engine::Task<> ReportProgress(std::string achievementName, float percentage, bool showCompletionBanner) override {
        reports.push_back(achievementName + " " + std::to_string(static_cast<int>(percentage)) + (showCompletionBanner ? " banner" : ""));
        analyticsBefore.push_back(RecordingAnalytics::calls.size());
        co_return;
    }

protected:
    Engine::Task<> ShowAchievements() override { co_return; }
};

// The small story (Shore, Stairs; endings Dawn, Storm and Gale) with the game's achievements
// module: the all-nodes achievement and the endings Dawn and Storm, and Harbour, an ending the
// story does not have.
class AchievementsTest : public ::testing::Test {
public:
    // Adds an ending that has no achievement. It is written before StartGame builds a world, so
    // the story's assets include it from the start.
    AchievementsTest() { story.folder().Write("Endings/Gale.json", R"({ "FinalText": "Gale." })"); }

    // The names are pasted unescaped into a JSON array, so they must be quoted and separated by
    // commas, and their order gives each achievement its slot. Without the service the child list
    // stays empty and no provider can be picked.
    void StartGame(const std::string& names = R"("AllTwists", "Dawn", "Storm", "Harbour")", bool withService = true) {
        const std::string service = R"({ "name": "Service", "components": [ { "type": "Test.FakeGameService", "fields": { "_stores": ["Steam"] } } ] })";
        story.WriteConfigurator(std::string(Testing::kRecordingAnalyticsChild) +
                                R"(, { "name": "Achievements", "components": [ { "type": "Vorn.Kelvo.Achievements", "fields": { "achievements": [ )" +
                                names + " ] } } ], \"children\": [ " + (withService ? service : "") + " ] }");
        // Assigning the new world directly would build it while the old one still lived. Resetting
        // first keeps the two from overlapping, which matters because Core::Player and
        // Configurator::Instance are static.
        world.reset();
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = story.path()});
        // The configurator names these components by string, so both must be registered before the
        // scene is loaded.
        world->world().types().RegisterComponent<RecordingAnalytics>("Test.RecordingAnalytics");
        world->world().types().RegisterComponent<FakeGameService>("Test.FakeGameService");
        world->world().LoadScene("Game");
        world->Step(3);
        // Start-up itself may send events or reports; dropping them here lets each test compare
        // whole lists.
        RecordingAnalytics::calls.clear();
        FakeGameService::reports.clear();
        FakeGameService::analyticsBefore.clear();
    }
    // Assets are loaded by path, such as "Twists/Shore", while the player's lists hold the bare
    // name "Shore".
    Twist* Node(const std::string& name) { return world->world().assets().Load<Twist>(name); }
    Engine::Prefs& prefs() { return world->world().prefs(); }

    // Declared before the world so that it is destroyed after it, and the story folder outlasts
    // its reader.
    Testing::StoryFixture story;
    std::unique_ptr<Testing::TestWorld> world;
};

// Each case assigns the lists, which reveals nothing by itself, then runs its own reveal and
// checks both the reports and the preference keys.
TEST_F(AchievementsTest, RevealsReportEveryDoneAchievementAndRecordItOnce) {
    struct Case {
        const char* title;
        std::vector<std::string> twists, endings;  // revealed before
        std::function<void(AchievementsTest&, Player&)> run;
        std::vector<std::string> reported;
    };
    // Reports follow the configured order, not the order of revealing: with Storm already there
    // and Dawn just revealed, the list is Dawn, Storm. The all-nodes achievement needs at least as
    // many revealed names as nodes, so Shore, a retired name and Stairs, three against two, still
    // count.
    const std::vector<Case> cases = {
        {"a node while another remains", {}, {}, [](auto& t, Player& p) { p.SetTwist(t.Node("Twists/Shore")); }, {}},
        {"the last node", {"Shore"}, {}, [](auto& t, Player& p) { p.SetTwist(t.Node("Twists/Stairs")); }, {"AllTwists"}},
        {"a node with more names revealed than nodes",
         {"Shore", "Retired node"},
         {},
         [](auto& t, Player& p) { p.SetTwist(t.Node("Twists/Stairs")); },
         {"AllTwists"}},
        {"an ending of an achievement", {}, {}, [](auto& t, Player& p) { p.GameOver(t.Node("Endings/Dawn")); }, {"Dawn"}},
        {"a second one: both are reported", {}, {"Storm"}, [](auto& t, Player& p) { p.GameOver(t.Node("Endings/Dawn")); }, {"Dawn", "Storm"}},
        {"an ending of no achievement: the done ones again",
         {},
         {"Storm", "Dawn"},
         [](auto& t, Player& p) { p.GameOver(t.Node("Endings/Gale")); },
         {"Dawn", "Storm"}},
        {"an ending reached again is no reveal", {}, {"Dawn"}, [](auto& t, Player& p) { p.GameOver(t.Node("Endings/Dawn")); }, {}},
        {"an ending that differs in case only", {}, {"dawn"}, [](auto& t, Player& p) { p.GameOver(t.Node("Endings/Gale")); }, {}},
        {"a second reveal of a done achievement reports it again",
         {"Shore", "Stairs"},
         {},
         [](auto& t, Player& p) {
             // Each new ending checks all the ending achievements again, so Dawn is reported here
             // and once more for Gale. Both nodes are already revealed, yet AllTwists stays out
             // because no node is revealed in this case.
             p.GameOver(t.Node("Endings/Dawn"));
             p.GameOver(t.Node("Endings/Gale"));
         },
         {"Dawn", "Dawn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        StartGame();
        // Fetched after StartGame, since each case has a new player.
        auto& player = *Core::Player;
        player.Twists = c.twists;
        player.Endings = c.endings;
        c.run(*this, player);
        std::vector<std::string> expected;
        for (const auto& name : c.reported) expected.push_back(name + " 100 banner");
        EXPECT_EQ(FakeGameService::reports, expected);
        // Goes through all four configured names, so one that was not reported must have left no
        // key. The stored value is a mark, not a count: Dawn reported twice still reads 1.
        for (const auto* name : {"AllTwists", "Dawn", "Storm", "Harbour"}) {
            bool reported = std::find(c.reported.begin(), c.reported.end(), name) != c.reported.end();
            EXPECT_EQ(prefs().HasKey(name), reported) << name;
            if (reported) {
                EXPECT_EQ(prefs().GetInt(name), 1) << name;
            }
        }
    }
}

TEST_F(AchievementsTest, TheAnalyticsEventOfARevealIsSentBeforeItsAchievement) {
    StartGame();
    Core::Player->Twists = {"Shore"};
    Core::Player->SetTwist(Node("Twists/Stairs"));
    Core::Player->GameOver(Node("Endings/Dawn"));
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"full complete", "try num 01", "EndingRevealed {endingType=Dawn, endings=1}"}));
    EXPECT_EQ(FakeGameService::reports, (std::vector<std::string>{"AllTwists 100 banner", "Dawn 100 banner"}));
    // One event, the full completion, was out before AllTwists was reported; all three were out
    // before Dawn, so its own ending event came first.
    EXPECT_EQ(FakeGameService::analyticsBefore, (std::vector<std::size_t>{1, 3}));
}

// The ending check runs once per revealed ending, and each run reports every ending achievement
// that is done. Two matching endings therefore give Dawn, Storm twice and then AllTwists; Storm
// among three revealed names gives Storm three times, with no AllTwists because only one of two
// nodes is revealed.
TEST_F(AchievementsTest, ASignInCatchesUpOncePerRevealedEndingThenChecksTheNodes) {
    struct Case {
        const char* title;
        std::vector<std::string> twists, endings;
        std::vector<std::string> reported;
    };
    const std::vector<Case> cases = {
        {"nothing revealed", {}, {}, {}},
        {"two achievement endings, every node", {"Shore", "Stairs"}, {"Dawn", "Storm"}, {"Dawn", "Storm", "Dawn", "Storm", "AllTwists"}},
        {"one achievement ending among three", {"Shore"}, {"Gale", "Storm", "Retired ending"}, {"Storm", "Storm", "Storm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        StartGame();
        Core::Player->Twists = c.twists;
        Core::Player->Endings = c.endings;
        // The second sign-in must give the same list, which shows that the record kept in the
        // preferences does not hold back a repeated report.
        for (int signIn = 1; signIn <= 2; ++signIn) {
            SCOPED_TRACE(signIn);
            FakeGameService::reports.clear();
            // The result is read without stepping the world, so the whole catch-up has to finish
            // inside the call.
            ASSERT_TRUE(Vorn::Game::Manager::Authenticate().Result());
            std::vector<std::string> expected;
            for (const auto& name : c.reported) expected.push_back(name + " 100 banner");
            EXPECT_EQ(FakeGameService::reports, expected);
        }
        // Catching up reveals nothing new, so neither sign-in may send an analytics event.
        EXPECT_TRUE(RecordingAnalytics::calls.empty());
    }
}

TEST_F(AchievementsTest, IsTheGameServicesModuleThatPicksTheProvidersAndInitsAtOnce) {
    StartGame();
    auto* module = Vorn::Configurator::Instance->gameObject()->GetComponentInChildren<Achievements>();
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(module->IsInitialized());
    EXPECT_TRUE(world->log().Contains("Achievements - Achievements provider: Service (FakeGameService)"));
    // A repeated Init must complete without a step and must not subscribe a second time; otherwise
    // the ending below would be reported twice.
    auto again = module->Init();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_TRUE(again.Result());
    Core::Player->GameOver(Node("Endings/Dawn"));
    EXPECT_EQ(FakeGameService::reports, (std::vector<std::string>{"Dawn 100 banner"}));
}

TEST_F(AchievementsTest, WithoutAProviderEachReportLogsAndTheRecordIsStillKept) {
    StartGame(R"("AllTwists", "Dawn", "Storm", "Harbour")", false);
    Core::Player->Endings = {"Storm"};
    Core::Player->GameOver(Node("Endings/Dawn"));
    // Dawn's reveal checks the endings and finds both Dawn and the earlier Storm done, hence two
    // identical lines. The preferences are written all the same.
    EXPECT_EQ(world->log().Matching("ReportAchievement"),
              (std::vector<std::string>{"Game - ReportAchievement - Not initialized", "Game - ReportAchievement - Not initialized"}));
    EXPECT_EQ(prefs().GetInt("Dawn"), 1);
    EXPECT_EQ(prefs().GetInt("Storm"), 1);
}

TEST_F(AchievementsTest, MissingNamesLeaveTheirAchievementsOutWithAWarning) {
    StartGame(R"("", "Dawn")");
    // The module expects four slots. Slot 0 is empty and slots 2 and 3 are absent from the
    // two-name list, so only slot 1 passes without a warning.
    EXPECT_EQ(world->log().Matching("No achievement name"),
              (std::vector<std::string>{"Achievements - No achievement name at 0", "Achievements - No achievement name at 2",
                                        "Achievements - No achievement name at 3"}));
    // This completes the nodes, but slot 0 has no name to report, so the ending's report is the
    // only one.
    Core::Player->Twists = {"Shore"};
    Core::Player->SetTwist(Node("Twists/Stairs"));
    Core::Player->GameOver(Node("Endings/Dawn"));
    EXPECT_EQ(FakeGameService::reports, (std::vector<std::string>{"Dawn 100 banner"}));
}

// The shipped configurator names the all-nodes achievement and three endings of the shipped story.
TEST(ShippedAchievementsTest, NameThreeEndingsOfTheStory) {
    Testing::TestWorld world;
    auto* module = Vorn::Configurator::Setup()->gameObject()->GetComponentInChildren<Achievements>();
    ASSERT_NE(module, nullptr);
    // Asserted rather than expected, because slots 0 to 3 are read below.
    ASSERT_EQ(module->achievements.size(), 4u);
    EXPECT_FALSE(module->achievements[0].empty());
    std::vector<std::string> endings;
    for (auto* ending : world.world().assets().LoadAll<Twist>("Endings")) endings.push_back(ending->name());
    // Slot 0 holds the all-nodes achievement and slots 1 to 3 the endings. The match is exact, so
    // a name differing only in case would fail here.
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_NE(std::find(endings.begin(), endings.end(), module->achievements[i]), endings.end()) << module->achievements[i];
        EXPECT_NE(module->achievements[i], module->achievements[0]);
    }
    // With three endings, these three comparisons cover every pair.
    EXPECT_NE(module->achievements[1], module->achievements[2]);
    EXPECT_NE(module->achievements[2], module->achievements[3]);
    EXPECT_NE(module->achievements[1], module->achievements[3]);
}

}  // namespace
