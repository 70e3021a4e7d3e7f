#include "story/story_outline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

namespace Vorn::Kelvo {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct AssetFolder {
    std::string_view folder;
    // The game's loader takes a "$type" member when it names the folder's own type.
    std::string_view type;
    bool ending;
};

constexpr AssetFolder kAssetFolders[] = {{"Twists", "Vorn.Kelvo.Twist", false}, {"Endings", "Vorn.Kelvo.Ending", true}};

std::string Describe(const Json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return value.dump();
}

// Whole numbers the loader takes for a 64-bit integer, including 3.0.
bool IsWhole(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    double d = value.get<double>();
    return d == std::floor(d) && d >= -0x1p63 && d < 0x1p63;
}

// The members of one JSON object, read as the game's loader reads them: null or absent keeps
// the default, and a member that no field takes is unknown.
class Members {
public:
    Members(const Json& object, std::string prefix, const std::string& file, std::vector<StoryProblem>& problems)
        : _object(object), _prefix(std::move(prefix)), _file(file), _problems(problems) {}

    // False when the member is of the wrong kind.
    bool Text(const std::string& name, std::string* field = nullptr) {
        auto* m = Take(name);
        if (!m) return true;
        if (!m->is_string()) {
            WrongKind(name, "a string", *m);
            return false;
        }
        if (field) *field = m->get<std::string>();
        return true;
    }

    void Whole(const std::string& name, std::int64_t& field) {
        auto* m = Take(name);
        if (!m) return;
        if (!IsWhole(*m)) return WrongKind(name, "a whole number", *m);
        field = m->is_number_float() ? static_cast<std::int64_t>(m->get<double>()) : m->get<std::int64_t>();
    }

    void Number(const std::string& name) {
        auto* m = Take(name);
        if (m && !m->is_number()) WrongKind(name, "a number", *m);
    }

    // A path of an asset or a file; false when the member is of the wrong kind.
    bool Path(const std::string& name, std::string_view expected, std::optional<std::string>& field) {
        auto* m = Take(name);
        if (!m) return true;
        if (!m->is_string()) {
            WrongKind(name, expected, *m);
            return false;
        }
        field = m->get<std::string>();
        return true;
    }

    void Segments(const std::string& name, std::vector<OutlineSegment>& list) {
        auto* m = Take(name);
        if (!m) return;
        if (!m->is_array()) return WrongKind(name, "a list of segments", *m);
        for (std::size_t i = 0; i < m->size(); ++i) {
            auto where = _prefix + name + "[" + std::to_string(i) + "]";
            auto& element = (*m)[i];
            if (element.is_null()) {
                list.emplace_back().where = where;
            } else if (!element.is_object()) {
                Problem(where + " should be a segment object, found " + Describe(element));
            } else {
                list.push_back(ReadSegment(element, where));
            }
        }
    }

    void Type(std::string_view type) {
        _known.emplace_back("$type");
        auto it = _object.find("$type");
        if (it != _object.end() && !(it->is_string() && it->get<std::string>() == type))
            Problem("$type should be \"" + std::string(type) + "\", found " + Describe(*it));
    }

    void Finish() {
        for (auto& [key, value] : _object.items())
            if (std::find(_known.begin(), _known.end(), key) == _known.end()) Problem("unknown member '" + _prefix + key + "'");
    }

private:
    const Json* Take(const std::string& name) {
        _known.push_back(name);
        auto it = _object.find(name);
        return it == _object.end() || it->is_null() ? nullptr : &*it;
    }

    OutlineSegment ReadSegment(const Json& element, const std::string& where) {
        OutlineSegment segment;
        segment.where = where;
        Members m(element, where + ".", _file, _problems);
        m.Path("Clip", "a clip path", segment.clip);
        m.Whole("StartFrame", segment.startFrame);
        m.Whole("EndFrame", segment.endFrame);
        m.Text("FinaleText");
        m.Path("FinaleAudio", "a sound path", segment.finaleAudio);
        m.Finish();
        return segment;
    }

    void WrongKind(const std::string& name, std::string_view expected, const Json& found) {
        Problem(_prefix + name + " should be " + std::string(expected) + ", found " + Describe(found));
    }

    void Problem(std::string message) { _problems.push_back({_file, std::move(message)}); }

    const Json& _object;
    std::string _prefix;
    const std::string& _file;
    std::vector<StoryProblem>& _problems;
    std::vector<std::string> _known;
};

// The JSON object of a file; none, with the problem added, when there is none to read.
std::optional<Json> ReadObject(const fs::path& folder, const std::string& file, std::vector<StoryProblem>& problems) {
    std::error_code ec;
    if (!fs::is_regular_file(folder / file, ec)) {
        problems.push_back({file, "the file is missing"});
        return std::nullopt;
    }
    std::ifstream in(folder / file, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        problems.push_back({file, "can't read the file"});
        return std::nullopt;
    }
    Json json;
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        auto at = what.find("parse error at ");
        problems.push_back({file, at == std::string::npos ? "malformed JSON: " + what : "malformed JSON at " + what.substr(at + 15)});
        return std::nullopt;
    }
    if (!json.is_object()) {
        problems.push_back({file, "should hold a JSON object, found " + Describe(json)});
        return std::nullopt;
    }
    return json;
}

OutlineAsset ReadAsset(const fs::path& folder, const AssetFolder& kind, const std::string& stem, std::vector<StoryProblem>& problems) {
    OutlineAsset asset;
    asset.name = std::string(kind.folder) + "/" + stem;
    asset.file = asset.name + ".json";
    asset.ending = kind.ending;
    auto json = ReadObject(folder, asset.file, problems);
    if (!json) return asset;
    asset.readable = true;

    Members m(*json, "", asset.file, problems);
    m.Type(kind.type);
    m.Segments("StartVideo", asset.startVideo);
    for (int n = 1; n <= 2; ++n) {
        auto& choice = asset.choices[n - 1];
        auto member = "Choice" + std::to_string(n);
        choice.textKnown = m.Text(member + "_Text", &choice.text);
        m.Text(member + "_FinaleText");
        choice.targetKnown = m.Path(member, "a node or ending name", choice.target);
        m.Segments(member + "_Video", choice.video);
    }
    if (kind.ending) m.Text("FinalText");
    m.Finish();
    return asset;
}

std::optional<std::string> ReadFirstChoice(const fs::path& folder, std::vector<StoryProblem>& problems) {
    const std::string file(kDebugSettingsFile);
    auto json = ReadObject(folder, file, problems);
    if (!json) return std::nullopt;
    Members m(*json, "", file, problems);
    m.Number("FinaleShowDuration");
    m.Number("PlaybackSpeed");
    std::optional<std::string> first;
    bool known = m.Path("FirstChoice", "a node or ending name", first);
    m.Finish();
    if (!known) return std::nullopt;
    return first.value_or("");
}

std::vector<std::string> JsonStems(const fs::path& folder) {
    std::vector<std::string> stems;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
    std::sort(stems.begin(), stems.end());
    return stems;
}

}  // namespace

StoryOutline ReadStoryOutline(const std::filesystem::path& folder, std::vector<StoryProblem>& problems) {
    StoryOutline outline;
    for (auto& kind : kAssetFolders)
        for (auto& stem : JsonStems(folder / kind.folder)) outline.assets.push_back(ReadAsset(folder, kind, stem, problems));
    outline.firstChoice = ReadFirstChoice(folder, problems);
    return outline;
}

}  // namespace Vorn::Kelvo
