/*
 * Tests SdlAudio and the audio file decoder with short sine files that the ffmpeg command line
 * generates once for the suite. Voices are checked without a device, where only their state can be
 * seen, and through SDL's disk driver, where the mixed stream is read back from a file and its
 * peak measured. Clips are loaded through the test world's assets, whose resource folder is the
 * one holding the generated files.
 */
#include "platform/desktop/sdl/sdl_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/desktop/ffmpeg/audio_file_decoder.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

// True only if the command exits with status 0. Its output is discarded, so a missing ffmpeg shows
// up just as a failed assertion.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class SdlAudioTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sounds = std::make_unique<Testing::TempFolder>();
        const std::string dir = sounds->str() + "/";
        const std::string ffmpeg = "ffmpeg -v error -y -f lavfi -i sine=frequency=440:sample_rate=";
        // The sine source is mono, so -ac 2 spreads it over both channels, which lowers its level
        // by 3 dB in this file too.
        ASSERT_TRUE(Shell(ffmpeg + "48000:duration=0.5 -ac 2 " + dir + "stereo48k.wav"));
        ASSERT_TRUE(Shell(ffmpeg + "24000:duration=1 -ac 1 " + dir + "mono24k.wav"));
        sounds->Write("broken.wav", "RIFF, but nothing after it");
    }
    static void TearDownTestSuite() { sounds.reset(); }

    const Engine::AudioClip& Clip(const std::string& path) {
        auto* clip = world.world().assets().Load<Engine::AudioClip>(path);
        EXPECT_NE(clip, nullptr) << path;
        return *clip;
    }

    static inline std::unique_ptr<Testing::TempFolder> sounds;
    // Built anew for each test from the shared folder, which SetUpTestSuite has already created by
    // then.
    Testing::TestWorld world{{.resources = sounds->str()}};
};

TEST_F(SdlAudioTest, WithoutADeviceStateIsKept) {
    Engine::SdlAudio audio(Engine::SdlAudio::Output::None);
    EXPECT_FALSE(audio.hasDevice());
    int music = audio.CreateVoice();
    int effects = audio.CreateVoice();
    EXPECT_NE(music, effects);
    audio.SetVolume(music, 0.5f);
    audio.SetPitch(music, 2);
    audio.Play(music, Clip("stereo48k.wav"), true);
    audio.PlayOneShot(effects, Clip("mono24k.wav"), 0.5f);
    EXPECT_TRUE(audio.IsPlaying(music));
    // A one-shot does not make its voice count as playing; only a clip started with Play does.
    EXPECT_FALSE(audio.IsPlaying(effects));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));

    const float samples[] = {0.1f, 0.2f};
    audio.QueueSamples(effects, samples, 1, 2, 48000);
    audio.ClearQueue(effects);
    audio.SetListenerVolume(0.25f);
    audio.SetListenerPause(true);
    EXPECT_EQ(audio.listenerVolume(), 0.25f);
    EXPECT_TRUE(audio.listenerPaused());
    audio.Play(effects, Clip("stereo48k.wav"), false);
    audio.DestroyVoice(effects);
    EXPECT_FALSE(audio.IsPlaying(effects));
}

// SDL's disk driver stands in for a sound card: it writes the device's stream to a file, in real time.
TEST_F(SdlAudioTest, ThroughADeviceTheClipIsMixedAndFinishes) {
    const std::string output = sounds->str() + "/device.raw";
    // SDL reads these variables when audio is opened, so they are set before the constructor runs
    // and removed right after it, which keeps the disk driver out of later tests.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        Engine::SdlAudio audio;
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        ASSERT_TRUE(audio.hasDevice());
        int voice = audio.CreateVoice();
        audio.SetVolume(voice, 0.5f);
        audio.Play(voice, Clip("stereo48k.wav"), false);
        // The half-second clip plays in real time. The deadline turns a voice that never finishes
        // into a failed expectation instead of a hang.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (audio.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(audio.IsPlaying(voice));
    }
    // The SdlAudio was destroyed at the end of the block above, before its output is read.
    std::ifstream in(output, std::ios::binary);
    std::vector<float> mixed;
    for (float sample; in.read(reinterpret_cast<char*>(&sample), sizeof sample);) mixed.push_back(sample);
    // Half a second at 48 kHz is 24000 frames of two floats each.
    ASSERT_GE(mixed.size(), 2u * 24000);
    float peak = 0;
    for (float sample : mixed) peak = std::max(peak, std::abs(sample));
    // Voice volume 0.5 times the decoded peak of about 0.0884 gives about 0.0442.
    EXPECT_NEAR(peak, 0.5 * 0.125 / std::sqrt(2.0), 0.002);
}

TEST_F(SdlAudioTest, ClipThatDoesNotDecodeIsNotPlayedAndLoggedOnce) {
    Engine::SdlAudio audio(Engine::SdlAudio::Output::None);
    int voice = audio.CreateVoice();
    audio.Play(voice, Clip("broken.wav"), false);
    audio.Play(voice, Clip("broken.wav"), false);
    EXPECT_FALSE(audio.IsPlaying(voice));
    // Two Play calls on the broken clip leave a single log line naming its path.
    EXPECT_EQ(world.log().Matching(Clip("broken.wav").fullPath()).size(), 1u);
}

TEST_F(SdlAudioTest, FilesDecodeToStereoAt48kHz) {
    struct Case {
        std::string file;
        std::size_t frames;
    };
    // Half a second at 48 kHz is 24000 frames; one second at 24 kHz is resampled to 48000.
    for (const auto& c : {Case{"stereo48k.wav", 24000}, Case{"mono24k.wav", 48000}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto sound = Engine::DecodeAudioFile(sounds->str() + "/" + c.file, error);
        ASSERT_NE(sound, nullptr) << error;
        EXPECT_EQ(sound->frames(), c.frames);
        // lavfi's sine has an amplitude of 1/8; mono reaches both channels at -3 dB.
        float peak = 0;
        for (std::size_t i = 0; i < sound->frames(); ++i) {
            EXPECT_EQ(sound->samples[2 * i], sound->samples[2 * i + 1]);
            peak = std::max(peak, sound->samples[2 * i]);
        }
        EXPECT_NEAR(peak, 0.125 / std::sqrt(2.0), 0.002);
    }
    std::string error;
    EXPECT_EQ(Engine::DecodeAudioFile(sounds->str() + "/broken.wav", error), nullptr);
    EXPECT_NE(error.find("broken.wav"), std::string::npos) << error;
}

}  // namespace
