#pragma once
// Sound sources that play clips and one-shot sounds with a volume and a pitch on a voice of the
// world's audio device, and the listener's global volume and pause.

#include "engine/media_assets.h"
#include "engine/scene.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return _volume; }
    void SetVolume(float volume);
    float pitch() const { return _pitch; }
    void SetPitch(float pitch);
    void Play();
    void Stop();
    bool isPlaying() const;
    void PlayOneShot(const AudioClip& sound, float volumeScale = 1);
    // The voice this source mixes on, for streams that feed it.
    int voice() const { return _voice; }

    void Fields(FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    float _volume = 1;
    float _pitch = 1;
    int _voice = 0;
};

// The one listener of the application.
class AudioListener {
public:
    static float volume();
    static void SetVolume(float volume);
    static bool pause();
    static void SetPause(bool paused);
};

}  // namespace Engine
