/*
 * Sums voices into one stereo buffer. Callers change a voice by its id, and Mix then adds that
 * voice's clip, one-shots and stream in turn, moving each on by the frames it wrote. Finished
 * sounds are removed during Mix, so IsPlaying turns false only after a Mix has reached the end. An
 * id that isn't found makes a call do nothing.
 */
#include "platform/desktop/sdl/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

int AudioMixer::CreateVoice() {
    // Ids count up from 1 and aren't reused, so the id of a destroyed voice can't reach a newer
    // one.
    int voice = _next++;
    _voices[voice] = {};
    return voice;
}

AudioMixer::Voice* AudioMixer::Find(int voice) {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

const AudioMixer::Voice* AudioMixer::Find(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

void AudioMixer::SetVolume(int voice, float volume) {
    if (auto* v = Find(voice)) v->volume = volume;
}

void AudioMixer::SetPitch(int voice, float pitch) {
    // A negative pitch becomes 0, which holds the sound in place; the mixing code can't step
    // backwards.
    if (auto* v = Find(voice)) v->pitch = std::max(pitch, 0.0f);
}

void AudioMixer::Play(int voice, std::shared_ptr<const DecodedSound> sound, bool loop) {
    if (auto* v = Find(voice)) v->clip = Playback{std::move(sound), 0, loop, 1};
}

void AudioMixer::Stop(int voice) {
    if (auto* v = Find(voice)) v->clip.reset();
}

bool AudioMixer::IsPlaying(int voice) const {
    auto* v = Find(voice);
    return v && v->clip.has_value();
}

void AudioMixer::PlayOneShot(int voice, std::shared_ptr<const DecodedSound> sound, float volumeScale) {
    if (auto* v = Find(voice)) v->oneShots.push_back({std::move(sound), 0, false, volumeScale});
}

void AudioMixer::QueueSamples(int voice, const float* samples, std::size_t frames, int channels, int sampleRate) {
    auto* v = Find(voice);
    if (!v || channels <= 0 || sampleRate <= 0) return;
    // The rate applies to the voice's whole queue, including samples queued before at another
    // rate.
    v->streamRate = sampleRate;
    const auto stride = static_cast<std::size_t>(channels);
    for (std::size_t i = 0; i < frames; ++i) {
        const float* frame = samples + i * stride;
        v->stream.push_back(frame[0]);
        // Mono goes to both sides; channels past the second are left out.
        v->stream.push_back(channels > 1 ? frame[1] : frame[0]);
    }
    // The limit is 96000 frames, or 192000 floats. With 200000 floats queued, the oldest 8000 go,
    // which is 4000 whole frames, so left and right stay in step.
    const std::size_t excess = v->stream.size() / 2 > kMaxQueuedFrames ? v->stream.size() - 2 * kMaxQueuedFrames : 0;
    v->stream.erase(v->stream.begin(), v->stream.begin() + static_cast<std::ptrdiff_t>(excess));
}

void AudioMixer::ClearQueue(int voice) {
    if (auto* v = Find(voice)) {
        v->stream.clear();
        v->streamPosition = 0;
    }
}

std::size_t AudioMixer::queuedFrames(int voice) const {
    auto* v = Find(voice);
    return v ? v->stream.size() / 2 : 0;
}

// Reads between frames by linear interpolation: position 2.25 takes three quarters of frame 2 and
// one quarter of frame 3. A step of 2 passes through the sound twice as fast.
bool AudioMixer::MixPlayback(Playback& playback, double step, float gain, float* out, std::size_t frames) {
    const auto& s = playback.sound->samples;
    const std::size_t length = playback.sound->frames();
    const auto end = static_cast<double>(length);
    for (std::size_t i = 0; i < frames; ++i) {
        if (playback.position >= end) {
            if (!playback.loop || length == 0) return false;
            // The overshoot is kept so that the loop stays in time: in a sound of 100 frames,
            // 100.5 becomes 0.5.
            playback.position = std::fmod(playback.position, end);
        }
        const auto a = static_cast<std::size_t>(playback.position);
        const auto frac = static_cast<float>(playback.position - static_cast<double>(a));
        // After the last frame a loop blends into the first one, while a single play repeats the
        // last and so never reads past the end.
        const std::size_t b = a + 1 < length ? a + 1 : playback.loop ? 0 : a;
        for (std::size_t c = 0; c < 2; ++c) out[2 * i + c] += gain * (s[2 * a + c] + (s[2 * b + c] - s[2 * a + c]) * frac);
        playback.position += step;
    }
    return playback.loop || playback.position < end;
}

void AudioMixer::MixStream(Voice& voice, float gain, float* out, std::size_t frames) {
    auto& q = voice.stream;
    // Queued frames per output frame: 24000 Hz at pitch 1 gives 0.5, so each queued frame lasts
    // for two. If the queue runs dry, the rest of the buffer gets nothing from this stream.
    const double step = voice.pitch * voice.streamRate / static_cast<double>(kRate);
    for (std::size_t i = 0; i < frames && q.size() >= 2; ++i) {
        const auto frac = static_cast<float>(voice.streamPosition);
        const std::size_t b = q.size() >= 4 ? 2 : 0;
        for (std::size_t c = 0; c < 2; ++c) out[2 * i + c] += gain * (q[c] + (q[b + c] - q[c]) * frac);
        voice.streamPosition += step;
        while (voice.streamPosition >= 1 && q.size() >= 2) {
            q.pop_front();
            q.pop_front();
            voice.streamPosition -= 1;
        }
    }
}

void AudioMixer::Mix(float* out, std::size_t frames) {
    // The voices add to the buffer, so it must start at zero; this also makes the silence while
    // paused.
    std::fill(out, out + 2 * frames, 0.0f);
    if (_paused) return;
    for (auto& [id, voice] : _voices) {
        const float gain = voice.volume * _listenerVolume;
        if (voice.clip && !MixPlayback(*voice.clip, voice.pitch, gain, out, frames)) voice.clip.reset();
        // The test does the mixing itself: each one-shot is added to the buffer and dropped if
        // that finished it.
        std::erase_if(voice.oneShots, [&](Playback& p) { return !MixPlayback(p, voice.pitch, gain * p.scale, out, frames); });
        MixStream(voice, gain, out, frames);
    }
}

}  // namespace Engine
