#pragma once
// A sound decoded whole into memory, in the mixer's format: interleaved float stereo at 48 kHz.

#include <cstddef>
#include <vector>

namespace Engine {

struct DecodedSound {
    std::vector<float> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

}  // namespace Engine
