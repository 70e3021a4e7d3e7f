/*
 * Turns a per-frame log into a verdict string, returning at the first failure found. CheckCuts
 * sorts each entry into hidden, blank or shown, compares the shown pictures with the list spelled
 * out from the segments, then asks for an open view of each segment. Only a log that passes all
 * this reaches CheckIntervals, which walks it again to count how long pictures stay up.
 */
#include "tests/support/cut_check.h"

#include <algorithm>
#include <set>
#include <utility>

namespace Testing {

namespace {

// Runs of one picture over consecutive frames: how many, and whether the curtain was open throughout.
struct Run {
    std::string clip;
    std::int64_t frame;
    int intervals;
    bool open;
};

std::string CheckIntervals(const std::vector<Vorn::Kelvo::ShownFrame>& log, int intervalsPerFrame) {
    std::vector<Run> runs;
    for (auto& f : log) {
        if (f.frame < 0) continue;
        if (!runs.empty() && runs.back().clip == f.clip && runs.back().frame == f.frame) {
            ++runs.back().intervals;
            runs.back().open = runs.back().open && f.curtain == 0;
        } else {
            runs.push_back({f.clip, f.frame, 1, f.curtain == 0});
        }
    }
    // The first and last runs may be cut short, so they are left out, as is a run beside one that
    // the curtain touched. With 2 intervals per frame, open runs of 2, 3 and 2 entries fail on the
    // middle one. Writing i + 1 < size keeps an empty list from wrapping below zero.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        if (runs[i].open && runs[i - 1].open && runs[i + 1].open && runs[i].intervals != intervalsPerFrame)
            return runs[i].clip + " " + std::to_string(runs[i].frame) + " lasts " + std::to_string(runs[i].intervals) + " frames, not " +
                   std::to_string(intervalsPerFrame);
    return {};
}

}  // namespace

std::string CheckCuts(const std::vector<Vorn::Kelvo::ShownFrame>& log, const std::vector<CutSegment>& segments, int intervalsPerFrame) {
    using Shown = std::pair<std::string, std::int64_t>;
    std::vector<Shown> expected;
    for (auto& segment : segments)
        for (auto f = segment.start; f <= segment.end; ++f) expected.emplace_back(segment.clip, f);

    std::vector<Shown> shown;
    std::set<Shown> hidden, clear;
    bool pictureUp = false;
    for (auto& frame : log) {
        const Shown at{frame.clip, frame.frame};
        // The curtain is tested first, so a blank entry behind a closed curtain passes even after
        // pictureUp is set.
        if (frame.curtain >= 1) {
            hidden.insert(at);
            continue;
        }
        if (frame.frame < 0) {
            if (pictureUp) return "a blank frame at " + std::to_string(frame.time) + " s";
            continue;
        }
        if (frame.curtain < 0.5f) clear.insert(at);
        pictureUp = true;
        if (shown.empty() || shown.back() != at) shown.push_back(at);
    }
    // A hidden picture leaves the due list only if it was never shown, so a frame played partly
    // behind the curtain stays due.
    std::erase_if(expected, [&](const Shown& e) { return hidden.count(e) && std::find(shown.begin(), shown.end(), e) == shown.end(); });

    // Where the two first part, in a few words rather than two long lists.
    std::size_t at = 0;
    while (at < shown.size() && at < expected.size() && shown[at] == expected[at]) ++at;
    // Shown a 1, a 3 against due a 1, a 2, a 3 part at index 1, which reads "after 1 frames, shown
    // a 3 where a 2 was due".
    if (at < shown.size() || at < expected.size()) {
        auto describe = [at](const std::vector<Shown>& list) {
            return at < list.size() ? list[at].first + " " + std::to_string(list[at].second) : std::string("the end");
        };
        return "after " + std::to_string(at) + " frames, shown " + describe(shown) + " where " + describe(expected) + " was due";
    }
    for (auto& segment : segments) {
        const bool seen = std::any_of(clear.begin(), clear.end(), [&](const Shown& c) {
            return c.first == segment.clip && c.second >= segment.start && c.second <= segment.end;
        });
        if (!seen) return segment.clip + " " + std::to_string(segment.start) + ".." + std::to_string(segment.end) + " is never seen with the curtain open";
    }
    return intervalsPerFrame > 0 ? CheckIntervals(log, intervalsPerFrame) : std::string();
}

}  // namespace Testing
