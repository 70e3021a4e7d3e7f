#pragma once
// The background music of a scene, played through one authored audio source at the user's
// music volume. Stop fades out linearly on real time, so a paused game still fades.

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/audio_source.h"

namespace Vorn {

class Music : public Engine::Component {
public:
    // Carries the clip; its looping and routing are authored on it.
    Engine::AudioSource* _source = nullptr;

    void SetVolume(float volume);
    // Starts at the settings' music volume, unless already playing (fading counts) or that volume is 0.
    void Play();
    // Stops at once, or fades out over `fadeDuration` seconds when it is positive.
    void Stop(float fadeDuration);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;

private:
    static Engine::Routine FadeOutVolume(Engine::AudioSource* source, float duration);

    Engine::RoutineHandle _volumeRoutine;
};

}  // namespace Vorn
