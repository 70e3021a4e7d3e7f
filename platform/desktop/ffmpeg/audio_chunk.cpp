/*
 * Finds a chunk's end in clip time and trims its start by whole frames, which keeps left and right
 * samples paired.
 */
#include "platform/desktop/ffmpeg/audio_chunk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/desktop/ffmpeg/audio_converter.h"

namespace Engine {

double EndOf(const AudioChunk& chunk) {
    return chunk.time + static_cast<double>(chunk.samples.size() / Ffmpeg::kMixChannels) / Ffmpeg::kMixRate;
}

bool TrimBefore(AudioChunk& chunk, double from) {
    if (chunk.samples.empty() || EndOf(chunk) <= from) return false;
    if (chunk.time < from) {
        const auto frames = static_cast<std::int64_t>(chunk.samples.size() / Ffmpeg::kMixChannels);
        // From 1.0 to 1.01 s is 480 frames, or 960 floats; the minimum stops rounding from passing
        // the end.
        const auto skip = std::min<std::int64_t>(frames, std::llround((from - chunk.time) * Ffmpeg::kMixRate));
        chunk.samples.erase(chunk.samples.begin(), chunk.samples.begin() + skip * Ffmpeg::kMixChannels);
        chunk.time = from;
    }
    return !chunk.samples.empty();
}

}  // namespace Engine
