#pragma once
// Video decoding: a VideoBackend decodes one clip at a time for a video player (simulated
// frames in tests, FFmpeg on the desktop). Opening probes a clip off the main thread; every
// answer reaches the main thread at the start of a frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/media_assets.h"

namespace Engine {

// A decoded picture in planar YUV 4:2:0, for the renderer. Its bytes are its own planes, or
// the decoder's buffers that `decoded` keeps alive (no copy of each frame).
struct VideoPicture {
    std::int64_t frame = -1;
    double time = 0;  // the frame's own presentation time in the clip, seconds
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> planes[3];
    int pitches[3] = {0, 0, 0};
    const std::uint8_t* decodedPlanes[3] = {nullptr, nullptr, nullptr};
    std::shared_ptr<const void> decoded;

    // The first byte of plane `p` (0 luma, 1 and 2 chroma), `pitches[p]` bytes a row.
    const std::uint8_t* plane(int p) const { return decoded ? decodedPlanes[p] : planes[p].data(); }
    // Shown turned clockwise by `rotation` degrees (a quarter-turn multiple) and each pixel
    // `sampleAspect` times as wide as it is tall.
    int rotation = 0;
    float sampleAspect = 1;
    // The clip it was decoded from: after a cut the picture of the previous clip may still be on show.
    const VideoClip* clip = nullptr;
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
    // Opens `clip` and decodes from `startFrame`; exactly one of prepared or error follows.
    virtual void Open(const VideoClip& clip, std::int64_t startFrame) = 0;
    // Stops decoding. The picture on show stays until the next clip presents its first one, so
    // that a cut never shows a blank interval.
    virtual void Close() = 0;
    // The next presented frame is exactly `frame`; until it is there, frame() is negative.
    virtual void Seek(std::int64_t frame) = 0;
    virtual void SetPlaying(bool playing) = 0;
    virtual void SetSpeed(double speed) = 0;
    // Advances presentation by `realSeconds` of wall-clock (or simulated) time.
    virtual void Advance(double realSeconds) = 0;
    // The frame of this clip on show; negative before the first one after an open or a seek.
    virtual std::int64_t frame() const = 0;
    // What is on show: the last picture presented, of this clip or of the one before; none
    // before any.
    virtual const VideoPicture* picture() const = 0;
    // The sound track goes to this voice (0: nowhere).
    virtual void SetAudioVoice(int voice) = 0;
    // Clips that will be asked for soon: kept open and decoded up to `startFrame`.
    virtual void Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>& clips) = 0;
};

}  // namespace Engine
