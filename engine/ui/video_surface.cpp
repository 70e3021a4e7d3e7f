/*
 * Computes how large a picture appears, first from its own shape and then scaled to a rectangle.
 */
#include "engine/ui/video_surface.h"

#include <algorithm>

namespace Engine {

Vector2 VideoSurface::DisplaySize(const VideoPicture& picture) {
    const float width = static_cast<float>(picture.width) * (picture.sampleAspect > 0 ? picture.sampleAspect : 1);
    const float height = static_cast<float>(picture.height);
    // A quarter turn swaps the sides: 1920 by 1080 at 90 degrees shows as 1080 by 1920.
    const bool quarter = picture.rotation % 180 != 0;
    return quarter ? Vector2{height, width} : Vector2{width, height};
}

Vector2 VideoSurface::FittedSize(Vector2 pictureSize, Vector2 size, VideoAspect aspect) {
    if (aspect == VideoAspect::Stretch || pictureSize.x <= 0 || pictureSize.y <= 0) return size;
    const float sx = size.x / pictureSize.x, sy = size.y / pictureSize.y;
    // For 200 by 100 in 100 by 100 the ratios are 0.5 and 1: inside gives 100 by 50, outside 200
    // by 100.
    const float scale = aspect == VideoAspect::FitInside ? std::min(sx, sy) : std::max(sx, sy);
    return pictureSize * scale;
}

}  // namespace Engine
