#pragma once
// Checks a story folder as the game would find it, reporting every problem at once: what the
// files can't say (see story_outline.h), references to missing nodes, endings, clips and sounds,
// frames outside their clip, names used twice, nodes and endings the story never reaches, empty
// captions, and nodes from which no path leads to an ending or a losing branch.

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media_info.h"
#include "story/story_outline.h"

namespace Vorn::Kelvo {

struct StorySummary {
    std::size_t nodes = 0;
    std::size_t endings = 0;
    // Distinct clips the segments play.
    std::size_t clips = 0;
    // Distinct endings reachable from DebugSettings.FirstChoice.
    std::size_t reachableEndings = 0;
};

struct StoryReport {
    // In file order; within a file, in the order of the checks.
    std::vector<StoryProblem> problems;
    // What plays, but not as stored: clips the player turns or stretches. Once per clip.
    std::vector<StoryProblem> warnings;
    StorySummary summary;
};

// Reads and checks the story of `folder`; each clip is probed once, for its frame count.
StoryReport CheckStory(const std::filesystem::path& folder, Engine::MediaProbe& probe);

// "Twists/Stairs.json: Choice1 refers to missing node or ending 'Twists/Attic'"
std::string FormatProblem(const StoryProblem& problem);
// "Story OK: 9 nodes, 3 endings, 7 clips, 3 endings reachable"
std::string FormatSummary(const StorySummary& summary);

}  // namespace Vorn::Kelvo
