/*
 * Puts a game-facing component over a decoding backend that is created by the first call that
 * needs it. Commands go straight down to the backend, while its callbacks update the cached info
 * and flags and then raise the matching event. Opening a clip clears the prepared flag, and frame
 * queries and seeks have no effect until the backend reports back.
 */
#include "engine/ui/video_player.h"

#include "engine/ui/audio_source.h"
#include "engine/world.h"

namespace Engine {

VideoBackend& VideoPlayer::backend() {
    if (_backend) return *_backend;
    auto& world = gameObject()->world();
    _backend = world.MakeVideoBackend();
    _backend->SetCallbacks({
        [this](const VideoInfo& info) {
            // Stored before the event is raised, so that handlers can already read the size,
            // length and frame.
            _info = info;
            _prepared = true;
            prepareCompleted.Raise();
        },
        [this](const std::string& message) { errorReceived.Raise(message); },
        [this] {
            _playing = false;
            loopPointReached.Raise();
        },
    });
    _backend->SetSpeed(_speed);
    // Media keeps time whether or not this component is enabled, as the platform's player does.
    _tick = world.onMediaAdvance.Subscribe([this](double seconds) { _backend->Advance(seconds); });
    return *_backend;
}

void VideoPlayer::OnDestroy() {
    // The tick goes first, so that a closed backend is no longer advanced.
    _tick.Unsubscribe();
    if (_backend) _backend->Close();
}

// Setting the current clip again changes nothing, so playback goes on undisturbed.
void VideoPlayer::SetClip(VideoClip* clip) {
    if (clip == _clip) return;
    _clip = clip;
    _prepared = false;
    _playing = false;
    _info = {};
    backend().Close();
}

void VideoPlayer::Prepare(std::int64_t startFrame) {
    if (!_clip) {
        errorReceived.Raise("no clip to prepare");
        return;
    }
    _prepared = false;
    backend().Open(*_clip, startFrame);
}

void VideoPlayer::Play() {
    if (!_clip) return;
    if (!_prepared) Prepare();
    _playing = true;
    backend().SetPlaying(true);
}

void VideoPlayer::Pause() {
    _playing = false;
    backend().SetPlaying(false);
}

// Only a backend callback sets the prepared flag, so the backend exists whenever it is read here.
std::int64_t VideoPlayer::frame() const { return _prepared ? _backend->frame() : -1; }

void VideoPlayer::SetFrame(std::int64_t frame) {
    if (_prepared) backend().Seek(frame);
}

void VideoPlayer::SetPlaybackSpeed(double speed) {
    _speed = speed;
    backend().SetSpeed(speed);
}

void VideoPlayer::SetTargetAudioSource(AudioSource* source) { backend().SetAudioVoice(source ? source->voice() : 0); }

void VideoPlayer::Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips) { backend().Preload(clips); }

const VideoPicture* VideoPlayer::picture() const { return _backend ? _backend->picture() : nullptr; }

}  // namespace Engine
