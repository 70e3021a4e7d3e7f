/*
 * Checks which analytics events each player action and each rewarded ad status sends, and in what
 * order. Every table case starts a new game through StartGame, acts on the player or raises the
 * static ad event, and compares the whole recorded list, so an extra event fails as well as a
 * missing one. The recorded list and the ad event are both static and outlive a world; the last
 * test uses this to raise the event after the world has been destroyed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/ads/manager.h"
#include "story/core.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/story_fixture.h"
#include "tests/support/test_world.h"

namespace {

using Testing::RecordingAnalytics;
using Vorn::Advertisement::Status;
using Vorn::Kelvo::Core;
using Vorn::Kelvo::Player;
using Vorn::Kelvo::Twist;

// The game started on the small story (Shore, Stairs; endings Dawn, Storm) with a recording
// analytics provider; the first launch's life has been granted.
class GameTelemetryTest : public ::testing::Test {
public:
    void StartGame() {
        story.WriteConfigurator(Testing::kRecordingAnalyticsChild);
        // Destroys the previous case's world before the next is built, so the two never exist
        // together.
        world.reset();
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = story.path()});
        world->world().types().RegisterComponent<RecordingAnalytics>("Test.RecordingAnalytics");
        world->world().LoadScene("Game");
        world->Step(3);
        // The list is shared by all worlds, so this drops both the previous case's events and
        // those of start-up.
        RecordingAnalytics::calls.clear();
    }
    Twist* Node(const std::string& name) { return world->world().assets().Load<Twist>(name); }
    const Engine::VideoClip* Clip(const std::string& name) { return world->world().assets().Load<Engine::VideoClip>("Clips/" + name + ".mp4"); }

    // Declared first and so destroyed last, after the world that was given its folder.
    Testing::StoryFixture story;
    std::unique_ptr<Testing::TestWorld> world;
};

TEST_F(GameTelemetryTest, EachPlayerEventAndAdStatusSendsItsEvents) {
    struct Case {
        const char* title;
        std::function<void(GameTelemetryTest&, Player&)> run;
        std::vector<std::string> events;
    };
    // Makes a case body that only raises the given status and uses neither the fixture nor the
    // player.
    auto status = [](Status s) { return [s](GameTelemetryTest&, Player&) { Vorn::Advertisement::Manager::OnRewardedStatusChanged.Raise(s); }; };
    const std::vector<Case> cases = {
        {"a life granted: the new try number and the revealed counts",
         [](auto&, Player& p) {
             // Assigning the lists reveals nothing, so the single event comes from the new life
             // and carries these counts of one each.
             p.Twists = {"Shore"};
             p.Endings = {"Dawn"};
             p.GetLife();
         },
         {"GetLife {lives=2, endings=1, twists=1}"}},
        {"a new ending: the run's end first, then the ending counted with it",
         [](auto& t, Player& p) {
             // Storm is already counted, so the event for Dawn reports two endings: the name is
             // added before the event is sent.
             p.Endings = {"Storm"};
             p.GameOver(t.Node("Endings/Dawn"));
         },
         {"try num 01", "EndingRevealed {endingType=Dawn, endings=2}"}},
        {"an ending reached again: only the run's end",
         [](auto& t, Player& p) {
             p.Endings = {"Dawn"};
             p.GameOver(t.Node("Endings/Dawn"));
         },
         {"try num 01"}},
        {"a loss at the twelfth try", [](auto&, Player& p) {
             // A zero is put before the number whatever its length, so 12 gives "012" and not
             // "12".
             p.Lives = 12;
             p.GameOver(nullptr);
         },
         {"try num 012"}},
        {"a start segment and a winning one, with the node and the try",
         [](auto& t, Player& p) {
             // Revealing Shore sends nothing by itself. Stairs is the second of two nodes, so the
             // full completion comes between the two video events, and each video carries the node
             // current at that time.
             p.SetTwist(t.Node("Twists/Shore"));
             p.SetVideo(t.Clip("shore"));
             p.SetTwist(t.Node("Twists/Stairs"));
             p.SetVideo(t.Clip("lamp"));
         },
         {"video {twist_id=Shore, video_id=shore, type=progress, try_num=1}", "full complete",
          "video {twist_id=Stairs, video_id=lamp, type=win, try_num=1}"}},
        {"the last node revealed, then passed again: full complete once",
         [](auto& t, Player& p) {
             // Stairs completes the pair the first time. Both nodes are revealed by then, so
             // passing them again is no reveal and sends nothing.
             p.Twists = {"Shore"};
             p.SetTwist(t.Node("Twists/Stairs"));
             p.SetTwist(t.Node("Twists/Shore"));
             p.SetTwist(t.Node("Twists/Stairs"));
         },
         {"full complete"}},
        {"more revealed names than nodes: no full complete",
         [](auto& t, Player& p) {
             // Revealing Stairs makes three names against two nodes, and the counts have to be
             // equal.
             p.Twists = {"Shore", "Retired node"};
             p.SetTwist(t.Node("Twists/Stairs"));
         },
         {}},
        {"an ad shown: its status, then the placement with the try", status(Status::Showing),
         {"RewardedStatusChanged {status=Showing}", "advertisement {placement=main, try_num=1}"}},
        {"loading", status(Status::Loading), {"RewardedStatusChanged {status=Loading}"}},
        {"ready", status(Status::Ready), {"RewardedStatusChanged {status=Ready}"}},
        {"reward received", status(Status::RewardReceived), {"RewardedStatusChanged {status=RewardReceived}"}},
        {"finished", status(Status::Finished), {"RewardedStatusChanged {status=Finished}"}},
        {"failed", status(Status::Failed), {"RewardedStatusChanged {status=Failed}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new game for each case brings the try number back to 1 and empties the revealed lists.
        StartGame();
        c.run(*this, *Core::Player);
        EXPECT_EQ(RecordingAnalytics::calls, c.events);
    }
}

// The status event outlives the world; its handler would otherwise reach for a player that is gone.
TEST_F(GameTelemetryTest, TheAdStatusIsNoLongerFollowedOnceTheWorldHasGone) {
    StartGame();
    world.reset();
    // Removes anything sent up to and during the teardown, so the check sees only what the raised
    // status causes.
    RecordingAnalytics::calls.clear();
    Vorn::Advertisement::Manager::OnRewardedStatusChanged.Raise(Status::Showing);
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
}

}  // namespace
