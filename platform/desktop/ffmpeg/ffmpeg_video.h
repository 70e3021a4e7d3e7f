#pragma once
// The desktop video backend. Each opened clip decodes on a thread of its own into a small queue
// of YUV 4:2:0 pictures (see DecodeSession); Advance presents them on the main thread by the
// clip's timestamps scaled by the speed, raises the callbacks and feeds the sound track to the
// audio voice. When decoding falls behind, presentation keeps to the clock and skips the late
// pictures; the first picture after an open or a seek is never skipped.
//
// The sound track is queued from Advance, on the main thread, so the audio backend needs no
// locking of its own. At speeds other than 1 it is still fed, at the clip's rate: it stays in
// step when the voice's pitch follows the speed, as the player's owner sets it.
//
// Preload keeps up to `preloadedClips` sessions decoding up to their start frames, of other
// clips or of this one at another position: an open or a seek to a preloaded position takes
// its session and shows its first picture at once. Memory stays within
// queuedFrames + preloadedClips * preloadedQueuedFrames pictures and the decoders' own buffers.
//
// Until the first picture after an open or a seek is there, the previous picture stays on
// show and frame() is negative.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/video.h"

namespace Engine {

class DecodeSession;
class PicturePool;
class PreloadedClips;

class FfmpegVideoBackend : public VideoBackend {
public:
    struct Options {
        int decoderThreads = 4;
        std::size_t queuedFrames = 6;
        // A preloaded session only needs its start frame ready until it is taken.
        std::size_t preloadedQueuedFrames = 2;
        std::size_t preloadedClips = 3;
        // On a simulated clock: each advance waits for the pictures due, so that every frame
        // shows exactly the picture of its time, however fast the machine decodes.
        bool waitForDecoder = false;
    };

    FfmpegVideoBackend() : FfmpegVideoBackend(Options{}) {}
    explicit FfmpegVideoBackend(Options options);
    ~FfmpegVideoBackend() override;

    void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    void Open(const VideoClip& clip, std::int64_t startFrame) override;
    void Close() override;
    void Seek(std::int64_t frame) override;
    void SetPlaying(bool playing) override { _playing = playing; }
    void SetSpeed(double speed) override { _speed = speed; }
    void Advance(double realSeconds) override;
    std::int64_t frame() const override { return _picture && !_awaitingFirst ? _picture->frame : -1; }
    const VideoPicture* picture() const override { return _picture.get(); }
    void SetAudioVoice(int voice) override;
    void Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips) override;

    // The decoder has answered the open and filled its queue or reached the end of the clip:
    // the next Advance doesn't wait for it. For tests and benchmarks.
    bool caughtUp() const;
    // A preloaded session of `clip` has decoded its start frame.
    bool preloaded(const VideoClip& clip) const;

private:
    std::unique_ptr<DecodeSession> MakeSession(const std::string& path, std::int64_t startFrame, std::size_t queuedFrames) const;
    // A preloaded session of `path` at `startFrame` with a full queue, or none.
    std::unique_ptr<DecodeSession> TakePreloaded(const std::string& path, std::int64_t startFrame);
    // False when a callback opened or closed a clip, and the caller must stop.
    bool AnswerOpen();
    void Present(double realSeconds);
    // With waitForDecoder: waits until the queue has a picture or the clip has ended.
    void AwaitPicture();
    void FeedAudio();
    void ClearAudio();
    void Show(std::unique_ptr<VideoPicture> picture);

    Options _options;
    Callbacks _callbacks;
    const VideoClip* _clip = nullptr;
    std::unique_ptr<DecodeSession> _session;
    std::unique_ptr<PreloadedClips> _preloaded;
    std::uint64_t _opens = 0;  // changes with each open and close, to notice them from callbacks
    VideoInfo _info;
    std::unique_ptr<VideoPicture> _picture;
    // Where the picture on show goes back to when the next replaces it.
    std::shared_ptr<PicturePool> _picturePool;
    double _clock = 0;  // clip time of the presentation
    double _speed = 1;
    int _voice = 0;
    bool _prepared = false;
    bool _playing = false;
    bool _ended = false;
    bool _awaitingFirst = true;  // the next picture shows as soon as it is decoded
    bool _seeked = false;        // ... even while paused
};

}  // namespace Engine
