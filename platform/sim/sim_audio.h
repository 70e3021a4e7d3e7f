/*
 * Pairs a log of requests with per-voice state that a test reads through voiceState. Volume,
 * pitch, queue and listener changes alter state without a log line, Play and Stop do both, and
 * PlayOneShot leaves only a line.
 */
#pragma once
// An audio backend that mixes nothing and writes down what it was asked to do.

#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace Engine {

class SimAudio : public AudioBackend {
public:
    struct Voice {
        float volume = 1;
        float pitch = 1;
        // Not owned, and kept after Stop, so it points to the last clip played.
        const AudioClip* clip = nullptr;
        bool loop = false;
        bool playing = false;
        // Total since the last ClearQueue, as nothing consumes it: queuing 512 and then 256 gives
        // 768.
        std::size_t queuedFrames = 0;
    };

    // Every request as one line, for example "oneshot 2 chime 0.5".
    std::vector<std::string> calls;

    // Throws std::out_of_range for a voice that has no entry, for example a destroyed one.
    const Voice& voiceState(int voice) const { return _voices.at(voice); }

    int CreateVoice() override;
    void DestroyVoice(int voice) override;
    void SetVolume(int voice, float volume) override { _voices[voice].volume = volume; }
    void SetPitch(int voice, float pitch) override { _voices[voice].pitch = pitch; }
    void Play(int voice, const AudioClip& clip, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void PlayOneShot(int voice, const AudioClip& clip, float volumeScale) override;
    void QueueSamples(int voice, const float*, std::size_t frames, int, int) override { _voices[voice].queuedFrames += frames; }
    void ClearQueue(int voice) override { _voices[voice].queuedFrames = 0; }
    float listenerVolume() const override { return _listenerVolume; }
    void SetListenerVolume(float volume) override { _listenerVolume = volume; }
    bool listenerPaused() const override { return _listenerPaused; }
    void SetListenerPause(bool paused) override { _listenerPaused = paused; }

private:
    std::map<int, Voice> _voices;
    // Starts at 1 because 0 means no voice to the video backend; numbers are not reused.
    int _next = 1;
    float _listenerVolume = 1;
    bool _listenerPaused = false;
};

}  // namespace Engine
