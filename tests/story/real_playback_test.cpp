#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends.h"
#include "engine/log.h"
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"
#include "story/core.h"
#include "story/video_player_manager.h"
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
    for (auto name : {"Clips", "Sounds", "Twists", "Endings", "DebugSettings.json", "Environments.json"}) fs::create_symlink(shipped / name, folder.path() / name);
    folder.Write("Video.json", Testing::kVideoPlayerLayout);
}

TEST(RealPlaybackTest, TheFirstNodeOfTheSamplePlaysOnTheRealDecoder) {
    Testing::TempFolder folder;
    WriteSampleWithPlayer(folder);
    Testing::TestWorld world({.resources = folder.str(), .customize = [](Engine::Backends& b) {
                                  b.makeVideo = [] { return std::make_unique<Engine::FfmpegVideoBackend>(); };
                                  b.probeVideo = Engine::ProbeVideoClip;
                              }});
    std::vector<std::string> lines;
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

    std::vector<std::string> expected;
    for (auto& segment : node->StartVideo) {
        auto& info = *segment.Clip->info();
        expected.push_back("Preparing video: " + segment.Clip->name() + " (30 fps, " + std::to_string(info.frameCount) + " frames");
        expected.push_back("Video pre finished: ");
        expected.push_back("Video finished: ");
    }
    ASSERT_EQ(lines.size(), expected.size()) << testing::PrintToString(lines);
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(expected[i], 0), 0u) << lines[i];
    auto end = node->StartVideo.back().EndFrame;
    EXPECT_NE(lines.back().find("(" + std::to_string(end) + ")"), std::string::npos) << lines.back();
}

}  // namespace
