#pragma once
// The sound device: voices that play clips and streams with a volume and a pitch, and the
// listener's global volume and pause.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/media_assets.h"

namespace Engine {

// The mixer behind every source. Voices are numbered from 1. Implementations: a recording
// one for tests, and SDL's audio device (silent when the machine has none).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int CreateVoice() = 0;
    virtual void DestroyVoice(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    // 1 is the sound as recorded; 2 an octave up and twice as fast.
    virtual void SetPitch(int voice, float pitch) = 0;
    // Plays the clip from its start on the voice, replacing what it played.
    virtual void Play(int voice, const AudioClip& clip, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    // Mixes the clip once over whatever the voice plays, at the voice's volume times `volumeScale`.
    virtual void PlayOneShot(int voice, const AudioClip& clip, float volumeScale) = 0;
    // Interleaved float samples fed by a stream (a video's sound track) to the voice.
    virtual void QueueSamples(int voice, const float* samples, std::size_t frames, int channels, int sampleRate) = 0;
    // Drops samples queued on the voice, after a seek.
    virtual void ClearQueue(int voice) = 0;
    virtual float listenerVolume() const = 0;
    virtual void SetListenerVolume(float volume) = 0;
    virtual bool listenerPaused() const = 0;
    virtual void SetListenerPause(bool paused) = 0;
};

}  // namespace Engine
