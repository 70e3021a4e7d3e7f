/*
 * Reads a stream's sample aspect ratio and display matrix, keeping the defaults of square samples
 * and no rotation where the file gives nothing usable.
 */
#include "platform/desktop/ffmpeg/orientation.h"

#include <cmath>
#include <cstdint>

extern "C" {
#include <libavutil/display.h>
}

namespace Engine::Ffmpeg {

Orientation ReadOrientation(AVFormatContext& format, AVStream& stream) {
    Orientation orientation;
    const AVRational sar = av_guess_sample_aspect_ratio(&format, &stream, nullptr);
    if (sar.num > 0 && sar.den > 0) orientation.sampleAspect = av_q2d(sar);
    if (const auto* matrix = reinterpret_cast<const std::int32_t*>(av_stream_get_side_data(&stream, AV_PKT_DATA_DISPLAYMATRIX, nullptr))) {
        // The matrix turns counterclockwise; the picture is shown turned the other way.
        const double degrees = -av_display_rotation_get(matrix);
        // A singular matrix has no angle and gives NaN.
        if (std::isfinite(degrees)) {
            const long quarters = std::lround(degrees / 90);
            // % keeps the sign, hence the + 4: -90 degrees is -1 quarter, which becomes 3 and so
            // 270.
            orientation.rotation = static_cast<int>(((quarters % 4) + 4) % 4) * 90;
        }
    }
    return orientation;
}

}  // namespace Engine::Ffmpeg
