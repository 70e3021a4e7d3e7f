#pragma once
// A stretch of a clip's sound, in the mixer's format.

#include <vector>

namespace Engine {

// Interleaved float stereo at 48 kHz; `time` is the clip time of the first sample.
struct AudioChunk {
    double time = 0;
    std::vector<float> samples;
};

double EndOf(const AudioChunk& chunk);
// Drops the part of `chunk` before `from`; false when nothing is left.
bool TrimBefore(AudioChunk& chunk, double from);

}  // namespace Engine
