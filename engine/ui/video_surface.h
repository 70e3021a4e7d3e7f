#pragma once
// Shows a video player's current picture in its rectangle, behind or among the UI. Before the
// player has a picture nothing is drawn.

#include <array>
#include <string_view>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/video_player.h"
#include "engine/vector.h"

namespace Engine {

// How a picture meets a rectangle of another shape: whole and letterboxed, cropped to cover
// it, or stretched.
enum class VideoAspect { FitInside, FitOutside, Stretch };

template <>
struct EnumNames<VideoAspect> {
    static constexpr std::array<std::pair<VideoAspect, std::string_view>, 3> values{{
        {VideoAspect::FitInside, "FitInside"},
        {VideoAspect::FitOutside, "FitOutside"},
        {VideoAspect::Stretch, "Stretch"},
    }};
};

class VideoSurface : public Graphic {
public:
    VideoPlayer* player = nullptr;
    VideoAspect aspect = VideoAspect::FitInside;

    // Where a picture of `pictureSize` goes in a rectangle of `size`, centred: its own size.
    static Vector2 FittedSize(Vector2 pictureSize, Vector2 size, VideoAspect aspect);
    // The picture's size as shown: stretched by its sample aspect, turned by its rotation.
    static Vector2 DisplaySize(const VideoPicture& picture);

    void Fields(FieldVisitor& v) override {
        Graphic::Fields(v);
        v("player", player);
        v("aspect", aspect);
    }
};

}  // namespace Engine
