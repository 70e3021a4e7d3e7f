#include "framework/core/music.h"

#include <algorithm>

#include "engine/time.h"
#include "framework/core/configurator.h"
#include "framework/core/settings.h"

namespace Vorn {

namespace {

// Without a configurator's settings (a scene tried on its own) the music plays at the default volume.
float MusicVolume() {
    if (Configurator::Instance && Configurator::Instance->Settings) return Configurator::Instance->Settings->MusicVolume;
    return Settings().MusicVolume;
}

}  // namespace

void Music::Fields(Engine::FieldVisitor& v) { v("_source", _source); }

void Music::Start() { SetVolume(MusicVolume()); }

void Music::SetVolume(float volume) {
    if (_source) _source->SetVolume(volume);
}

void Music::Play() {
    if (!_source || _source->isPlaying()) return;
    float volume = MusicVolume();
    if (volume == 0) return;
    _source->SetVolume(volume);
    _source->Play();
}

void Music::Stop(float fadeDuration) {
    if (!_source || !_source->isPlaying()) return;
    _volumeRoutine.Stop();
    if (fadeDuration > 0) _volumeRoutine = StartRoutine(FadeOutVolume(_source, fadeDuration));
    else _source->Stop();
}

Engine::Routine Music::FadeOutVolume(Engine::AudioSource* source, float duration) {
    float startVolume = source->volume();
    // Summed in double precision so that a second of frames adds up to a second.
    double time = 0;
    while (time < duration) {
        time += Engine::Time::unscaledDeltaTime();
        source->SetVolume(startVolume * (1 - static_cast<float>(std::clamp(time / duration, 0.0, 1.0))));
        co_await Engine::NextFrame{};
    }
    source->Stop();
}

}  // namespace Vorn
