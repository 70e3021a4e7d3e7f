#pragma once
// MediaProbe on libavformat. The frame count is exact: the video stream's packets are counted
// by demuxing the whole file, which reads it but decodes nothing. A file with fewer packets
// than its header lists has been cut short and is an error.

#include "engine/media_assets.h"
#include "platform/media_info.h"

namespace Engine {

class FfmpegProbe : public MediaProbe {
public:
    std::optional<ClipInfo> Probe(const std::string& path, std::string& error) override;
};

// A video clip's metadata as the world's probe gives it; none when the file has no video.
std::optional<VideoInfo> ProbeVideoClip(const VideoClip& clip, std::string& error);

}  // namespace Engine
