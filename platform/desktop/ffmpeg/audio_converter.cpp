/*
 * Each frame first passes through Configure, which keeps or rebuilds the resampler, and then
 * through Drain, which runs swr_convert straight into the tail of the caller's vector. The
 * resampler carries samples over from one frame to the next, so frames must come in stream order
 * and Flush belongs after the last one.
 */
#include "platform/desktop/ffmpeg/audio_converter.h"

#include <algorithm>

namespace Engine::Ffmpeg {

bool AudioConverter::Configure(const AVFrame& frame) {
    if (_resampler && frame.format == _format && frame.sample_rate == _rate && av_channel_layout_compare(&frame.ch_layout, &_layout) == 0)
        return true;
    // With the old resampler gone first, a rebuild that fails leaves it null, and the next call
    // can't mistake the old settings for a match.
    _resampler.reset();
    av_channel_layout_uninit(&_layout);
    if (av_channel_layout_copy(&_layout, &frame.ch_layout) < 0) return false;
    // Files that don't say which channel is which get the usual layout for their count.
    AVChannelLayout input{};
    if (frame.ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) av_channel_layout_default(&input, frame.ch_layout.nb_channels);
    else av_channel_layout_copy(&input, &frame.ch_layout);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* raw = nullptr;
    const int code = swr_alloc_set_opts2(&raw, &stereo, AV_SAMPLE_FMT_FLT, kMixRate, &input, static_cast<AVSampleFormat>(frame.format),
                                         frame.sample_rate, 0, nullptr);
    av_channel_layout_uninit(&input);
    Resampler resampler(raw);
    if (code < 0 || swr_init(resampler.get()) < 0) return false;
    _format = frame.format;
    _rate = frame.sample_rate;
    _resampler = std::move(resampler);
    return true;
}

int AudioConverter::Drain(const std::uint8_t** input, int inputFrames, int capacity, std::vector<float>& out) {
    if (capacity <= 0) return 0;
    const std::size_t start = out.size();
    // Room for the most that can come out, cut back afterwards: with 100 floats in `out`, a
    // capacity of 1024 and 1000 frames produced, the size goes to 2148 and ends at 2100. An error
    // counts as 0 frames and leaves `out` as it was.
    out.resize(start + static_cast<std::size_t>(capacity) * kMixChannels);
    auto* destination = reinterpret_cast<std::uint8_t*>(out.data() + start);
    const int produced = std::max(swr_convert(_resampler.get(), &destination, capacity, input, inputFrames), 0);
    out.resize(start + static_cast<std::size_t>(produced) * kMixChannels);
    return produced;
}

bool AudioConverter::Convert(const AVFrame& frame, std::vector<float>& out) {
    if (!Configure(frame)) return false;
    Drain(const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples,
          swr_get_out_samples(_resampler.get(), frame.nb_samples), out);
    return true;
}

void AudioConverter::Flush(std::vector<float>& out) {
    constexpr int kChunk = 4096;
    // Null input makes swr_convert give out what it holds, a chunk at a time, until it returns
    // nothing.
    if (_resampler)
        while (Drain(nullptr, 0, kChunk, out) > 0) {
        }
}

}  // namespace Engine::Ffmpeg
