/*
 * Checks the player's record by itself, without screens or playback: how it is read from the
 * "player" preference, how a run spends and regains its life, which nodes and endings it collects,
 * and how it classifies clips. Player::Load puts the record in the static Core::Player, so each
 * test calls it before using the player. Saves are observed twice, as the stored JSON and as
 * "Player - Save" lines in the log, so an empty log after a call shows that nothing was written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.h"
#include "platform/prefs.h"
#include "story/core.h"
#include "tests/support/story_fixture.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Kelvo::Core;
using Vorn::Kelvo::Player;
using Vorn::Kelvo::Twist;

class PlayerTest : public ::testing::Test {
protected:
    // Nodes and endings are loaded into Core before any test calls Player::Load.
    PlayerTest() : world({.resources = story.path()}) {
        auto& assets = world.world().assets();
        Core::Twists = assets.LoadAll<Twist>("Twists");
        Core::Endings = assets.LoadAll<Twist>("Endings");
    }
    Engine::Prefs& prefs() { return world.world().prefs(); }
    // The name includes its folder, so this serves both "Twists/" and "Endings/"; an ending is a
    // Twist too.
    Twist* Node(const std::string& name) { return world.world().assets().Load<Twist>(name); }
    Engine::VideoClip* Clip(const std::string& path) { return world.world().assets().Load<Engine::VideoClip>(path); }
    std::string Stored() { return prefs().GetString("player"); }

    // Declared before the world, whose construction needs the story's path.
    Testing::StoryFixture story;
    Testing::TestWorld world;
};

TEST_F(PlayerTest, FirstLaunchGrantsALifeAndStoresTheRecord) {
    Player::Load();
    ASSERT_NE(Core::Player, nullptr);
    // The life is granted because no record exists. It is not a default of the record: one stored
    // without "Life" loads with it false.
    EXPECT_TRUE(Core::Player->Life);
    EXPECT_EQ(Core::Player->Lives, 1);
    EXPECT_TRUE(Core::Player->CanPlay());
    EXPECT_EQ(Stored(), R"({"Life":true,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})");
    EXPECT_TRUE(world.log().Contains(R"(Player - Save: {"Life":true,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})"));
}

TEST_F(PlayerTest, SecondLaunchReadsTheStoredRecordUnchanged) {
    // "Extra" is a member the record does not know. Loading must ignore it and must not save, or
    // the stored text would lose it.
    const std::string stored = R"({"Life":false,"Lives":4,"CurrentTwist":"Stairs","Twists":["Shore","Stairs"],"Endings":["Dawn"],"Extra":1})";
    prefs().SetString("player", stored);
    Player::Load();
    EXPECT_EQ(Core::Player->Lives, 4);
    EXPECT_EQ(Core::Player->CurrentTwist, "Stairs");
    EXPECT_EQ(Core::Player->Endings, (std::vector<std::string>{"Dawn"}));
    EXPECT_TRUE(Core::Player->CanPlay());
    EXPECT_EQ(Stored(), stored);
    EXPECT_TRUE(world.log().Contains("Player - Load: " + stored));
    EXPECT_TRUE(world.log().Matching("Player - Save").empty());
}

TEST_F(PlayerTest, AbsentMembersKeepTheNewRecordDefaults) {
    prefs().SetString("player", R"({"Lives":2})");
    Player::Load();
    EXPECT_FALSE(Core::Player->Life);
    EXPECT_EQ(Core::Player->Lives, 2);
    EXPECT_FALSE(Core::Player->CanPlay());
}

TEST_F(PlayerTest, UnreadableRecordIsKeptAsideAndANewOneBegins) {
    // Three kinds of damage: JSON cut short, a member of the wrong type, and valid JSON that is
    // not an object. Each must put the exact text aside under its own key before the new record
    // overwrites it.
    for (std::string bad : {R"({"Life":tru)", R"({"Lives":"many"})", R"([1,2])"}) {
        prefs().SetString("player", bad);
        world.log().Clear();
        Player::Load();
        EXPECT_EQ(prefs().GetString("player.unreadable"), bad);
        EXPECT_EQ(Stored(), R"({"Life":true,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})");
        auto errors = world.log().Lines(Engine::LogLevel::Error);
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("\"player\""), std::string::npos) << errors[0];
    }
}

TEST_F(PlayerTest, SetTwistRevealsOnceAndSavesOnlyOnAChange) {
    Player::Load();
    int revealed = 0;
    auto sub = Core::Player->OnTwistRevealed.Subscribe([&] { ++revealed; });
    Core::Player->SetTwist(Node("Twists/Shore"));
    Core::Player->SetTwist(Node("Twists/Stairs"));
    EXPECT_EQ(revealed, 2);
    // From here an empty log means that setting the same node again neither saved nor revealed
    // anything.
    world.log().Clear();
    Core::Player->SetTwist(Node("Twists/Stairs"));
    EXPECT_TRUE(world.log().Lines().empty());

    // Null clears the current node in memory only. The stored record still names Stairs until the
    // next save.
    Core::Player->SetTwist(nullptr);
    EXPECT_EQ(Core::Player->CurrentTwist, "");
    EXPECT_TRUE(world.log().Lines().empty());

    // Shore is known already, so nothing is revealed, but the current node changes from none to
    // Shore and that is saved.
    Core::Player->SetTwist(Node("Twists/Shore"));
    EXPECT_EQ(revealed, 2);
    EXPECT_EQ(Stored(), R"({"Life":true,"Lives":1,"CurrentTwist":"Shore","Twists":["Shore","Stairs"],"Endings":[]})");
}

TEST_F(PlayerTest, ARunFromStartToEnding) {
    Player::Load();
    std::vector<std::string> events;
    // Notes the size of Endings at the moment of the event. "ending 1 after 0" followed by
    // "revealed Dawn" shows that OnEnding is raised before a new ending is added.
    auto ending = Core::Player->OnEnding.Subscribe(
        [&](int lives) { events.push_back("ending " + std::to_string(lives) + " after " + std::to_string(Core::Player->Endings.size())); });
    auto revealed = Core::Player->OnEndingRevealed.Subscribe([&](const std::string& name) { events.push_back("revealed " + name); });

    Core::Player->GameStart();
    EXPECT_FALSE(Core::Player->Life);
    EXPECT_FALSE(Core::Player->CanPlay());
    Core::Player->SetTwist(Node("Twists/Shore"));
    EXPECT_TRUE(Core::Player->CanPlay());
    Core::Player->GameOver(Node("Endings/Dawn"));
    Core::Player->GetLife();
    Core::Player->GameStart();
    Core::Player->GameOver(Node("Endings/Dawn"));
    Core::Player->GetLife();
    // A null ending is a loss: the event is raised, but Endings stays at one entry.
    Core::Player->GameOver(nullptr);

    // The second Dawn raises no "revealed", since it is known. The numbers 1, 2, 3 are Lives,
    // raised by each GetLife.
    EXPECT_EQ(events, (std::vector<std::string>{"ending 1 after 0", "revealed Dawn", "ending 2 after 1", "ending 3 after 1"}));
    EXPECT_EQ(Stored(), R"({"Life":false,"Lives":3,"CurrentTwist":"","Twists":["Shore"],"Endings":["Dawn"]})");
}

// The same clip can be a start segment in one node and part of a branch in another, so the answer
// depends on the current node as well as the clip. Only the last clip of a choice that does not
// lead to another node gives "win" or "lose".
TEST_F(PlayerTest, ClassifiesSegmentsByClipIdentityWithinTheCurrentNode) {
    Player::Load();
    struct Case {
        const char* node;
        const char* clip;
        const char* type;
    };
    const Case cases[] = {
        {"Twists/Shore", "Clips/shore.mp4", "progress"},     // a start segment
        {"Twists/Shore", "Clips/stairs-a.mp4", "progress"},  // not the last of its choice
        {"Twists/Shore", "Clips/stairs-b.mp4", "progress"},  // last, but the choice leads to a node
        {"Twists/Shore", "Clips/leave.mp4", "lose"},         // last of a choice that leads nowhere
        {"Twists/Stairs", "Clips/lamp.mp4", "win"},          // last of a choice that leads to an ending
        {"Twists/Stairs", "Clips/down.mp4", "progress"},     // last of a choice back to a node
        {"Twists/Stairs", "Clips/stairs-b.mp4", "progress"}, // a start segment that is also a branch elsewhere
        {"Twists/Stairs", "Clips/leave.mp4", "progress"},    // a clip of another node
        {"", "Clips/leave.mp4", "progress"},                 // no current node
    };
    for (auto& c : cases) {
        // An empty name stands for no current node and becomes a null pointer.
        Core::Player->SetTwist(*c.node ? Node(c.node) : nullptr);
        EXPECT_EQ(Core::Player->Classify(Clip(c.clip)), c.type) << c.node << " " << c.clip;
    }
}

TEST_F(PlayerTest, SetVideoRaisesTheClipNameNodeAndClassificationOnlyWhenListenedTo) {
    Player::Load();
    Core::Player->SetTwist(Node("Twists/Shore"));
    // Nobody listens yet, so this call must leave no trace; the list below holds only the second
    // one.
    Core::Player->SetVideo(Clip("Clips/leave.mp4"));
    std::vector<std::string> seen;
    auto sub = Core::Player->OnVideo.Subscribe(
        [&](const std::string& video, const std::string& twist, const std::string& type) { seen.push_back(video + "/" + twist + "/" + type); });
    Core::Player->SetVideo(Clip("Clips/leave.mp4"));
    EXPECT_EQ(seen, (std::vector<std::string>{"leave/Shore/lose"}));
}

}  // namespace
