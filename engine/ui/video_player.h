#pragma once
// The component the game plays video through. Its backend decodes (simulated frames in tests,
// FFmpeg on the desktop); every event reaches the main thread at the start of a frame.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/media_assets.h"
#include "engine/scene.h"
#include "platform/video.h"

namespace Engine {

class AudioSource;

class VideoPlayer : public Component {
public:
    Event<> prepareCompleted;
    Event<const std::string&> errorReceived;
    Event<> loopPointReached;

    VideoClip* clip() const { return _clip; }
    void SetClip(VideoClip* clip);
    // Opens the clip, decoding from `startFrame` (where it will be asked to play from).
    void Prepare(std::int64_t startFrame = 0);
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
    // What is on show: after a cut, the previous clip's last picture until this one has its first.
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
