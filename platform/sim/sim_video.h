#pragma once
// A video backend that advances frames from the clock and the playback speed, with no
// decoding. What it knows of each clip comes from a catalogue: set by a test, or read from the
// real file by a probe that the composition root supplies. Like a decoder it answers an open
// on the next advance and presents a sought frame one advance after the seek; its pictures
// are tiny grey ones that carry their frame and clip, so that what a surface shows can be read.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/video.h"

namespace Engine {

class SimVideoCatalog {
public:
    using Probe = std::function<std::optional<VideoInfo>(const std::string& fullPath, std::string& error)>;

    explicit SimVideoCatalog(Probe probe = {}) : _probe(std::move(probe)) {}
    // The clip at this resources path (for example "Clips/shore.mp4") has this metadata.
    void Set(const std::string& assetPath, VideoInfo info) { _known[assetPath] = info; }
    // None, with the reason, when the clip is unknown and the probe can't read it.
    std::optional<VideoInfo> Find(const VideoClip& clip, std::string& error) const;

private:
    std::map<std::string, VideoInfo> _known;
    Probe _probe;
};

class SimVideoBackend : public VideoBackend {
public:
    explicit SimVideoBackend(std::shared_ptr<const SimVideoCatalog> catalog) : _catalog(std::move(catalog)) {}

    void SetCallbacks(Callbacks callbacks) override { _callbacks = std::move(callbacks); }
    void Open(const VideoClip& clip, std::int64_t startFrame) override;
    void Close() override;
    void Seek(std::int64_t frame) override;
    void SetPlaying(bool playing) override { _playing = playing; }
    void SetSpeed(double speed) override { _speed = speed; }
    void Advance(double realSeconds) override;
    std::int64_t frame() const override { return _frame; }
    const VideoPicture* picture() const override { return _shown ? &_picture : nullptr; }
    void SetAudioVoice(int) override {}
    void Preload(const std::vector<std::pair<const VideoClip*, std::int64_t>>&) override {}

private:
    void Show(std::int64_t frame);
    // Raises the end of the clip when the last frame is on show while playing.
    void CheckEnd();

    std::shared_ptr<const SimVideoCatalog> _catalog;
    Callbacks _callbacks;
    std::optional<VideoInfo> _info;
    // Opens answer on the next advance, as a real decoder answers on a later frame.
    std::function<void()> _pendingAnswer;
    const VideoClip* _clip = nullptr;
    std::int64_t _startFrame = 0;
    std::optional<std::int64_t> _seekTarget;
    VideoPicture _picture;
    bool _shown = false;
    std::int64_t _frame = -1;
    double _position = 0;  // in frames, fractional
    double _speed = 1;
    bool _playing = false;
    bool _ended = false;
};

}  // namespace Engine
