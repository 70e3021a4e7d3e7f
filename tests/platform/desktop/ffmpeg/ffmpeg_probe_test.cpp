// The FFmpeg probe on clips the ffmpeg tool makes, and on files that aren't clips.

#include "platform/desktop/ffmpeg/ffmpeg_probe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

using testing::HasSubstr;

// Renders `inputs` to `file` in the folder with the ffmpeg tool; false when it fails.
bool Render(const Testing::TempFolder& folder, const std::string& inputs, const std::string& file) {
    // The output path is quoted for the shell. With -nostdin the tool leaves the test's input
    // alone, and -y overwrites without asking.
    auto command = "ffmpeg -nostdin -hide_banner -loglevel error -y " + inputs + " '" + (folder.path() / file).string() + "'";
    return std::system(command.c_str()) == 0;
}

// Two seconds at 30 frames per second make the 60 frames the tests expect.
const std::string kPicture = "-f lavfi -i testsrc=size=64x36:rate=30:duration=2 ";
const std::string kTone = "-f lavfi -i sine=duration=2 ";

// The parameter is the file extension, from which the ffmpeg tool picks the container.
class FfmpegProbeClips : public testing::TestWithParam<std::string> {};

// mp4 writes the frame count in its header; Matroska doesn't, so the packets are all there is.
TEST_P(FfmpegProbeClips, ReadsFramesRateSizeAndStreams) {
    Testing::TempFolder folder;
    auto file = "clip." + GetParam();
    ASSERT_TRUE(Render(folder, kPicture + kTone + "-c:v libx264 -c:a aac -shortest", file));
    Engine::FfmpegProbe probe;
    std::string error;
    auto info = probe.Probe((folder.path() / file).string(), error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->frameCount, 60);
    EXPECT_DOUBLE_EQ(info->frameRate, 30);
    // AAC sound comes in whole blocks of samples, so the container's duration can differ a little
    // from 2 s.
    EXPECT_NEAR(info->durationSeconds, 2, 0.1);
    EXPECT_EQ(info->width, 64);
    EXPECT_EQ(info->height, 36);
    EXPECT_TRUE(info->hasVideo);
    EXPECT_TRUE(info->hasAudio);
}

INSTANTIATE_TEST_SUITE_P(Containers, FfmpegProbeClips, testing::Values("mp4", "mkv"),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(FfmpegProbe, ReadsSoundWithoutVideo) {
    Testing::TempFolder folder;
    ASSERT_TRUE(Render(folder, kTone, "tone.wav"));
    Engine::FfmpegProbe probe;
    std::string error;
    auto info = probe.Probe((folder.path() / "tone.wav").string(), error);
    ASSERT_TRUE(info) << error;
    EXPECT_FALSE(info->hasVideo);
    EXPECT_TRUE(info->hasAudio);
    // Sound packets must not be counted as frames.
    EXPECT_EQ(info->frameCount, 0);
    EXPECT_NEAR(info->durationSeconds, 2, 0.1);
}

TEST(FfmpegProbe, ReportsAMissingFile) {
    Testing::TempFolder folder;
    Engine::FfmpegProbe probe;
    std::string error;
    EXPECT_FALSE(probe.Probe((folder.path() / "absent.mp4").string(), error));
    EXPECT_THAT(error, HasSubstr("can't open the file: No such file or directory"));
}

TEST(FfmpegProbe, ReportsAClipCutShort) {
    Testing::TempFolder folder;
    // With faststart the index stands before the media data. The cut file therefore still opens
    // and still promises 60 frames; with the index at the end, the cut would remove it and the
    // file wouldn't open at all.
    ASSERT_TRUE(Render(folder, kPicture + "-c:v libx264 -movflags +faststart", "whole.mp4"));
    auto whole = folder.Read("whole.mp4");
    auto path = folder.Write("cut.mp4", whole.substr(0, whole.size() * 2 / 3));
    Engine::FfmpegProbe probe;
    std::string error;
    EXPECT_FALSE(probe.Probe(path, error));
    // How many frames survive depends on the encoder's packet sizes, so just the total is fixed.
    // MatchesRegex has to match the whole message.
    EXPECT_THAT(error, testing::MatchesRegex("the file ends early: [0-9]+ of its 60 frames are there"));
}

TEST(FfmpegProbe, ReportsAFileOfRandomBytes) {
    Testing::TempFolder folder;
    // The fixed seed gives the same bytes on every run, so the outcome can't vary.
    std::mt19937 random(7);
    std::string bytes(4096, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    auto path = folder.Write("corrupt.mp4", bytes);
    Engine::FfmpegProbe probe;
    std::string error;
    EXPECT_FALSE(probe.Probe(path, error));
    EXPECT_THAT(error, HasSubstr("can't open the file: Invalid data found"));
}

}  // namespace
