#pragma once
// Decoded audio frames to the mixer's format: interleaved float stereo at 48 kHz.

#include <vector>

#include "platform/desktop/ffmpeg/ffmpeg_handles.h"

namespace Engine::Ffmpeg {

inline constexpr int kMixRate = 48000;
inline constexpr int kMixChannels = 2;

class AudioConverter {
public:
    AudioConverter() = default;
    ~AudioConverter() { av_channel_layout_uninit(&_layout); }
    AudioConverter(const AudioConverter&) = delete;
    AudioConverter& operator=(const AudioConverter&) = delete;

    // Appends the samples of `frame` to `out`; false when swresample can't take its format.
    bool Convert(const AVFrame& frame, std::vector<float>& out);
    // Appends what the resampler still holds, at the end of a stream.
    void Flush(std::vector<float>& out);
    // Forgets the state of the stream, after a seek.
    void Reset() { _resampler.reset(); }

private:
    bool Configure(const AVFrame& frame);
    // Appends at most `capacity` frames; returns how many.
    int Drain(const std::uint8_t** input, int inputFrames, int capacity, std::vector<float>& out);

    Resampler _resampler;
    AVChannelLayout _layout{};
    int _format = -1;
    int _rate = 0;
};

}  // namespace Engine::Ffmpeg
