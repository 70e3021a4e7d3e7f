#pragma once
// Checks a frame log of segments played one after another: every frame of every segment shows,
// in order, and nothing else; no blank frame once the first picture is up; every segment is
// seen with the curtain open. What plays only behind the closed curtain is not seen and is not
// asked for (the last second of a segment with a finale text).

#include <cstdint>
#include <string>
#include <vector>

#include "story/frame_log.h"

namespace Testing {

struct CutSegment {
    std::string clip;  // as the story names it: "Clips/a.mp4"
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::string finale;
};

// Empty when the log is right, else what is wrong with it. With `intervalsPerFrame`, every frame
// seen whole with the curtain open, but the first and the last, lasts exactly that many
// rendered frames: none is dropped or repeated, at a cut either.
std::string CheckCuts(const std::vector<Vorn::Kelvo::ShownFrame>& log, const std::vector<CutSegment>& segments,
                      int intervalsPerFrame = 0);

}  // namespace Testing
