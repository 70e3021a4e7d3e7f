#pragma once
// Assets that are media files of their own, referred to by their path with extension
// ("Clips/shore.mp4"). Loading the same path twice yields the same object, so clips compare
// by identity. What a clip holds is read by the video and audio backends when they play it.

#include <cstdint>
#include <optional>

#include "engine/assets.h"

namespace Engine {

struct VideoInfo {
    std::int64_t frameCount = 0;
    double frameRate = 0;
    double length = 0;  // seconds
    int width = 0;
    int height = 0;
    bool hasAudio = false;
};

class FileAsset : public Asset {
public:
    // The file on disk.
    const std::string& fullPath() const { return _fullPath; }

private:
    friend class Assets;
    std::string _fullPath;
};

// What a clip holds is read from the file on first use (through the world's probe) and kept.
class VideoClip : public FileAsset {
public:
    // None, with the reason, when the file can't be read as a video.
    const std::optional<VideoInfo>& info() const;
    const std::string& infoError() const { return _infoError; }

private:
    mutable bool _probed = false;
    mutable std::optional<VideoInfo> _info;
    mutable std::string _infoError;
};

class AudioClip : public FileAsset {};

}  // namespace Engine
