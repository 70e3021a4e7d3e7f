#pragma once
// The desktop audio backend: SDL's audio device at 48 kHz, float stereo, fed by an AudioMixer
// from SDL's audio thread. Clips are decoded whole with FFmpeg on first use and kept by path.
//
// Every call comes from the main thread (the video backend queues its sound track from its
// Advance); the mutex only guards the mixer against SDL's thread. Without an audio device the
// backend keeps the same state and plays nothing: clips then never finish on their own.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio.h"
#include "platform/desktop/sdl/audio_mixer.h"

namespace Engine {

class SdlAudio : public AudioBackend {
public:
    enum class Output { Device, None };

    // Output::Device opens the default device, or logs one warning and plays nothing when there is none.
    explicit SdlAudio(Output output = Output::Device);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const { return _device != 0; }

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void Play(int voice, const AudioClip& clip, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void PlayOneShot(int voice, const AudioClip& clip, float volumeScale) override;
    void QueueSamples(int voice, const float* samples, std::size_t frames, int channels, int sampleRate) override;
    void ClearQueue(int voice) override;
    float listenerVolume() const override;
    void SetListenerVolume(float volume) override;
    bool listenerPaused() const override;
    void SetListenerPause(bool paused) override;

private:
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    // The decoded clip; none, with one error in the log, when its file doesn't decode.
    std::shared_ptr<const DecodedSound> Sound(const AudioClip& clip);

    mutable std::mutex _mutex;
    AudioMixer _mixer;
    std::map<std::string, std::shared_ptr<const DecodedSound>> _sounds;
    std::uint32_t _device = 0;
};

}  // namespace Engine
