#pragma once
// How a video stream is meant to be shown, as the ffmpeg tool shows it: turned by its display
// matrix (phone footage) and stretched by its sample aspect ratio (anamorphic footage).

extern "C" {
#include <libavformat/avformat.h>
}

namespace Engine::Ffmpeg {

struct Orientation {
    int rotation = 0;  // clockwise, in whole quarter turns: 0, 90, 180 or 270
    double sampleAspect = 1;
};

Orientation ReadOrientation(AVFormatContext& format, AVStream& stream);

}  // namespace Engine::Ffmpeg
