/*
 * Checks a story folder without playing it and gathers everything found into one report.
 * CheckStory reads the outline, then runs a StoryChecker over it: references, media, names,
 * reachability, captions and ways out. The checks share a name index and write to the same problem
 * list, and each carries on past a bad asset so that one run shows as much as possible. Oddities
 * in how a clip is stored go to a separate list of warnings.
 */
#include "story/story_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace Vorn::Kelvo {

namespace {

namespace fs = std::filesystem;

class StoryChecker {
public:
    StoryChecker(const fs::path& folder, Engine::MediaProbe& probe, const StoryOutline& outline, std::vector<StoryProblem>& problems,
                 std::vector<StoryProblem>& warnings)
        : _folder(folder), _probe(probe), _outline(outline), _problems(problems), _warnings(warnings) {
        // The index points into outline.assets, so the outline must stay in place and unchanged
        // while the checker lives. If a name occurs twice, the first asset keeps it.
        for (auto& asset : outline.assets) _byName.emplace(asset.name, &asset);
    }

    void CheckReferences() {
        for (auto& asset : _outline.assets)
            for (int n = 1; n <= 2; ++n) {
                // A choice without a target is valid, since it is a losing branch; only a name
                // that finds nothing is reported.
                auto& target = asset.choices[n - 1].target;
                if (target && !Find(*target))
                    Problem(asset, "Choice" + std::to_string(n) + " refers to missing node or ending '" + *target + "'");
            }
        const std::string settings(kDebugSettingsFile);
        // An absent value is passed over here, unlike an empty one, which is reported as not set.
        if (!_outline.firstChoice) return;
        if (_outline.firstChoice->empty()) _problems.push_back({settings, "FirstChoice is not set"});
        else if (!Find(*_outline.firstChoice))
            _problems.push_back({settings, "FirstChoice refers to missing node or ending '" + *_outline.firstChoice + "'"});
    }

    // Returns the number of distinct clips.
    std::size_t CheckMedia() {
        std::set<std::string> clips;
        for (auto& asset : _outline.assets) {
            auto check = [&](const std::vector<OutlineSegment>& segments) {
                for (auto& segment : segments) {
                    // Counted before the file is looked for, so a missing clip is part of the
                    // total too. A clip used by several segments counts once.
                    if (segment.clip) clips.insert(*segment.clip);
                    CheckSegment(asset, segment);
                }
            };
            check(asset.startVideo);
            for (auto& choice : asset.choices) check(choice.video);
        }
        return clips.size();
    }

    void CheckNames() {
        std::map<std::string, const OutlineAsset*> byName;
        for (auto& asset : _outline.assets) {
            // Only the last part of the name is compared, so "Twists/Door" and "Endings/Door"
            // clash. The later asset gets the problem, which names the file of the first.
            auto name = fs::path(asset.name).filename().string();
            auto [first, added] = byName.emplace(name, &asset);
            if (!added) Problem(asset, "asset name '" + name + "' is also used by " + first->second->file);
        }
    }

    // Returns the number of distinct endings reachable from FirstChoice.
    std::size_t CheckReachable() {
        auto* start = _outline.firstChoice ? Find(*_outline.firstChoice) : nullptr;
        // An empty or dangling FirstChoice was already reported by CheckReferences; going on would
        // also report every asset as unreachable.
        if (!start) return 0;
        std::set<const OutlineAsset*> reached{start};
        std::vector<const OutlineAsset*> pending{start};
        bool complete = true;
        while (!pending.empty()) {
            auto* asset = pending.back();
            pending.pop_back();
            // An ending's choices are never offered.
            if (asset->ending) continue;
            complete = complete && asset->exitsKnown();
            // An asset is queued only when it is new to the reached set, so loops in the story end
            // and no asset is visited twice.
            for (auto& choice : asset->choices)
                if (auto* next = choice.target ? Find(*choice.target) : nullptr; next && reached.insert(next).second)
                    pending.push_back(next);
        }
        // Where an unreadable node leads is unknown, so what lies beyond it can't be judged.
        if (complete)
            for (auto& asset : _outline.assets)
                if (!reached.contains(&asset)) Problem(asset, "can't be reached from FirstChoice '" + *_outline.firstChoice + "'");
        // With an unreadable node on the way, this counts just the endings that could be found.
        return std::count_if(reached.begin(), reached.end(), [](const OutlineAsset* a) { return a->ending; });
    }

    void CheckCaptions() {
        for (auto& asset : _outline.assets) {
            if (asset.ending || !asset.readable) continue;
            for (int n = 1; n <= 2; ++n) {
                auto& choice = asset.choices[n - 1];
                // An empty text counts as blank as well, because all_of is true for an empty
                // range. The unsigned char parameter matters: isspace is undefined for the
                // negative values that non-ASCII bytes can have as plain char.
                bool blank = std::all_of(choice.text.begin(), choice.text.end(), [](unsigned char c) { return std::isspace(c); });
                if (choice.textKnown && blank) Problem(asset, "Choice" + std::to_string(n) + "_Text is empty");
            }
        }
    }

    void CheckWayOut() {
        // A node has a way out when a choice leads to an ending, a loss or a node that has one.
        // A choice that is unknown or refers to a missing asset counts as a way out: it is
        // reported on its own.
        std::set<const OutlineAsset*> out;
        // Repeats until a pass adds nothing. Take A leading only to B, B only to C, and C able to
        // lose, listed in that order: the passes add C, then B, then A, and a fourth ends the
        // loop. Two nodes that lead only to each other are never added, so both are reported.
        for (bool grew = true; grew;) {
            grew = false;
            for (auto& asset : _outline.assets) {
                if (asset.ending || out.contains(&asset) || !LeadsOut(asset, out)) continue;
                out.insert(&asset);
                grew = true;
            }
        }
        for (auto& asset : _outline.assets)
            if (!asset.ending && !out.contains(&asset)) Problem(asset, "no way out: no path from this node reaches an ending or a losing branch");
    }

private:
    const OutlineAsset* Find(const std::string& name) const {
        auto it = _byName.find(name);
        return it == _byName.end() ? nullptr : it->second;
    }

    bool LeadsOut(const OutlineAsset& asset, const std::set<const OutlineAsset*>& out) const {
        if (!asset.exitsKnown()) return true;
        return std::any_of(asset.choices.begin(), asset.choices.end(), [&](const OutlineChoice& choice) {
            auto* next = choice.target ? Find(*choice.target) : nullptr;
            // A null `next` covers both a losing branch and a missing target. One such choice is
            // enough, whatever the other does.
            return !next || next->ending || out.contains(next);
        });
    }

    // Each step needs the one before it: a clip must be set, exist, be readable and have frames
    // before frame numbers can be judged. The first failure ends the check, so a broken clip gives
    // one problem per segment and not a string of them. The finale sound doesn't depend on the
    // clip and is checked first.
    void CheckSegment(const OutlineAsset& asset, const OutlineSegment& segment) {
        if (segment.finaleAudio && !IsFile(*segment.finaleAudio))
            Problem(asset, segment.where + ".FinaleAudio refers to missing sound file '" + *segment.finaleAudio + "'");
        if (!segment.clip) return Problem(asset, segment.where + ".Clip is not set");
        auto& clip = *segment.clip;
        if (!IsFile(clip)) return Problem(asset, segment.where + ".Clip refers to missing clip file '" + clip + "'");
        auto& probed = Probe(clip);
        auto about = segment.where + ".Clip '" + clip + "' ";
        if (!probed.info) return Problem(asset, about + "can't be read: " + probed.error);
        if (!probed.info->hasVideo) return Problem(asset, about + "has no video stream");
        auto frames = probed.info->frameCount;
        if (frames <= 0) return Problem(asset, about + "has no video frames");
        WarnOfOrientation(asset, clip, *probed.info);

        auto outside = [&](const char* member, std::int64_t frame) {
            Problem(asset, segment.where + "." + member + " " + std::to_string(frame) + " is outside '" + clip + "' (frames 0 to " +
                               std::to_string(frames - 1) + ")");
        };
        // Frames count from 0: in a clip of 100 frames, 99 is the last valid StartFrame and 100 is
        // outside.
        if (segment.startFrame < 0 || segment.startFrame >= frames) outside("StartFrame", segment.startFrame);
        // An EndFrame of zero or less is not checked at all. With 100 frames and StartFrame 50, an
        // EndFrame of 100 is outside and 40 is before the start, while 50 passes.
        if (segment.endFrame > 0 && segment.endFrame >= frames) outside("EndFrame", segment.endFrame);
        else if (segment.endFrame > 0 && segment.endFrame < segment.startFrame)
            Problem(asset, segment.where + ".EndFrame " + std::to_string(segment.endFrame) + " is before StartFrame " +
                               std::to_string(segment.startFrame));
    }

    void WarnOfOrientation(const OutlineAsset& asset, const std::string& clip, const Engine::ClipInfo& info) {
        // Warns once per clip, under the first asset found using it, however many segments share
        // the clip.
        if (!_warned.insert(clip).second) return;
        if (info.rotation != 0)
            _warnings.push_back({asset.file, "Clip '" + clip + "' is stored turned: it plays turned " + std::to_string(info.rotation) +
                                                 " degrees clockwise, as the ffmpeg tool shows it"});
        // The tolerance lets rounding noise such as 1.0005 pass. A 720x576 clip with an aspect of
        // 1.422 is reported as 1.42 times as wide, stretched to 1024x576.
        if (std::abs(info.sampleAspect - 1) > 1e-3) {
            char aspect[32];
            std::snprintf(aspect, sizeof aspect, "%.3g", info.sampleAspect);
            _warnings.push_back({asset.file, "Clip '" + clip + "' has pixels " + aspect + " times as wide as tall: it plays stretched to " +
                                                 std::to_string(std::lround(info.width * info.sampleAspect)) + "x" + std::to_string(info.height)});
        }
    }

    bool IsFile(const std::string& path) const {
        std::error_code ec;
        // The error_code overload returns false where the other would throw, so a path that can't
        // be examined is reported as missing instead of stopping the check.
        return fs::is_regular_file(_folder / path, ec);
    }

    struct Probed {
        std::optional<Engine::ClipInfo> info;
        std::string error;
    };

    // Each clip is probed once and failures are remembered too: a broken clip used in ten segments
    // is opened once but reported ten times. The returned reference stays valid as more clips are
    // added, because std::map doesn't move its elements.
    const Probed& Probe(const std::string& clip) {
        auto [it, added] = _probed.try_emplace(clip);
        if (added) it->second.info = _probe.Probe((_folder / clip).string(), it->second.error);
        return it->second;
    }

    void Problem(const OutlineAsset& asset, std::string message) { _problems.push_back({asset.file, std::move(message)}); }

    // The constructor's arguments are held by reference, so they must all outlive the checker.
    const fs::path& _folder;
    Engine::MediaProbe& _probe;
    const StoryOutline& _outline;
    std::vector<StoryProblem>& _problems;
    std::vector<StoryProblem>& _warnings;
    std::set<std::string> _warned;
    std::unordered_map<std::string, const OutlineAsset*> _byName;
    std::map<std::string, Probed> _probed;
};

}  // namespace

StoryReport CheckStory(const std::filesystem::path& folder, Engine::MediaProbe& probe) {
    StoryReport report;
    // Reading adds its own problems to the same list, ahead of those the checker finds.
    auto outline = ReadStoryOutline(folder, report.problems);
    StoryChecker checker(folder, probe, outline, report.problems, report.warnings);
    checker.CheckReferences();
    report.summary.clips = checker.CheckMedia();
    checker.CheckNames();
    report.summary.reachableEndings = checker.CheckReachable();
    checker.CheckCaptions();
    checker.CheckWayOut();
    // Groups the problems by file; the stable sort keeps those of one file in the order they were
    // found.
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const StoryProblem& a, const StoryProblem& b) { return a.file < b.file; });

    report.summary.endings = std::count_if(outline.assets.begin(), outline.assets.end(), [](const OutlineAsset& a) { return a.ending; });
    // Whatever is not an ending counts as a node, so the endings must be counted first.
    report.summary.nodes = outline.assets.size() - report.summary.endings;
    return report;
}

std::string FormatProblem(const StoryProblem& problem) { return problem.file + ": " + problem.message; }

// The text says "Story OK" whatever the numbers are, since a summary holds no problems; the caller
// has to look at the report's problem list before using it.
std::string FormatSummary(const StorySummary& summary) {
    // Adds the plural "s" for every number but one: "0 clips", "1 clip", "2 clips".
    auto count = [](std::size_t n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); };
    return "Story OK: " + count(summary.nodes, "node") + ", " + count(summary.endings, "ending") + ", " + count(summary.clips, "clip") +
           ", " + count(summary.reachableEndings, "ending") + " reachable";
}

}  // namespace Vorn::Kelvo
