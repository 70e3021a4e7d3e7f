/*
 * Drives AudioMixer directly, without a sound device, and compares the interleaved stereo floats
 * it produces with exact expected values. Sounds are ramps whose sample value equals the frame
 * number, so an output value shows which source position was read and how it was scaled. Each Mix
 * call moves playback on, so the order of Mix, Play, Stop and pause calls matters within a test.
 */
#include "platform/desktop/sdl/audio_mixer.h"

#include <gtest/gtest.h>

namespace {

using Engine::AudioMixer;
using Engine::DecodedSound;

// A stereo sound whose left channel counts frames and whose right is its negative.
std::shared_ptr<const DecodedSound> Ramp(std::size_t frames) {
    auto sound = std::make_shared<DecodedSound>();
    for (std::size_t i = 0; i < frames; ++i) {
        sound->samples.push_back(static_cast<float>(i));
        sound->samples.push_back(-static_cast<float>(i));
    }
    return sound;
}

std::vector<float> Left(AudioMixer& mixer, std::size_t frames) {
    // Two floats per frame: the left sample of frame i is at 2 * i and the right at 2 * i + 1.
    std::vector<float> out(2 * frames);
    mixer.Mix(out.data(), frames);
    std::vector<float> left;
    for (std::size_t i = 0; i < frames; ++i) left.push_back(out[2 * i]);
    return left;
}

TEST(AudioMixerTest, ClipPlaysAtItsPitchWithVolumesAndStopsAtItsEnd) {
    struct Case {
        float pitch;
        float volume;
        float listener;
        std::vector<float> left;
    };
    // Pitch 2 at volume 0.5 reads frames 0 and 2, giving 0 and 1, then silence. Pitch 0.5 reads 0,
    // 0.5, 1 and so on, halved by the listener volume.
    for (const auto& c : {Case{1, 1, 1, {0, 1, 2, 3, 0, 0}}, Case{2, 0.5f, 1, {0, 1, 0, 0, 0, 0}},
                          Case{0.5f, 1, 0.5f, {0, 0.25f, 0.5f, 0.75f, 1, 1.25f}}}) {
        SCOPED_TRACE(c.pitch);
        AudioMixer mixer;
        int voice = mixer.CreateVoice();
        mixer.SetPitch(voice, c.pitch);
        mixer.SetVolume(voice, c.volume);
        mixer.SetListenerVolume(c.listener);
        mixer.Play(voice, Ramp(4), false);
        EXPECT_EQ(Left(mixer, 6), c.left);
        // At pitch 0.5 six output frames use only three of the four source frames, so that voice
        // alone is still playing.
        EXPECT_EQ(mixer.IsPlaying(voice), c.pitch < 1);
    }
}

TEST(AudioMixerTest, LoopingClipWrapsAndRightChannelFollows) {
    AudioMixer mixer;
    int voice = mixer.CreateVoice();
    mixer.Play(voice, Ramp(3), true);
    std::vector<float> out(2 * 7);
    mixer.Mix(out.data(), 7);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 1, -1, 2, -2, 0, 0, 1, -1, 2, -2, 0, 0}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_EQ(Left(mixer, 2), (std::vector<float>{0, 0}));
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixerTest, OneShotsMixOverTheClipAtTheirScale) {
    AudioMixer mixer;
    int voice = mixer.CreateVoice();
    mixer.SetVolume(voice, 0.5f);
    mixer.Play(voice, Ramp(4), true);
    mixer.PlayOneShot(voice, Ramp(2), 2);
    // The voice volume also scales the one-shot: frame 1 is 1 * 0.5 from the clip plus 1 * 2 * 0.5
    // from the one-shot, which makes 1.5.
    EXPECT_EQ(Left(mixer, 4), (std::vector<float>{0, 1.5f, 1, 1.5f}));
    EXPECT_TRUE(mixer.IsPlaying(voice));
}

TEST(AudioMixerTest, StreamedSamplesPlayAtTheirRateAndClear) {
    AudioMixer mixer;
    int voice = mixer.CreateVoice();
    // Mono at 24 kHz: each sample lasts two output frames, interpolated, on both channels.
    const float mono[] = {0, 2, 4};
    mixer.QueueSamples(voice, mono, 3, 1, 24000);
    EXPECT_EQ(mixer.queuedFrames(voice), 3u);
    std::vector<float> out(2 * 4);
    mixer.Mix(out.data(), 4);
    EXPECT_EQ(out, (std::vector<float>{0, 0, 1, 1, 2, 2, 3, 3}));
    // Four output frames at half rate use up two of the three queued samples.
    EXPECT_EQ(mixer.queuedFrames(voice), 1u);
    mixer.ClearQueue(voice);
    EXPECT_EQ(mixer.queuedFrames(voice), 0u);

    std::vector<float> second(2 * AudioMixer::kRate, 0.25f);
    // Three seconds are queued in all, and the queue length stops at its cap.
    for (int i = 0; i < 3; ++i) mixer.QueueSamples(voice, second.data(), AudioMixer::kRate, 2, AudioMixer::kRate);
    EXPECT_EQ(mixer.queuedFrames(voice), AudioMixer::kMaxQueuedFrames);
}

TEST(AudioMixerTest, PauseSilencesWithoutMovingOn) {
    AudioMixer mixer;
    int voice = mixer.CreateVoice();
    mixer.Play(voice, Ramp(4), false);
    mixer.SetPaused(true);
    EXPECT_EQ(Left(mixer, 3), (std::vector<float>{0, 0, 0}));
    mixer.SetPaused(false);
    EXPECT_EQ(Left(mixer, 3), (std::vector<float>{0, 1, 2}));
}

}  // namespace
