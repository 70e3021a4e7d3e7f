/*
 * Keeps voices as map entries and logs play, stop and one-shot requests as text. No time passes
 * here, so a voice counts as playing until Stop or DestroyVoice, even when its clip does not loop.
 */
#include "platform/sim/sim_audio.h"

#include <sstream>

namespace Engine {

int SimAudio::CreateVoice() {
    int voice = _next++;
    _voices[voice] = {};
    return voice;
}

void SimAudio::DestroyVoice(int voice) { _voices.erase(voice); }

void SimAudio::Play(int voice, const AudioClip& clip, bool loop) {
    auto& v = _voices[voice];
    v.clip = &clip;
    v.loop = loop;
    v.playing = true;
    calls.push_back("play " + std::to_string(voice) + " " + clip.name() + (loop ? " loop" : ""));
}

void SimAudio::Stop(int voice) {
    _voices[voice].playing = false;
    calls.push_back("stop " + std::to_string(voice));
}

bool SimAudio::IsPlaying(int voice) const {
    auto it = _voices.find(voice);
    return it != _voices.end() && it->second.playing;
}

void SimAudio::PlayOneShot(int voice, const AudioClip& clip, float volumeScale) {
    std::ostringstream line;
    // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
    line << "oneshot " << voice << " " << clip.name() << " " << volumeScale;
    calls.push_back(line.str());
}

}  // namespace Engine
