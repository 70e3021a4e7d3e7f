/*
 * Plays small clips through the video backend and compares its frame numbers, times, picture bytes
 * and callbacks with what the clips are known to hold. The suite renders the clips once with the
 * ffmpeg tool and also decodes some to raw files as references. A separate thread decodes while
 * the test calls Advance by hand, so Tick first waits until decoding has caught up; tests of
 * preloading call Advance directly to show that no wait is needed. Callbacks append to the
 * fixture's lists, which loops clear before the next Prepare.
 */
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;

// One tick of this length moves a 30 fps clip on by exactly one frame at normal speed.
constexpr double kFrame = 1.0 / 30;
// clip.mp4: 160x90, 30 fps, 4 s, a keyframe every 30 frames, B-frames, AAC sound.
constexpr int kWidth = 160;
constexpr int kHeight = 90;
// 4:2:0 pictures have a full-size brightness plane and two colour planes of a quarter of its size:
// 14400 + 3600 + 3600 = 21600 bytes.
constexpr std::size_t kPictureBytes = kWidth * kHeight * 3 / 2;

// The tool's output is thrown away; success is an exit status of 0.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Polls once a millisecond, because the condition depends on another thread. After ten seconds it
// gives up with false, so a stuck decoder fails the test instead of hanging it.
template <class Predicate>
bool WaitFor(Predicate done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class FfmpegVideoTest : public ::testing::Test {
protected:
    // Runs once for all tests, since encoding is slow. The files are shared, so a test must not
    // change one that others use.
    static void SetUpTestSuite() {
        clips = std::make_unique<Testing::TempFolder>();
        const std::string dir = clips->str() + "/";
        const std::string ffmpeg = "ffmpeg -v error -y ";
        ASSERT_TRUE(Shell(ffmpeg + "-f lavfi -i testsrc2=size=160x90:rate=30:duration=4 -f lavfi -i sine=frequency=440:duration=4 " +
                        "-c:v libx264 -g 30 -pix_fmt yuv420p -c:a aac -shortest -movflags +faststart " + dir + "clip.mp4"));
        // Matroska stores no frame count, and 4:4:4 pictures need converting.
        ASSERT_TRUE(Shell(ffmpeg + "-f lavfi -i testsrc2=size=128x72:rate=25:duration=2 -c:v libx264 -pix_fmt yuv444p " + dir +
                          "wide.mkv"));
        // The raw file holds the decoded pictures back to back without headers, so frame n is
        // found by its offset alone.
        ASSERT_TRUE(Shell(ffmpeg + "-i " + dir + "clip.mp4 -f rawvideo -pix_fmt yuv420p " + dir + "clip.yuv"));
        // The same pictures in MPEG-TS: timestamps start late, and seeks land by guesswork.
        ASSERT_TRUE(Shell(ffmpeg + "-i " + dir + "clip.mp4 -c copy " + dir + "clip.ts"));
        // One test deletes this copy; the clip itself has to stay for the others.
        fs::copy_file(dir + "clip.mp4", dir + "gone.mp4");
        // A variable frame rate: frames 0 to 39 every 1/30 s, then half a second later the rest.
        ASSERT_TRUE(Shell(ffmpeg + "-f lavfi -i testsrc2=size=160x90:rate=30:duration=4 -vf \"setpts='if(lt(N,40),N,N+15)/30/TB'\" " +
                          "-fps_mode passthrough -c:v libx264 -g 30 -pix_fmt yuv420p " + dir + "vfr.mp4"));
        // Passthrough writes each picture once. At a constant output rate, repeats would fill the
        // half-second gap and shift every later picture away from its frame number.
        ASSERT_TRUE(Shell(ffmpeg + "-i " + dir + "vfr.mp4 -fps_mode passthrough -f rawvideo -pix_fmt yuv420p " + dir + "vfr.yuv"));
        // Phone footage turned by its display matrix, and anamorphic footage of wide pixels.
        ASSERT_TRUE(Shell(ffmpeg + "-i " + dir + "clip.mp4 -c copy -metadata:s:v:0 rotate=90 " + dir + "turned.mp4"));
        ASSERT_TRUE(Shell(ffmpeg + "-f lavfi -i testsrc2=size=160x90:rate=30:duration=1 -vf setsar=4/3 -c:v libx264 -pix_fmt yuv420p " + dir +
                          "anamorphic.mp4"));

        // A fixed seed keeps the noise and the garbage the same on every run.
        std::mt19937 random(7);
        std::string noise(4096, '\0');
        for (auto& c : noise) c = static_cast<char>(random());
        clips->Write("noise.mp4", noise);
        // A sound container whose video data is garbage: it opens, but no picture decodes.
        std::ifstream in(dir + "clip.mp4", std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Adding 4 skips the tag itself. Because of faststart the index lies before this point and
        // stays intact, so the container opens and the failure comes from decoding.
        for (auto i = bytes.find("mdat") + 4; i < bytes.size(); ++i) bytes[i] = static_cast<char>(random());
        clips->Write("garbage.mp4", bytes);
    }
    static void TearDownTestSuite() { clips.reset(); }

    void SetUp() override {
        video.SetCallbacks({
            [this](const Engine::VideoInfo& info) {
                // The record is made before the hook runs. The hook lets a test call the backend
                // from inside the callback.
                prepared.push_back(info);
                if (onPrepared) onPrepared();
            },
            [this](const std::string& message) { errors.push_back(message); },
            [this] { ++ends; },
        });
    }

    // Paths are relative to the clips folder, which is the world's resource root. Tests compare a
    // picture's clip with the address returned here, so loading a path again must give the same
    // object.
    const Engine::VideoClip& Clip(const std::string& path) {
        auto* clip = world.world().assets().Load<Engine::VideoClip>(path);
        EXPECT_NE(clip, nullptr) << path;
        return *clip;
    }

    // Waits for the decoding thread, then runs one frame of `seconds`.
    void Tick(double seconds = kFrame) {
        // Without this wait the frame on show would depend on how fast the decoding thread happens
        // to be.
        ASSERT_TRUE(WaitFor([&] { return video.caughtUp(); }));
        world.Step();
        video.Advance(seconds);
    }

    // Opens at frame 0 and delivers the answer with a tick of no duration, so no playing time
    // passes. Exactly one record is expected, so prepared must be empty before the call.
    void Prepare(const std::string& path) {
        video.Open(Clip(path), 0);
        Tick(0);
        ASSERT_EQ(prepared.size(), 1u) << (errors.empty() ? "" : errors[0]);
    }

    static std::vector<std::uint8_t> ReferencePicture(std::int64_t frame, const std::string& raw = "clip.yuv") {
        std::ifstream in(clips->str() + "/" + raw, std::ios::binary);
        std::vector<std::uint8_t> bytes(kPictureBytes);
        // Frame 45, for example, starts at byte 45 * 21600 = 972000. This holds just for the
        // 160x90 clips.
        in.seekg(static_cast<std::streamoff>(frame * kPictureBytes));
        in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return bytes;
    }

    // The picture's planes, row by row without the rows' padding.
    static std::vector<std::uint8_t> Bytes(const Engine::VideoPicture& picture) {
        std::vector<std::uint8_t> bytes;
        for (int p = 0; p < 3; ++p) {
            // Plane 0 is full size; the two colour planes are half as wide and high, rounded up so
            // that an odd last column or row isn't lost.
            const int width = p == 0 ? picture.width : (picture.width + 1) / 2;
            const int height = p == 0 ? picture.height : (picture.height + 1) / 2;
            for (int row = 0; row < height; ++row) {
                // Rows are a pitch apart, which may be more than the width, while the reference
                // files have no padding.
                const auto* start = picture.plane(p) + static_cast<std::ptrdiff_t>(row) * picture.pitches[p];
                bytes.insert(bytes.end(), start, start + width);
            }
        }
        return bytes;
    }

    static inline std::unique_ptr<Testing::TempFolder> clips;
    // The suite's set-up has filled clips before a fixture object is constructed, so it can be
    // used in this initializer.
    Testing::TestWorld world{{.resources = clips->str()}};
    // Declared after world and therefore destroyed before it; the audio voice it may play on
    // belongs to that world.
    Engine::FfmpegVideoBackend video;
    std::vector<Engine::VideoInfo> prepared;
    std::vector<std::string> errors;
    int ends = 0;
    std::function<void()> onPrepared;
};

TEST_F(FfmpegVideoTest, PreparedTellsTheClipsInfoAndTheFirstFrameWaitsForPlay) {
    struct Case {
        std::string path;
        std::int64_t frames;
        double rate;
        int width, height;
        bool audio;
    };
    const Engine::VideoClip* previous = nullptr;
    for (const auto& c : {Case{"clip.mp4", 120, 30, 160, 90, true}, Case{"wide.mkv", 50, 25, 128, 72, false}}) {
        SCOPED_TRACE(c.path);
        prepared.clear();
        Prepare(c.path);
        const auto& info = prepared[0];
        EXPECT_EQ(info.frameCount, c.frames);
        EXPECT_DOUBLE_EQ(info.frameRate, c.rate);
        EXPECT_DOUBLE_EQ(info.length, static_cast<double>(c.frames) / c.rate);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.hasAudio, c.audio);
        // Prepared alone shows nothing: -1 means that no frame of this clip has been presented.
        EXPECT_EQ(video.frame(), -1);
        // Until this clip's first picture, the previous clip's last one stays on show.
        EXPECT_EQ(video.picture() ? video.picture()->clip : nullptr, previous);

        video.SetPlaying(true);
        // The first tick after play presents frame 0 although it lasts a whole frame; time starts
        // to count from the first picture.
        Tick();
        ASSERT_NE(video.picture(), nullptr);
        const auto& picture = *video.picture();
        EXPECT_EQ(picture.clip, &Clip(c.path));
        EXPECT_EQ(picture.frame, 0);
        EXPECT_EQ(picture.time, 0);
        EXPECT_EQ(picture.width, c.width);
        EXPECT_EQ(picture.height, c.height);
        EXPECT_GE(picture.pitches[0], c.width);
        EXPECT_GE(picture.pitches[2], (c.width + 1) / 2);
        // For wide.mkv this is 9216 + 2 * 2304 = 13824 bytes. Its 4:4:4 source would have
        // full-size colour planes, so the sum shows that the pictures were converted.
        EXPECT_EQ(Bytes(picture).size(), static_cast<std::size_t>(c.width * c.height + 2 * ((c.width + 1) / 2) * ((c.height + 1) / 2)));
        video.SetPlaying(false);
        video.Close();
        previous = &Clip(c.path);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FfmpegVideoTest, SeekPresentsExactlyTheRequestedFrame) {
    // The transport stream was made by copying the packets, so the same raw file serves as
    // reference for both.
    for (const std::string path : {"clip.mp4", "clip.ts"}) {
        SCOPED_TRACE(path);
        prepared.clear();
        Prepare(path);
        // Keyframes are 0, 30, 60 and 90; the others are found by decoding forward from one.
        for (std::int64_t target : {45, 30, 0, 29, 31, 119, 60, 1, 89, 3, 90}) {
            SCOPED_TRACE(target);
            const auto* before = video.picture();
            video.Seek(target);
            // No frame of the old position is reported while the target decodes; its picture stays.
            EXPECT_EQ(video.frame(), -1);
            EXPECT_EQ(video.picture(), before);
            // No time passes and playback is off, yet the picture sought must appear.
            Tick(0);
            ASSERT_NE(video.picture(), nullptr);
            EXPECT_EQ(video.frame(), target);
            EXPECT_EQ(video.picture()->frame, target);
            // Time counts from the clip's first picture, also in clip.ts, whose own timestamps
            // start later.
            EXPECT_NEAR(video.picture()->time, static_cast<double>(target) / 30, 1e-9);
            EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(target));
        }
        video.Close();
    }
    // Seeking to the last frame, 119, isn't the same as playing to the end.
    EXPECT_EQ(ends, 0);
}

TEST_F(FfmpegVideoTest, OpensAtTheStartFrameAndAJumpToAPreloadedPositionShowsAtOnce) {
    const auto& clip = Clip("clip.mp4");
    video.Open(clip, 45);
    video.SetPlaying(true);
    Tick(0);
    ASSERT_EQ(prepared.size(), 1u);
    Tick(0);
    EXPECT_EQ(video.frame(), 45);
    EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(45));

    // Back inside the same clip, from a second session positioned there.
    video.Preload({{&clip, 10}});
    ASSERT_TRUE(WaitFor([&] { return video.preloaded(clip); }));
    video.Seek(10);
    // Advance is called without waiting for the decoder, so frame 10 has to come from the session
    // that was preloaded.
    video.Advance(0);
    EXPECT_EQ(video.frame(), 10);
    EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(10));
    // Playback is still on. Two ticks lead from 10 to 12, so the preloaded session goes on
    // decoding after the jump.
    Tick();
    Tick();
    EXPECT_EQ(video.frame(), 12);
    EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(12));
}

TEST_F(FfmpegVideoTest, AtAVariableFrameRateAFrameNumberIsItsPlaceInPresentationOrder) {
    Prepare("vfr.mp4");
    // The last frame is due at 134/30 s, so a count worked out from duration and rate would come
    // to about 135.
    EXPECT_EQ(prepared[0].frameCount, 120);
    std::string error;
    auto probed = Engine::FfmpegProbe().Probe(Clip("vfr.mp4").fullPath(), error);
    ASSERT_TRUE(probed) << error;
    EXPECT_EQ(probed->frameCount, 120);
    for (std::int64_t target : {39, 40, 70, 119, 5}) {
        SCOPED_TRACE(target);
        video.Seek(target);
        Tick(0);
        // Frame 40 is due at 55/30 s and still has number 40, not 55.
        ASSERT_EQ(video.frame(), target);
        EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(target, "vfr.yuv"));
    }
    // Played on from frame 38 at 38/30 s, the gap holds frame 39 until frame 40 is due at 55/30 s.
    video.Seek(38);
    video.SetPlaying(true);
    Tick(0);
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(video.frame(), 39);
    // The clock is now at 58/30 s. From frame 40 on, frame n is due at (n + 15)/30 s, which makes
    // it 43.
    for (int i = 0; i < 10; ++i) Tick();
    EXPECT_EQ(video.frame(), 43);
}

TEST_F(FfmpegVideoTest, PicturesTellTheirRotationAndSampleAspectAsTheProbeDoes) {
    struct Case {
        const char* path;
        int rotation;
        double sampleAspect;
    };
    // The ffmpeg tool shows "turned.mp4" turned a quarter counterclockwise.
    for (const auto& c : {Case{"clip.mp4", 0, 1}, Case{"turned.mp4", 270, 1}, Case{"anamorphic.mp4", 0, 4.0 / 3}}) {
        SCOPED_TRACE(c.path);
        prepared.clear();
        Prepare(c.path);
        video.SetPlaying(true);
        Tick();
        ASSERT_NE(video.picture(), nullptr);
        // A quarter turn counterclockwise reads as 270, so the angle counts clockwise.
        EXPECT_EQ(video.picture()->rotation, c.rotation);
        EXPECT_FLOAT_EQ(video.picture()->sampleAspect, static_cast<float>(c.sampleAspect));
        std::string error;
        auto info = Engine::FfmpegProbe().Probe(Clip(c.path).fullPath(), error);
        ASSERT_TRUE(info) << error;
        EXPECT_EQ(info->rotation, c.rotation);
        EXPECT_DOUBLE_EQ(info->sampleAspect, c.sampleAspect);
        video.Close();
    }
}

TEST_F(FfmpegVideoTest, PlaysFrameByFrameAndTellsTheEndOnce) {
    Prepare("clip.mp4");
    video.Seek(100);
    video.SetPlaying(true);
    Tick(0);
    ASSERT_EQ(video.frame(), 100);
    for (std::int64_t expected = 101; expected <= 119; ++expected) {
        // Checked before each tick, up to the one that presents frame 119. With the check after
        // the loop, this pins the end to that very tick.
        EXPECT_EQ(ends, 0) << expected;
        Tick();
        EXPECT_EQ(video.frame(), expected);
    }
    EXPECT_EQ(ends, 1);
    // Ticking on past the end must neither report it again nor take the last picture away.
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(video.frame(), 119);
    EXPECT_TRUE(Bytes(*video.picture()) == ReferencePicture(119));
}

TEST_F(FfmpegVideoTest, SpeedScalesTheFramesPresentedPerSecond) {
    for (double speed : {1.0, 2.0, 0.5}) {
        SCOPED_TRACE(speed);
        prepared.clear();
        Prepare("clip.mp4");
        video.SetSpeed(speed);
        video.SetPlaying(true);
        Tick(0);
        for (int i = 0; i < 40; ++i) Tick();
        // Forty ticks make 40, 80 and 20 frames. Even the fastest case stops short of frame 119,
        // so no end is reported.
        EXPECT_EQ(video.frame(), std::llround(40 * speed));
        EXPECT_NEAR(video.picture()->time, 40 * speed / 30, 1e-9);
        video.Close();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(FfmpegVideoTest, UnreadableClipsAnswerWithAnErrorThatNamesTheFile) {
    struct Case {
        std::string path;
        std::string reason;
    };
    // The clip is loaded while its file exists and the file is removed afterwards, so it is the
    // backend's Open that meets the missing file.
    const auto& gone = Clip("gone.mp4");
    fs::remove(gone.fullPath());
    for (const auto& c :
         {Case{"gone.mp4", "Can't open"}, Case{"noise.mp4", "Can't open"}, Case{"garbage.mp4", "No decodable video frame"}}) {
        SCOPED_TRACE(c.path);
        errors.clear();
        video.Open(Clip(c.path), 0);
        video.SetPlaying(true);
        // Further ticks must not repeat the error, hence exactly one after three.
        for (int i = 0; i < 3; ++i) Tick();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(Clip(c.path).fullPath()), std::string::npos) << errors[0];
        EXPECT_EQ(video.frame(), -1);
    }
    EXPECT_TRUE(prepared.empty());
    EXPECT_EQ(ends, 0);
}

TEST_F(FfmpegVideoTest, PreloadedClipAnswersOnTheNextAdvanceWithItsStartFrame) {
    const auto& next = Clip("wide.mkv");
    Prepare("clip.mp4");
    video.Preload({{&next, 20}});
    ASSERT_TRUE(WaitFor([&] { return video.preloaded(next); }));

    // Seek and SetPlaying run inside the prepared callback, so Advance has to work when it is
    // re-entered this way.
    onPrepared = [&] {
        video.Seek(20);
        video.SetPlaying(true);
    };
    video.Open(next, 20);
    // There is no wait for the decoder: this single call must both deliver prepared and present
    // frame 20, without letting its own duration carry playback past it.
    video.Advance(kFrame);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[1].frameCount, 50);
    EXPECT_EQ(video.frame(), 20);
    EXPECT_NEAR(video.picture()->time, 20.0 / 25, 1e-9);
}

TEST_F(FfmpegVideoTest, SoundTrackFollowsThePictureOnTheVoice) {
    const int voice = world.audio().CreateVoice();
    video.SetAudioVoice(voice);
    Prepare("clip.mp4");
    video.SetPlaying(true);
    Tick(0);
    // Thirty ticks are one second. The expected queue includes that second, as the voice here
    // doesn't use up what it is given: 1.2 * 48000 = 57600 frames. The tolerance is 1024 * 48000 /
    // 44100, rounded up.
    for (int i = 0; i < 30; ++i) Tick();
    // One second played and 0.2 s queued ahead, give or take one AAC frame (1024 samples at 44.1 kHz).
    EXPECT_NEAR(static_cast<double>(world.audio().voiceState(voice).queuedFrames), 1.2 * 48000, 1115);
    video.Seek(90);
    // Sound queued for the old position would otherwise be heard with the new picture.
    EXPECT_EQ(world.audio().voiceState(voice).queuedFrames, 0u);
}

TEST_F(FfmpegVideoTest, ClosingWhileDecodingDropsThatClipsAnswers) {
    video.Open(Clip("clip.mp4"), 0);
    // Closed before an Advance could deliver anything, so whatever the thread finds out about this
    // clip must be dropped.
    video.Close();
    video.Open(Clip("clip.mp4"), 0);
    // The decoding thread now waits on a full queue.
    ASSERT_TRUE(WaitFor([&] { return video.caughtUp(); }));
    // Closing has to release the thread from its full queue, or it would wait forever.
    video.Close();
    EXPECT_TRUE(prepared.empty());
    // Prepare wants exactly one record, so a late answer from either closed clip would fail here.
    Prepare("wide.mkv");
    EXPECT_EQ(prepared[0].frameCount, 50);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
