#pragma once
// The mixer behind SdlAudio: voices that play a decoded clip (looping or not) at a volume and a
// pitch, one-shot sounds mixed over them, and a queue of streamed samples per voice. Pitch
// resamples by stepping through the sound faster or slower. Output is interleaved float stereo
// at 48 kHz. Not thread-safe: its owner locks around it.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/ffmpeg/decoded_sound.h"

namespace Engine {

class AudioMixer {
public:
    static constexpr int kRate = 48000;
    // A stream's queue keeps at most this many frames; older ones are dropped.
    static constexpr std::size_t kMaxQueuedFrames = 2 * kRate;

    int CreateVoice();
    void DestroyVoice(int voice) { _voices.erase(voice); }
    void SetVolume(int voice, float volume);
    void SetPitch(int voice, float pitch);
    void Play(int voice, std::shared_ptr<const DecodedSound> sound, bool loop);
    void Stop(int voice);
    bool IsPlaying(int voice) const;
    void PlayOneShot(int voice, std::shared_ptr<const DecodedSound> sound, float volumeScale);
    void QueueSamples(int voice, const float* samples, std::size_t frames, int channels, int sampleRate);
    void ClearQueue(int voice);
    std::size_t queuedFrames(int voice) const;

    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float volume) { _listenerVolume = volume; }
    bool paused() const { return _paused; }
    // While paused the output is silent and nothing moves on.
    void SetPaused(bool paused) { _paused = paused; }

    // Writes `frames` frames of the mix to `out`.
    void Mix(float* out, std::size_t frames);

private:
    struct Playback {
        std::shared_ptr<const DecodedSound> sound;
        double position = 0;  // in frames of the sound
        bool loop = false;
        float scale = 1;
    };
    struct Voice {
        float volume = 1;
        float pitch = 1;
        std::optional<Playback> clip;
        std::vector<Playback> oneShots;
        std::deque<float> stream;  // stereo
        double streamPosition = 0;  // fraction of the frame at the front
        int streamRate = kRate;
    };

    Voice* Find(int voice);
    const Voice* Find(int voice) const;
    // Adds the playback to `out` at `gain`; false once it has finished.
    static bool MixPlayback(Playback& playback, double step, float gain, float* out, std::size_t frames);
    static void MixStream(Voice& voice, float gain, float* out, std::size_t frames);

    std::map<int, Voice> _voices;
    int _next = 1;
    float _listenerVolume = 1;
    bool _paused = false;
};

}  // namespace Engine
