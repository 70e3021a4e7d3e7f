#pragma once
// A story folder as its files say it, read from the raw JSON rather than through the game's
// assets, so that one broken file hides nothing of the others; the members are read through the
// loader's own field lists, so both know the same names. A member that can't be read is a
// problem and keeps its default. What the validator and the graph work on.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vorn::Kelvo {

// One problem of a story folder: the file, by its path in the folder, and what is wrong.
struct StoryProblem {
    std::string file;
    std::string message;

    bool operator==(const StoryProblem&) const = default;
};

struct OutlineSegment {
    // The segment's member path, "Choice1_Video[0]".
    std::string where;
    // None when unset.
    std::optional<std::string> clip;
    std::int64_t startFrame = 0;
    std::int64_t endFrame = 0;
    std::optional<std::string> finaleAudio;
};

struct OutlineChoice {
    std::string text;
    // False when the caption member can't be read.
    bool textKnown = true;
    // The node or ending it leads to; none for a losing branch.
    std::optional<std::string> target;
    // False when the Choice member can't be read, so where it leads is unknown.
    bool targetKnown = true;
    std::vector<OutlineSegment> video;
};

// A node or an ending.
struct OutlineAsset {
    // "Twists/Stairs", as references name it.
    std::string name;
    // "Twists/Stairs.json"
    std::string file;
    bool ending = false;
    // False when the file isn't readable JSON holding an object: nothing of it is known.
    bool readable = false;
    std::vector<OutlineSegment> startVideo;
    std::array<OutlineChoice, 2> choices;

    // Every choice's destination is known.
    bool exitsKnown() const { return readable && choices[0].targetKnown && choices[1].targetKnown; }
};

struct StoryOutline {
    // Nodes, then endings, each in name order.
    std::vector<OutlineAsset> assets;
    // DebugSettings.FirstChoice: none when it can't be read, empty when unset.
    std::optional<std::string> firstChoice;
};

inline constexpr std::string_view kDebugSettingsFile = "DebugSettings.json";

// Reads DIR/Twists/*.json, DIR/Endings/*.json and DIR/DebugSettings.json, adding to `problems`
// what can't be read: a missing or unreadable file, malformed JSON, a member of the wrong kind,
// an unknown member.
StoryOutline ReadStoryOutline(const std::filesystem::path& folder, std::vector<StoryProblem>& problems);

}  // namespace Vorn::Kelvo
