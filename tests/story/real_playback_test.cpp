/*
 * Plays clips of the shipped story through the real FFmpeg decoder while the world's clock is
 * stepped by hand. The first test follows the log of one node's start segments to see that each is
 * prepared and finished in order; the parameterized one records the picture shown at every render
 * and checks the cuts frame by frame. Both build a temporary folder from the shipped files, swap
 * in the real decoder and prober, and then step until the last completion callback has run. The
 * decoder works in real time, so each test needs a way to keep the simulated clock from outrunning
 * it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends.h"
#include "engine/log.h"
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"
#include "story/core.h"
#include "story/frame_log.h"
#include "story/video_player_manager.h"
#include "tests/support/cut_check.h"
#include "tests/support/paths.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"
#include "tests/support/video_layout.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Kelvo::Core;

// The shipped story's files, beside a small layout of the video player and its curtain.
void WriteSampleWithPlayer(const Testing::TempFolder& folder) {
    const fs::path shipped = Testing::Resources();
    // Links instead of copies, so the tests read the shipped files themselves; only the layout is
    // written into the temporary folder.
    for (auto name : {"Clips", "Sounds", "Twists", "Endings", "DebugSettings.json", "Environments.json"}) fs::create_symlink(shipped / name, folder.path() / name);
    folder.Write("Video.json", Testing::kVideoPlayerLayout);
}

TEST(RealPlaybackTest, TheFirstNodeOfTheSamplePlaysOnTheRealDecoder) {
    Testing::TempFolder folder;
    WriteSampleWithPlayer(folder);
    // Decoder and prober are replaced together, so that clip facts such as the frame count come
    // from the same real files that are decoded.
    Testing::TestWorld world({.resources = folder.str(), .customize = [](Engine::Backends& b) {
                                  b.makeVideo = [] { return std::make_unique<Engine::FfmpegVideoBackend>(); };
                                  b.probeVideo = Engine::ProbeVideoClip;
                              }});
    std::vector<std::string> lines;
    // Errors are kept along with the playback lines, so a single error changes the count compared
    // below and fails the test.
    Engine::ScopedLogListener listener([&](const std::string& line, Engine::LogLevel level) {
        if (line.rfind("Preparing video", 0) == 0 || line.rfind("Video ", 0) == 0 || level == Engine::LogLevel::Error) lines.push_back(line);
    });

    Core::DebugSettings = world.world().assets().Load<Vorn::Kelvo::DebugSettings>("DebugSettings");
    Vorn::Kelvo::Player::Load();
    auto* node = Core::DebugSettings->FirstChoice;
    ASSERT_NE(node, nullptr);
    auto* video = Engine::GameObject::Instantiate(*world.world().assets().LoadHierarchy("Video"));
    auto* manager = video->GetComponent<Vorn::Kelvo::VideoPlayerManager>();
    manager->SetNextTwistSource([node] { return node; });
    world.Step();

    bool done = false;
    manager->Play(node->StartVideo, [&] { done = true; });
    // The simulated clock runs ahead of the decoder unless each frame leaves it a moment.
    for (int i = 0; i < 60 * 60 && !done; ++i) {
        world.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(done) << testing::PrintToString(lines);

    // Three lines for each segment, in playing order. Only their beginnings are compared, as the
    // rest of a line varies.
    std::vector<std::string> expected;
    for (auto& segment : node->StartVideo) {
        auto& info = *segment.Clip->info();
        expected.push_back("Preparing video: " + segment.Clip->name() + " (30 fps, " + std::to_string(info.frameCount) + " frames");
        expected.push_back("Video pre finished: ");
        expected.push_back("Video finished: ");
    }
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
    // The last line must carry the segment's own end frame in brackets, which shows that playback
    // ran up to that frame.
    auto end = node->StartVideo.back().EndFrame;
    EXPECT_NE(lines.back().find("(" + std::to_string(end) + ")"), std::string::npos) << lines.back();
}

// The segments to play in order, each a clip with its first and last frame, both shown, and a
// finale text. 0 to 29 is therefore 30 pictures.
struct RealCut {
    const char* name;
    std::vector<Testing::CutSegment> segments;
    // Each segment a list of its own, so that nothing is preloaded for the next.
    bool separateLists = false;
};

void PrintTo(const RealCut& c, std::ostream* out) { *out << c.name; }

class RealCutsTest : public ::testing::TestWithParam<RealCut> {};

// The real decoder on the simulated clock, which waits for it: each frame shows the picture due.
TEST_P(RealCutsTest, ShowEveryFrameOfEverySegmentAndNothingElse) {
    Testing::TempFolder folder;
    WriteSampleWithPlayer(folder);
    Testing::TestWorld world({.resources = folder.str(), .customize = [](Engine::Backends& b) {
                                  b.makeVideo = [] {
                                      // The clock waits for the decoder here, so no sleep is
                                      // needed in the loop and a slow machine cannot cause a late
                                      // picture.
                                      return std::make_unique<Engine::FfmpegVideoBackend>(Engine::FfmpegVideoBackend::Options{.waitForDecoder = true});
                                  };
                                  b.probeVideo = Engine::ProbeVideoClip;
                              }});
    Core::DebugSettings = world.world().assets().Load<Vorn::Kelvo::DebugSettings>("DebugSettings");
    Vorn::Kelvo::Player::Load();
    auto* video = Engine::GameObject::Instantiate(*world.world().assets().LoadHierarchy("Video"));
    auto* manager = video->GetComponent<Vorn::Kelvo::VideoPlayerManager>();
    world.Step();

    // Starts with one empty list. With separateLists a new one is opened only when the last has
    // content, so two segments give two lists of one, and otherwise one list of two.
    std::vector<std::vector<Vorn::Kelvo::Twist::Video>> lists(1);
    for (auto& s : GetParam().segments) {
        if (GetParam().separateLists && !lists.back().empty()) lists.emplace_back();
        lists.back().push_back({world.world().assets().Load<Engine::VideoClip>(s.clip), s.start, s.end, s.finale, nullptr});
    }
    std::vector<Vorn::Kelvo::ShownFrame> log;
    // Takes one sample per render, so a wrong or missing picture shows up even if it lasts a
    // single frame.
    auto sample = world.world().onRender.Subscribe([&] { log.push_back(Vorn::Kelvo::CurrentShownFrame(world.world())); });
    std::size_t next = 0;
    bool done = false;
    // Passes itself as the completion callback, so each finished list starts the next and the call
    // after the last sets done. It is captured by reference and must outlive the stepping loop.
    std::function<void()> playNext = [&] {
        if (next == lists.size()) {
            done = true;
            return;
        }
        manager->Play(lists[next++], playNext);
    };
    playNext();
    for (int i = 0; i < 60 * 60 && !done; ++i) world.Step();
    ASSERT_TRUE(done);
    // 30 fps clips on a 60 Hz clock: each picture for two frames, at a cut too.
    EXPECT_EQ(Testing::CheckCuts(log, GetParam().segments, 2), "");
}

// The ranges below are picked around the keyframes: a cut to 150 lands on one, while a cut to 40
// falls between 30 and 60, so decoding has to begin at 30 and the ten pictures before 40 must not
// be shown.
const char* const kLamp = "Clips/lamp_room.mp4";
const char* const kStairs = "Clips/stairs.mp4";

// The sample's clips have a keyframe every 30 frames.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RealCutsTest,
    ::testing::Values(RealCut{"AnotherClipPreloaded", {{kLamp, 0, 44, ""}, {kStairs, 0, 29, ""}}},
                      RealCut{"AnotherClipNotPreloaded", {{kLamp, 0, 44, ""}, {kStairs, 20, 49, ""}}, true},
                      RealCut{"SameClipForward", {{kLamp, 0, 29, ""}, {kLamp, 150, 179, ""}}},
                      RealCut{"SameClipBackward", {{kLamp, 170, 199, ""}, {kLamp, 40, 69, ""}}},
                      RealCut{"MidClipEndFrameAndBackToBack", {{kLamp, 100, 129, ""}, {kLamp, 130, 149, ""}, {kStairs, 10, 30, ""}}},
                      RealCut{"NodeChangeIntoTheSameClip", {{kStairs, 0, 29, ""}, {kStairs, 100, 129, ""}}, true},
                      RealCut{"ShortFirstSegmentWithFinaleText", {{kLamp, 0, 29, "Soon"}, {kStairs, 0, 59, ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
