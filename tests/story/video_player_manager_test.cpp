/*
 * Plays short lists of clip segments through the video player manager on a test world whose clock
 * ticks once per clip frame, and checks the cuts, the curtain, the log and the debug controls. The
 * base fixture writes a small resource folder, describes two clips to the world's videos and
 * creates the player's layout. Tests then call Play, step the world and judge by the callback, the
 * player's frame and the log lines, which are kept with the world time at which they came.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "framework/ui/button.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/input_field.h"
#include "story/core.h"
#include "story/frame_log.h"
#include "story/video_player_manager.h"
#include "tests/support/cut_check.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"
#include "tests/support/video_layout.h"

namespace {

using Vorn::Kelvo::Core;
using Vorn::Kelvo::Twist;
using Vorn::Kelvo::VideoPlayerManager;

// Both the clips' frame rate and the world's steps per second, so at normal speed one step moves a
// clip by one picture.
constexpr double kFps = 30;

class VideoPlayerManagerTest : public ::testing::Test {
protected:
    // The world is given the folder's path here, which works because folder is declared before
    // world.
    VideoPlayerManagerTest() : world({.resources = folder.str(), .step = 1 / kFps}) {
        // The clip files are empty and only have to exist; their lengths and sizes come from the
        // Set calls below.
        for (auto clip : {"a", "b"}) folder.Write(std::string("Clips/") + clip + ".mp4", "");
        folder.Write("Twists/Next.json", "{}");
        folder.Write("DebugSettings.json", R"({ "FinaleShowDuration": 2, "PlaybackSpeed": 1 })");
        folder.Write("Video.json", Testing::kVideoPlayerLayout);
        // A test environment: the debug controls are on.
        folder.Write("Environments.json", R"({ "CurrentName": "QA", "TestProd": false })");
        // Clip a has 300 frames at 30 a second, so it lasts 10 seconds and its last frame is 299;
        // b is half as long and ends on 149.
        world.videos().Set("Clips/a.mp4", {300, kFps, 10, 640, 360, true});
        world.videos().Set("Clips/b.mp4", {150, kFps, 5, 640, 360, true});
        // The settings and the player's state are loaded into Core's globals before the layout is
        // created, so its components find them there.
        Core::DebugSettings = assets().Load<Vorn::Kelvo::DebugSettings>("DebugSettings");
        Vorn::Kelvo::Player::Load();
        auto* object = Engine::GameObject::Instantiate(*assets().LoadHierarchy("Video"));
        manager = object->GetComponent<VideoPlayerManager>();
        player = object->GetComponent<Engine::VideoPlayer>();
        curtain = object->Find("Curtain")->GetComponent<Vorn::Kelvo::Curtain>();
        curtainText = object->Find("Curtain/Text")->GetComponent<Engine::Text>();
        world.Step();
        // Listening starts after the first step, so lines logged while the layout is set up don't
        // get into the counts the tests make.
        _lines = std::make_unique<Engine::ScopedLogListener>([this](const std::string& line, Engine::LogLevel) {
            lines.push_back({line, world.world().time().time});
        });
    }
    // Stops listening before the members that the callback writes to are destroyed.
    ~VideoPlayerManagerTest() override { _lines.reset(); }

    Engine::Assets& assets() { return world.world().assets(); }
    // Both frames are part of the segment. An end of 0 stands for the clip's last frame, so
    // Segment("a") plays 0 to 299.
    Twist::Video Segment(const std::string& clip, std::int64_t start = 0, std::int64_t end = 0, std::string finale = "") {
        return {assets().Load<Engine::VideoClip>("Clips/" + clip + ".mp4"), start, end, std::move(finale), nullptr};
    }
    // Plays the list to its end (or for `limit` seconds); true when the callback came.
    bool PlayToEnd(const std::vector<Twist::Video>& videos, double limit = 60) {
        bool done = false;
        manager->Play(videos, [&] { done = true; });
        // The limit is in the world's time, not the machine's: 60 seconds are 1800 steps.
        double start = world.world().time().time;
        while (!done && world.world().time().time - start < limit) world.Step();
        return done;
    }
    // Lines that begin with the prefix, oldest first, without their times.
    std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> found;
        for (auto& [line, time] : lines)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    // The time of the first matching line only, or -1 when there is none; a test that plays twice
    // has to clear the lines in between.
    double TimeOf(const std::string& prefix) const {
        for (auto& [line, time] : lines)
            if (line.rfind(prefix, 0) == 0) return time;
        return -1;
    }

    // Declared before the world, so it is created first and its files outlast the world that reads
    // them.
    Testing::TempFolder folder;
    Testing::TestWorld world;
    VideoPlayerManager* manager = nullptr;
    Engine::VideoPlayer* player = nullptr;
    Vorn::Kelvo::Curtain* curtain = nullptr;
    Engine::Text* curtainText = nullptr;
    // Each log line with the world time in seconds at which it was logged.
    std::vector<std::pair<std::string, double>> lines;

private:
    std::unique_ptr<Engine::ScopedLogListener> _lines;
};

// A named list of segments; the name is used for the test too, so it has to be a valid identifier.
struct CutCase {
    const char* name;
    std::vector<Testing::CutSegment> segments;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class VideoCutsTest : public VideoPlayerManagerTest, public ::testing::WithParamInterface<CutCase> {};

TEST_P(VideoCutsTest, ShowEveryFrameOfEverySegmentAndNothingElse) {
    std::vector<Twist::Video> videos;
    for (auto& s : GetParam().segments)
        videos.push_back({assets().Load<Engine::VideoClip>(s.clip), s.start, s.end, s.finale, nullptr});
    std::vector<Vorn::Kelvo::ShownFrame> log;
    // Takes one sample per rendered frame. The subscription is kept in a local so that it lasts
    // through playback, and it is declared after the log so that it ends first.
    auto sample = world.world().onRender.Subscribe([&] { log.push_back(Vorn::Kelvo::CurrentShownFrame(world.world())); });
    ASSERT_TRUE(PlayToEnd(videos));
    // 30 fps clips on a 30 Hz clock: each picture for one frame, at a cut too.
    EXPECT_EQ(Testing::CheckCuts(log, GetParam().segments, 1), "");
}

const char* const kA = "Clips/a.mp4";
const char* const kB = "Clips/b.mp4";

// Segments include both ends, so 0 to 59 is 60 pictures. The cases cover a change of clip, jumps
// both ways within one clip, a cut with no gap in frame numbers, and text between clips. In the
// last case the first segment is 30 pictures long, so the point one second before its end, 29 - 30
// = -1, lies before its start.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VideoCutsTest,
    ::testing::Values(CutCase{"AnotherClip", {{kA, 0, 59, ""}, {kB, 0, 59, ""}}},
                      CutCase{"SameClipForward", {{kA, 0, 59, ""}, {kA, 150, 209, ""}}},
                      CutCase{"SameClipBackward", {{kA, 150, 209, ""}, {kA, 30, 89, ""}}},
                      CutCase{"MidClipEndFrame", {{kA, 100, 159, ""}, {kB, 10, 40, ""}}},
                      CutCase{"BackToBack", {{kA, 0, 59, ""}, {kA, 60, 119, ""}, {kB, 0, 29, ""}}},
                      CutCase{"FinaleTextBetween", {{kA, 0, 59, "Later"}, {kB, 0, 59, ""}}},
                      CutCase{"ShortFirstSegmentWithFinaleText", {{kA, 0, 29, "Soon"}, {kB, 0, 59, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// One second at 30 frames a second is 30 frames, so the near end comes at 299 - 30 = 269.
TEST_F(VideoPlayerManagerTest, EndFrameZeroEndsOnTheLastFrameWithTheNearEndOneSecondBefore) {
    ASSERT_TRUE(PlayToEnd({Segment("a")}));
    EXPECT_EQ(Matching("Preparing video: "), (std::vector<std::string>{"Preparing video: a (30 fps, 300 frames, 10s, 640x360)"}));
    EXPECT_EQ(Matching("Video pre finished: "), (std::vector<std::string>{"Video pre finished: 269/300 (299)"}));
    EXPECT_EQ(Matching("Video finished: "), (std::vector<std::string>{"Video finished: 299/300 (299)"}));
    // After the list the index goes back to -1, and the player stops but holds the last picture.
    EXPECT_EQ(manager->currentVideoIndex(), -1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->frame(), 299);
}

// The near end is one second of the clip, not of the clock: 30 frames at 60 a second pass in half
// a second. The tolerance is one step, as lines can only be logged on a step.
TEST_F(VideoPlayerManagerTest, AtDoubleSpeedTheNearEndComesHalfASecondEarly) {
    player->SetPlaybackSpeed(2);
    ASSERT_TRUE(PlayToEnd({Segment("a", 0, 200)}));
    EXPECT_NEAR(TimeOf("Video finished: ") - TimeOf("Video pre finished: "), 0.5, 1 / kFps);
}

TEST_F(VideoPlayerManagerTest, ASecondSegmentOfTheSameClipStartsAtItsOwnFrameWithoutPreparing) {
    ASSERT_TRUE(PlayToEnd({Segment("a", 0, 89), Segment("a", 150, 239)}));
    // One preparation for two segments: the second only seeks within the clip that is already
    // loaded.
    EXPECT_EQ(Matching("Preparing video: ").size(), 1u);
    EXPECT_EQ(Matching("Video finished: "), (std::vector<std::string>{"Video finished: 89/300 (89)", "Video finished: 239/300 (239)"}));
}

TEST_F(VideoPlayerManagerTest, NoEndTestsWhileTheCurtainFades) {
    // The first segment is shorter than the opening curtain's fade: it can't end during the fade.
    manager->Play({Segment("a", 0, 10)}, nullptr);
    // Two steps bring the opening curtain into its fade; the assertion below makes sure the loop
    // really has something to watch.
    world.Step(2);
    ASSERT_TRUE(curtain->IsTransitioning);
    while (curtain->IsTransitioning) {
        EXPECT_TRUE(Matching("Video finished: ").empty());
        EXPECT_TRUE(Matching("Video pre finished: ").empty());
        world.Step();
    }
    // With an end at frame 10 both marks were passed long ago, as the near end would be 10 - 30 =
    // -20. The first step after the fade therefore logs both, once each.
    world.Step();
    EXPECT_EQ(Matching("Video pre finished: ").size(), 1u);
    EXPECT_EQ(Matching("Video finished: ").size(), 1u);
}

TEST_F(VideoPlayerManagerTest, FinaleTextGoesOnTheCurtainExceptOnTheLastSegmentOfALoss) {
    bool textSeen = false;
    // The text is on the curtain only between the two clips, so it is looked for on every step
    // instead of after playback.
    auto sub = world.world().onTweens.Subscribe([&] { textSeen = textSeen || (curtainText->enabled() && curtainText->text == "Later"); });
    ASSERT_TRUE(PlayToEnd({Segment("a", 0, 59, "Later"), Segment("b", 0, 59, "You were lost.")}));
    EXPECT_TRUE(textSeen);
    // No next twist source is set yet, so the list ends in a loss and its last text stays off the
    // curtain.
    EXPECT_FALSE(curtainText->enabled() && curtainText->text == "You were lost.");
    // The text stayed up for the debug settings' two seconds before the next clip was prepared.
    EXPECT_GE(TimeOf("Preparing video: b") - TimeOf("Video pre finished: 29/300"), 2.0);

    lines.clear();
    // On the way to another node, the last segment's text goes on the curtain too.
    manager->SetNextTwistSource([this]() -> const Twist* { return assets().Load<Twist>("Twists/Next"); });
    EXPECT_TRUE(PlayToEnd({Segment("b", 0, 59, "On a node's way")}));
    EXPECT_EQ(curtainText->text, "On a node's way");
}

TEST_F(VideoPlayerManagerTest, InvalidIndexAndPlayerErrorsAreLogged) {
    // An empty list has no segment at index 0, so Play logs the bad index instead of starting
    // anything.
    manager->Play({}, nullptr);
    EXPECT_EQ(Matching("Invalid video index").size(), 1u);
    // The file exists but the world's videos were told nothing of it, so the player reports an
    // error and the callback doesn't come. The limit of one second ends the wait.
    folder.Write("Clips/missing.mp4", "");
    ASSERT_FALSE(PlayToEnd({Segment("missing")}, 1));
    EXPECT_EQ(Matching("VideoPlayer error: ").size(), 1u);
}

}  // namespace

namespace {

TEST_F(VideoPlayerManagerTest, DebugControlsTakeWholeDurationsAndTheListedSpeeds) {
    // The rows build on each other: a refused edit keeps the value before it, so "2.5", an empty
    // text and "abc" all leave the 4 in place. Spaces around a number are allowed, and "-0" counts
    // as zero.
    const std::pair<const char*, float> edits[] = {{"4", 4}, {"2.5", 4}, {"", 4}, {"abc", 4}, {" 7 ", 7}, {"-0", 0}};
    for (auto [text, expected] : edits) {
        manager->OnFinaleDurationEdited(text);
        EXPECT_FLOAT_EQ(Core::DebugSettings->FinaleShowDuration, expected) << text;
    }
    // The argument is the option's index, not the speed: 0.5, 1, 2 and 3 are options 0 to 3, and
    // index 2 happens to be double speed.
    manager->OnSpeedSelected(2);
    EXPECT_FLOAT_EQ(Core::DebugSettings->PlaybackSpeed, 2);
    EXPECT_DOUBLE_EQ(player->playbackSpeed(), 2);
    // The sound's pitch follows the speed, so that it keeps pace with the picture.
    EXPECT_FLOAT_EQ(world.audio().voiceState(player->gameObject()->GetComponent<Engine::AudioSource>()->voice()).pitch, 2);
    // The way back from a speed to its option; a speed that isn't listed gives -1.
    EXPECT_EQ(VideoPlayerManager::SpeedOption(0.5f), 0);
    EXPECT_EQ(VideoPlayerManager::SpeedOption(1.5f), -1);
}

TEST_F(VideoPlayerManagerTest, PlayPauseHoldsAndResumesTheSegment) {
    manager->Play({Segment("a", 0, 200)}, nullptr);
    // 40 steps are a third more than one second, enough for the clip to be prepared and playing
    // while still far from frame 200.
    world.Step(40);
    ASSERT_TRUE(player->isPlaying());
    manager->TogglePlayPause();
    EXPECT_FALSE(player->isPlaying());
    // Five steps would move a playing clip five frames on, so an unchanged frame shows that it is
    // really held.
    auto frame = player->frame();
    world.Step(5);
    EXPECT_EQ(player->frame(), frame);
    manager->TogglePlayPause();
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace

namespace {

// The player's layout with its debug controls beside it, as the game scene places them.
constexpr const char* kDebugLayout = R"({ "name": "Debug Video", "components": [
    { "type": "Vorn.Kelvo.VideoPlayerManager", "fields": { "_player": ".", "_audio": ".", "_playPauseButton": "Play",
      "_frameSlider": "Frames", "_frameText": "Frame", "_speedDropdown": "Speed", "_finaleShowDurationInput": "Duration" } },
    { "type": "Engine.VideoPlayer" }, { "type": "Engine.AudioSource" } ],
  "children": [
    { "name": "Play", "components": [ { "type": "Engine.RectTransform" }, { "type": "Vorn.UI.Button", "fields": { "buttonText": { "mainText": "Play/Text" } } } ],
      "children": [ { "name": "Text", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] } ] },
    { "name": "Frames", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Slider", "fields": { "wholeNumbers": true } } ] },
    { "name": "Frame", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] },
    { "name": "Speed", "components": [ { "type": "Engine.RectTransform" }, { "type": "Vorn.UI.Dropdown", "fields": {
        "m_Options": [ { "text": "0.5x" }, { "text": "1x" }, { "text": "2x" }, { "text": "3x" } ] } } ] },
    { "name": "Duration", "components": [ { "type": "Engine.RectTransform" }, { "type": "Vorn.UI.InputField" } ] } ] })";

// Adds a second player with its debug controls to the base fixture's world. The tests here drive
// this one through debug and debugPlayer; the base's manager and player stay idle beside it.
class VideoDebugControlsTest : public VideoPlayerManagerTest {
protected:
    // The base constructor has already run, so the settings are in Core and the clips are known
    // when this layout is created.
    VideoDebugControlsTest() {
        folder.Write("DebugVideo.json", kDebugLayout);
        auto* object = Engine::GameObject::Instantiate(*assets().LoadHierarchy("DebugVideo"));
        debug = object->GetComponent<VideoPlayerManager>();
        debugPlayer = object->GetComponent<Engine::VideoPlayer>();
        button = object->Find("Play")->GetComponent<Vorn::UI::Button>();
        slider = object->Find("Frames")->GetComponent<Engine::Slider>();
        frameText = object->Find("Frame")->GetComponent<Engine::Text>();
        speed = object->Find("Speed")->GetComponent<Vorn::UI::Dropdown>();
        duration = object->Find("Duration")->GetComponent<Vorn::UI::InputField>();
        world.Step();
    }
    std::string ButtonText() const { return button->buttonText.mainText->text; }

    VideoPlayerManager* debug = nullptr;
    Engine::VideoPlayer* debugPlayer = nullptr;
    Vorn::UI::Button* button = nullptr;
    Engine::Slider* slider = nullptr;
    Engine::Text* frameText = nullptr;
    Vorn::UI::Dropdown* speed = nullptr;
    Vorn::UI::InputField* duration = nullptr;
};

TEST_F(VideoDebugControlsTest, TheControlsShowAndDriveThePlayer) {
    // Before anything plays, the controls already show the settings: a duration of 2 and speed 1,
    // which is option 1 in the list.
    EXPECT_EQ(duration->text(), "2");
    EXPECT_EQ(speed->value(), 1);
    EXPECT_EQ(frameText->text, "");

    debug->Play({Segment("a", 0, 200)}, nullptr);
    // The button is locked while the clip is being prepared, so a press can't toggle a player that
    // isn't ready.
    EXPECT_EQ(ButtonText(), "Prep...");
    EXPECT_FALSE(button->interactable());
    world.Step(20);
    EXPECT_EQ(ButtonText(), "Pause");
    EXPECT_TRUE(button->interactable());
    // The slider spans the whole clip, 300 - 1 = 299, although the segment ends at frame 200.
    EXPECT_FLOAT_EQ(slider->maxValue, 299);
    EXPECT_EQ(frameText->text, std::to_string(debugPlayer->frame()));
    EXPECT_FLOAT_EQ(slider->value(), static_cast<float>(debugPlayer->frame()));

    button->onClick();
    EXPECT_FALSE(debugPlayer->isPlaying());
    EXPECT_EQ(ButtonText(), "Play");

    // Option 3 is triple speed. Changing the controls' values is enough to reach the player and
    // the settings; the manager's handlers aren't called by hand.
    speed->SetValue(3);
    EXPECT_DOUBLE_EQ(debugPlayer->playbackSpeed(), 3);
    duration->SetText("5");
    EXPECT_FLOAT_EQ(Core::DebugSettings->FinaleShowDuration, 5);
}

TEST_F(VideoDebugControlsTest, ScrubbingPausesAndSeeksUntilTheSliderIsLetGo) {
    debug->Play({Segment("a", 0, 200)}, nullptr);
    world.Step(60);
    ASSERT_TRUE(debugPlayer->isPlaying());
    // Pressing the slider pauses at once, before any value has changed.
    slider->onPointerPressed();
    EXPECT_FALSE(debugPlayer->isPlaying());
    // The seek shows on the player after the next step, so the world is stepped before the frame
    // is read.
    slider->SetValue(120);
    world.Step();
    EXPECT_EQ(debugPlayer->frame(), 120);
    // While held, the slider stays where the finger put it.
    EXPECT_FLOAT_EQ(slider->value(), 120);
    // Letting go ends the scrub but doesn't resume playback: five steps later the player is still
    // paused on the chosen frame.
    slider->onPointerReleased();
    world.Step(5);
    EXPECT_FALSE(debugPlayer->isPlaying());
    EXPECT_EQ(debugPlayer->frame(), 120);
}

}  // namespace
