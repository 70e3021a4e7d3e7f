#pragma once
// What a media file holds, read from the file itself: its video stream's frame count, rate and
// size, its length, and which kinds of streams it has. MediaProbe reads it; the desktop reads
// through FFmpeg, tests through fakes.

#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

struct ClipInfo {
    // Frames of the video stream; 0 without one.
    std::int64_t frameCount = 0;
    double frameRate = 0;
    double durationSeconds = 0;
    int width = 0;
    int height = 0;
    bool hasVideo = false;
    bool hasAudio = false;
    // How the picture is turned (clockwise degrees, quarter turns) and stretched to be shown.
    int rotation = 0;
    double sampleAspect = 1;
};

class MediaProbe {
public:
    virtual ~MediaProbe() = default;
    // The file's streams; none, with the reason in `error`, when the file can't be opened or read.
    virtual std::optional<ClipInfo> Probe(const std::string& path, std::string& error) = 0;
};

}  // namespace Engine
