/*
 * Plays clips and queued samples through one AudioMixer, which SDL's audio thread pulls from
 * through Fill. Calls from the game change the mixer under the same mutex that Fill holds while
 * mixing. Clips first pass through Sound, which finds them in its cache or decodes them. When no
 * device opens, Fill never runs, but the calls still reach the mixer.
 */
#include "platform/desktop/sdl/sdl_audio.h"

#include <SDL.h>

#include "engine/log.h"
#include "platform/desktop/ffmpeg/audio_file_decoder.h"

namespace Engine {

SdlAudio::SdlAudio(Output output) {
    if (output == Output::None) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        PlatformLog::Warning(std::string("No audio device, sound is off: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = AudioMixer::kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No format change is allowed (the last 0), so SDL converts if needed and Fill can rely on
    // stereo floats at the mixer's rate.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (_device == 0) {
        PlatformLog::Warning(std::string("No audio device, sound is off: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // A device opens paused; Fill is called from here on.
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudio::~SdlAudio() {
    // A zero device means the audio subsystem was never started or was already given back by the
    // constructor.
    if (_device == 0) return;
    // Closing ends the callbacks before the mutex and mixer they use are destroyed.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Fill(void* self, std::uint8_t* stream, int bytes) {
    auto& audio = *static_cast<SdlAudio*>(self);
    std::lock_guard lock(audio._mutex);
    // A frame is two floats, 8 bytes, so a buffer of 8192 bytes asks for 1024 frames.
    audio._mixer.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

std::shared_ptr<const DecodedSound> SdlAudio::Sound(const AudioClip& clip) {
    auto it = _sounds.find(clip.fullPath());
    if (it != _sounds.end()) return it->second;
    std::string error;
    auto sound = DecodeAudioFile(clip.fullPath(), error);
    if (!sound) PlatformLog::Error(error);
    // A failed decode is kept as null too, so a bad file is tried and logged once.
    _sounds.emplace(clip.fullPath(), sound);
    return sound;
}

int SdlAudio::CreateVoice() {
    std::lock_guard lock(_mutex);
    return _mixer.CreateVoice();
}

void SdlAudio::DestroyVoice(int voice) {
    std::lock_guard lock(_mutex);
    _mixer.DestroyVoice(voice);
}

void SdlAudio::SetVolume(int voice, float volume) {
    std::lock_guard lock(_mutex);
    _mixer.SetVolume(voice, volume);
}

void SdlAudio::SetPitch(int voice, float pitch) {
    std::lock_guard lock(_mutex);
    _mixer.SetPitch(voice, pitch);
}

void SdlAudio::Play(int voice, const AudioClip& clip, bool loop) {
    // Decoding happens before locking, so a slow file doesn't hold up Fill. A clip that fails to
    // decode stops the voice.
    auto sound = Sound(clip);
    std::lock_guard lock(_mutex);
    if (sound) _mixer.Play(voice, std::move(sound), loop);
    else _mixer.Stop(voice);
}

void SdlAudio::Stop(int voice) {
    std::lock_guard lock(_mutex);
    _mixer.Stop(voice);
}

bool SdlAudio::IsPlaying(int voice) const {
    std::lock_guard lock(_mutex);
    return _mixer.IsPlaying(voice);
}

void SdlAudio::PlayOneShot(int voice, const AudioClip& clip, float volumeScale) {
    auto sound = Sound(clip);
    // Unlike in Play, a failed clip leaves the voice as it is.
    if (!sound) return;
    std::lock_guard lock(_mutex);
    _mixer.PlayOneShot(voice, std::move(sound), volumeScale);
}

void SdlAudio::QueueSamples(int voice, const float* samples, std::size_t frames, int channels, int sampleRate) {
    std::lock_guard lock(_mutex);
    _mixer.QueueSamples(voice, samples, frames, channels, sampleRate);
}

void SdlAudio::ClearQueue(int voice) {
    std::lock_guard lock(_mutex);
    _mixer.ClearQueue(voice);
}

float SdlAudio::listenerVolume() const {
    std::lock_guard lock(_mutex);
    return _mixer.listenerVolume();
}

void SdlAudio::SetListenerVolume(float volume) {
    std::lock_guard lock(_mutex);
    _mixer.SetListenerVolume(volume);
}

bool SdlAudio::listenerPaused() const {
    std::lock_guard lock(_mutex);
    return _mixer.paused();
}

void SdlAudio::SetListenerPause(bool paused) {
    std::lock_guard lock(_mutex);
    _mixer.SetPaused(paused);
}

}  // namespace Engine
