#pragma once
// Assets that are media files of their own, referred to by their path with extension
// ("Clips/shore.mp4"). Loading the same path twice yields the same object, so clips compare
// by identity. What a clip holds is read by the video and audio backends when they play it.

#include "platform/assets.h"

namespace Engine {

class FileAsset : public Asset {
public:
    // The file on disk.
    const std::string& fullPath() const { return _fullPath; }

private:
    friend class Assets;
    std::string _fullPath;
};

class VideoClip : public FileAsset {};

class AudioClip : public FileAsset {};

}  // namespace Engine
