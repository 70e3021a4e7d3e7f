#pragma once
// Decoded video frames to the renderer's planar YUV 4:2:0 pictures, through swscale when the
// source is in another format.

#include <memory>

#include "platform/desktop/ffmpeg/ffmpeg_handles.h"
#include "platform/desktop/ffmpeg/picture_pool.h"
#include "platform/video.h"

namespace Engine::Ffmpeg {

class PictureConverter {
public:
    // The picture of `frame`: the decoder's own buffers when they are YUV 4:2:0 already, else
    // converted into a buffer from `pool`; none when swscale can't convert its format.
    std::unique_ptr<VideoPicture> Convert(const AVFrame& frame, PicturePool& pool);

private:
    Scaler _scaler;
};

}  // namespace Engine::Ffmpeg
