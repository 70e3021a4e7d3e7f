/*
 * Gives each decoded frame a picture of the same size, either sharing the decoder's buffers or
 * having swscale write into one from the pool.
 */
#include "platform/desktop/ffmpeg/picture_converter.h"

extern "C" {
#include <libavutil/imgutils.h>
}

namespace Engine::Ffmpeg {

std::unique_ptr<VideoPicture> PictureConverter::Convert(const AVFrame& frame, PicturePool& pool) {
    const int width = frame.width;
    const int height = frame.height;
    const auto format = static_cast<AVPixelFormat>(frame.format);
    if (format == AV_PIX_FMT_YUV420P || format == AV_PIX_FMT_YUVJ420P) {
        // A new reference to the decoded buffers, not a copy of them.
        std::shared_ptr<AVFrame> decoded(av_frame_clone(&frame), [](AVFrame* f) { av_frame_free(&f); });
        // A negative pitch means rows stored bottom up. Such a frame, or one whose clone failed,
        // goes through swscale instead.
        if (decoded && decoded->linesize[0] > 0) {
            auto picture = std::make_unique<VideoPicture>();
            picture->width = width;
            picture->height = height;
            for (int p = 0; p < 3; ++p) {
                picture->decodedPlanes[p] = decoded->data[p];
                picture->pitches[p] = decoded->linesize[p];
            }
            // The plane pointers set above stay valid only while this reference is held.
            picture->decoded = std::move(decoded);
            return picture;
        }
    }
    auto picture = pool.Take(width, height);
    // sws_getCachedContext returns the same context when the sizes and format are unchanged and
    // otherwise frees it, so _scaler must let go of it first or it would be freed twice.
    _scaler.reset(sws_getCachedContext(_scaler.release(), width, height, format, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr));
    if (!_scaler) {
        pool.Give(std::move(picture));
        return nullptr;
    }
    std::uint8_t* planes[4] = {picture->planes[0].data(), picture->planes[1].data(), picture->planes[2].data(), nullptr};
    int pitches[4] = {picture->pitches[0], picture->pitches[1], picture->pitches[2], 0};
    sws_scale(_scaler.get(), frame.data, frame.linesize, 0, height, planes, pitches);
    return picture;
}

}  // namespace Engine::Ffmpeg
