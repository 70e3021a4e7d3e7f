/*
 * Plays one clip at a time for the main thread. Open takes a preloaded DecodeSession or starts a
 * new one, and repeated Advance calls do the rest: AnswerOpen polls until the session is ready and
 * reports its info once, then Present pops pictures from the session's FrameQueue as _clock passes
 * their times, and FeedAudio drains the sound beside them. While _awaitingFirst is set the clock
 * has no base yet; the first picture popped gives it one. Callbacks may open or close a clip, so
 * _opens is compared after the prepared callback, and the error and end callbacks come as the last
 * step.
 */
#include "platform/desktop/ffmpeg/ffmpeg_video.h"

#include <algorithm>

#include "engine/world.h"
#include "platform/audio.h"
#include "platform/desktop/ffmpeg/audio_converter.h"
#include "platform/desktop/ffmpeg/decode_session.h"
#include "platform/desktop/ffmpeg/picture_pool.h"
#include "platform/desktop/ffmpeg/preloaded_clips.h"

namespace Engine {

namespace {

// Absorbs rounding in the summed clock: a picture due at 0.1 still counts as due when the
// additions reach only 0.0999999999.
constexpr double kEpsilon = 1e-6;
// The sound track is queued this far (clip seconds) ahead of the picture.
constexpr double kAudioLead = 0.2;

}  // namespace

FfmpegVideoBackend::FfmpegVideoBackend(Options options)
    : _options(options), _preloaded(std::make_unique<PreloadedClips>(options.preloadedClips)) {}

// Defaulted here because the header only forward-declares DecodeSession and PreloadedClips, and
// unique_ptr needs the complete types to delete them.
FfmpegVideoBackend::~FfmpegVideoBackend() = default;

std::unique_ptr<DecodeSession> FfmpegVideoBackend::MakeSession(const std::string& path, std::int64_t startFrame,
                                                               std::size_t queuedFrames) const {
    return std::make_unique<DecodeSession>(path, startFrame, ClipDecoder::Options{_options.decoderThreads, true, nullptr}, queuedFrames);
}

std::unique_ptr<DecodeSession> FfmpegVideoBackend::TakePreloaded(const std::string& path, std::int64_t startFrame) {
    auto session = _preloaded->Take(path, startFrame);
    // The session was made with the smaller preloadedQueuedFrames limit. Raising it, by default
    // from 2 to 6, also wakes a producer waiting on the full queue.
    if (session) session->frames().SetCapacity(_options.queuedFrames);
    return session;
}

// Returns without waiting for the decoder; the clip's info or its error comes out of a later
// Advance.
void FfmpegVideoBackend::Open(const VideoClip& clip, std::int64_t startFrame) {
    Close();
    _clip = &clip;
    _session = TakePreloaded(clip.fullPath(), startFrame);
    if (!_session) _session = MakeSession(clip.fullPath(), startFrame, _options.queuedFrames);
}

// Leaves _picture and its pool alone, so the last picture stays on show until another replaces it.
// _playing, _speed and _voice carry over to the next clip as well.
void FfmpegVideoBackend::Close() {
    ClearAudio();
    ++_opens;
    _session.reset();
    _info = {};
    _clock = 0;
    _prepared = false;
    _ended = false;
    _awaitingFirst = true;
    _seeked = false;
}

void FfmpegVideoBackend::Seek(std::int64_t frame) {
    if (!_session) return;
    // The frame count is known only once the open has been answered. With 100 frames, a seek to
    // 250 lands on 99.
    if (_prepared) frame = std::clamp<std::int64_t>(frame, 0, _info.frameCount - 1);
    // Tried cheapest first: skip within the queue, then a preloaded session, then a restart of the
    // decoder.
    if (!_session->frames().SkipTo(frame)) {
        // A session preloaded at that very frame is ahead of a restart of this one.
        if (auto preloaded = TakePreloaded(_session->path(), frame); preloaded && preloaded->state() != DecodeSession::State::Failed)
            _session = std::move(preloaded);
        else _session->frames().Restart(frame);
    }
    ClearAudio();
    _ended = false;
    _awaitingFirst = true;
    _seeked = true;
}

void FfmpegVideoBackend::SetAudioVoice(int voice) {
    if (voice == _voice) return;
    // Cleared while _voice still names the old voice; after the assignment its queued sound could
    // no longer be reached from here.
    ClearAudio();
    _voice = voice;
}

void FfmpegVideoBackend::Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips) {
    for (auto& [clip, startFrame] : clips) {
        // A pair already held keeps its session, so asking again doesn't start its decoding over.
        if (!clip || _preloaded->Has(clip->fullPath(), startFrame)) continue;
        _preloaded->Add(startFrame, MakeSession(clip->fullPath(), startFrame, _options.preloadedQueuedFrames));
    }
}

bool FfmpegVideoBackend::preloaded(const VideoClip& clip) const { return _preloaded->Ready(clip.fullPath()); }

bool FfmpegVideoBackend::caughtUp() const {
    if (!_session) return true;
    switch (_session->state()) {
        case DecodeSession::State::Opening: return false;
        case DecodeSession::State::Failed: return true;
        case DecodeSession::State::Ready: break;
    }
    auto& frames = _session->frames();
    // finished covers the end of a clip: with 4 pictures left and room for 6, the size would never
    // reach the limit.
    return !frames.restartPending() && (frames.size() >= _options.queuedFrames || frames.finished());
}

void FfmpegVideoBackend::Advance(double realSeconds) {
    if (!_session) return;
    if (!_prepared) {
        if (!AnswerOpen()) return;
        realSeconds = 0;
    }
    Present(realSeconds);
}

void FfmpegVideoBackend::AwaitPicture() {
    if (_options.waitForDecoder) _session->frames().WaitUntilFilled();
}

bool FfmpegVideoBackend::AnswerOpen() {
    if (_options.waitForDecoder) _session->WaitUntilAnswered();
    switch (_session->state()) {
        case DecodeSession::State::Opening: return false;
        case DecodeSession::State::Failed: {
            // Copied first, because Close destroys the session that holds the text.
            auto message = _session->error();
            Close();
            if (_callbacks.error) _callbacks.error(message);
            return false;
        }
        case DecodeSession::State::Ready: break;
    }
    _prepared = true;
    _info = _session->info();
    // _session alone can't tell what the callback did: after an Open from inside it, the pointer
    // is set again, but to a session that hasn't been answered.
    const auto opens = _opens;
    if (_callbacks.prepared) _callbacks.prepared(_info);
    return opens == _opens && _session;
}

void FfmpegVideoBackend::Present(double realSeconds) {
    auto& frames = _session->frames();
    if (_awaitingFirst) {
        if (!_playing && !_seeked) return;
        AwaitPicture();
        auto picture = frames.Pop();
        if (!picture) return;
        // The clock starts at the picture's own time, so the wait for the decoder after an open or
        // a seek doesn't make the following pictures late.
        _clock = picture->time;
        Show(std::move(picture));
        _awaitingFirst = false;
        _seeked = false;
    } else if (_playing && !_ended) {
        _clock += realSeconds * _speed;
        std::unique_ptr<VideoPicture> latest;
        // Pops each picture that is due and keeps the newest. With 0.04, 0.08 and 0.12 queued and
        // the clock at 0.09, the first goes back to the pool unseen, the second shows and the
        // third stays queued. Awaiting again before each test keeps a queue that is empty only for
        // the moment from ending the loop early.
        for (AwaitPicture(); frames.Front() && frames.Front()->time <= _clock + kEpsilon; AwaitPicture()) {
            if (latest) _session->pictures()->Give(std::move(latest));
            latest = frames.Pop();
        }
        if (latest) Show(std::move(latest));
    }
    if (!_playing || _ended) return;
    FeedAudio();
    // Of 100 frames, number 99 ends the clip; ended covers a decoder that finishes before reaching
    // it. The flags are set before the callback, so a handler can seek and play again without
    // having its changes overwritten.
    if (frame() >= _info.frameCount - 1 || frames.ended()) {
        _ended = true;
        _playing = false;
        if (_callbacks.endReached) _callbacks.endReached();
    }
}

void FfmpegVideoBackend::Show(std::unique_ptr<VideoPicture> picture) {
    // _picturePool still belongs to the session the old picture came from, which may not be the
    // current one, so it is replaced only after the picture has gone back.
    if (_picture && _picturePool) _picturePool->Give(std::move(_picture));
    _picture = std::move(picture);
    _picture->clip = _clip;
    _picturePool = _session->pictures();
}

void FfmpegVideoBackend::FeedAudio() {
    // Taken even when there is no voice or world, so that unheard sound doesn't pile up in the
    // queue. At clock 2.0, chunks that start before 2.2 go out.
    auto chunks = _session->frames().TakeAudioBefore(_clock + kAudioLead);
    auto* world = World::TryCurrent();
    if (!_voice || !world) return;
    for (auto& chunk : chunks)
        world->audio().QueueSamples(_voice, chunk.samples.data(), chunk.samples.size() / Ffmpeg::kMixChannels, Ffmpeg::kMixChannels,
                                    Ffmpeg::kMixRate);
}

void FfmpegVideoBackend::ClearAudio() {
    if (!_voice) return;
    if (auto* world = World::TryCurrent()) world->audio().ClearQueue(_voice);
}

}  // namespace Engine
