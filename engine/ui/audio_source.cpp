/*
 * Forwards a source's settings and playback calls to its own voice on the world's audio device.
 * Awake creates the voice and OnDestroy gives it back; a _voice of 0 means there is none, and the
 * calls then do not reach the device. Volume and pitch are also kept in the component, so they can
 * be set before the voice exists. The listener functions act on the current world's device and
 * need no source.
 */
#include "engine/ui/audio_source.h"

#include "engine/world.h"
#include "platform/audio.h"

namespace Engine {

void AudioSource::Fields(FieldVisitor& v) {
    v("clip", clip);
    v("loop", loop);
    v("playOnAwake", playOnAwake);
    v("volume", _volume);
    v("pitch", _pitch);
}

void AudioSource::Awake() {
    auto& audio = gameObject()->world().audio();
    _voice = audio.CreateVoice();
    // Values set before Awake had no voice to go to, so they are passed on here, ahead of a
    // possible Play.
    audio.SetVolume(_voice, _volume);
    audio.SetPitch(_voice, _pitch);
    if (playOnAwake) Play();
}

void AudioSource::OnDestroy() {
    if (_voice) gameObject()->world().audio().DestroyVoice(_voice);
    _voice = 0;
}

void AudioSource::SetVolume(float volume) {
    // Held to 0..1: 1.5 becomes 1 and -0.2 becomes 0. Pitch has no such limit.
    _volume = volume < 0 ? 0 : volume > 1 ? 1 : volume;
    if (_voice) gameObject()->world().audio().SetVolume(_voice, _volume);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = pitch;
    if (_voice) gameObject()->world().audio().SetPitch(_voice, _pitch);
}

void AudioSource::Play() {
    if (_voice && clip) gameObject()->world().audio().Play(_voice, *clip, loop);
}

void AudioSource::Stop() {
    if (_voice) gameObject()->world().audio().Stop(_voice);
}

bool AudioSource::isPlaying() const { return _voice && gameObject()->world().audio().IsPlaying(_voice); }

void AudioSource::PlayOneShot(const AudioClip& sound, float volumeScale) {
    if (_voice) gameObject()->world().audio().PlayOneShot(_voice, sound, volumeScale);
}

float AudioListener::volume() { return World::Current().audio().listenerVolume(); }

void AudioListener::SetVolume(float volume) { World::Current().audio().SetListenerVolume(volume); }

bool AudioListener::pause() { return World::Current().audio().listenerPaused(); }

void AudioListener::SetPause(bool paused) { World::Current().audio().SetListenerPause(paused); }

}  // namespace Engine
