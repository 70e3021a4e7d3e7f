#pragma once
// Video playback. VideoPlayer is the component the game talks to; a VideoBackend decodes for it
// (simulated frames in tests, FFmpeg on the desktop). Preparing opens and probes a clip off the
// main thread; every event reaches the main thread at the start of a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/media_assets.h"
#include "platform/scene.h"

namespace Engine {

class AudioSource;

// A decoded picture in planar YUV 4:2:0, for the renderer.
struct VideoPicture {
    std::int64_t frame = -1;
    double time = 0;  // the frame's own presentation time in the clip, seconds
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> planes[3];
    int pitches[3] = {0, 0, 0};
};

// One clip at a time. Calls come from the main thread; Open's answer and the end of the clip
// are delivered through the callbacks, on the main thread.
class VideoBackend {
public:
    struct Callbacks {
        std::function<void(const VideoInfo&)> prepared;
        std::function<void(const std::string&)> error;
        std::function<void()> endReached;
    };

    virtual ~VideoBackend() = default;
    virtual void SetCallbacks(Callbacks callbacks) = 0;
    // Opens `clip` and decodes up to its first frame; exactly one of prepared or error follows.
    virtual void Open(const VideoClip& clip) = 0;
    virtual void Close() = 0;
    // The next presented frame is exactly `frame`.
    virtual void Seek(std::int64_t frame) = 0;
    virtual void SetPlaying(bool playing) = 0;
    virtual void SetSpeed(double speed) = 0;
    // Advances presentation by `realSeconds` of wall-clock (or simulated) time.
    virtual void Advance(double realSeconds) = 0;
    // The frame on show; negative before the first one is available.
    virtual std::int64_t frame() const = 0;
    virtual const VideoPicture* picture() const = 0;
    // The sound track goes to this voice (0: nowhere).
    virtual void SetAudioVoice(int voice) = 0;
    // Clips that will be asked for soon: kept open and decoded up to `startFrame`.
    virtual void Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips) = 0;
};

class VideoPlayer : public Component {
public:
    Event<> prepareCompleted;
    Event<const std::string&> errorReceived;
    Event<> loopPointReached;

    VideoClip* clip() const { return _clip; }
    void SetClip(VideoClip* clip);
    void Prepare();
    bool isPrepared() const { return _prepared; }
    void Play();
    void Pause();
    bool isPlaying() const { return _playing; }
    std::int64_t frame() const;
    void SetFrame(std::int64_t frame);
    std::int64_t frameCount() const { return _info.frameCount; }
    double frameRate() const { return _info.frameRate; }
    double length() const { return _info.length; }
    int width() const { return _info.width; }
    int height() const { return _info.height; }
    double playbackSpeed() const { return _speed; }
    void SetPlaybackSpeed(double speed);
    void SetTargetAudioSource(AudioSource* source);
    // The clips that come next and the frames they will start at.
    void Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips);
    const VideoPicture* picture() const;

protected:
    void OnDestroy() override;

private:
    // Made on first use, so that a player works before its object is first activated.
    VideoBackend& backend();

    std::unique_ptr<VideoBackend> _backend;
    VideoClip* _clip = nullptr;
    VideoInfo _info;
    bool _prepared = false;
    bool _playing = false;
    double _speed = 1;
    Subscription _tick;
};

}  // namespace Engine
