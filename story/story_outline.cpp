/*
 * Turns a story folder into plain outline data and a list of problems, going on to the next file
 * when one can't be read. Each file is parsed to JSON, then a temporary Twist, Ending or
 * DebugSettings runs its own field list with a MemberReader as the visitor. Texts and whole
 * numbers land in that object, while reference paths, wrong kinds and segment paths go into
 * Findings, keyed by the address of the field. The outline is joined from the two, so the object
 * has to stay alive, and its lists unmoved, until the joining is done.
 */
#include "story/story_outline.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "story/twist.h"

namespace Vorn::Kelvo {

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

struct AssetFolder {
    std::string_view folder;
    // The game's loader takes a "$type" member when it names the folder's own type.
    std::string_view type;
    // Chooses whether an Ending's or a Twist's field list is read, and is copied into the asset.
    bool ending;
};

// The order of the rows puts nodes before endings in the outline.
constexpr AssetFolder kAssetFolders[] = {{"Twists", "Vorn.Kelvo.Twist", false}, {"Endings", "Vorn.Kelvo.Ending", true}};

// Scalars are shown as JSON, so the text "12" keeps its quotes in a message and can be told from
// the number 12; a list or object is only named by its kind, which keeps the message short.
std::string Describe(const Json& value) {
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    return value.dump();
}

// Whole numbers the loader takes for a 64-bit integer, including 3.0.
bool IsWhole(const Json& value) {
    // This test has to come first: the library counts unsigned values as integers too, so
    // 9223372036854775808 would pass the next line and not fit the field.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<std::int64_t>::max());
    if (value.is_number_integer()) return true;
    if (!value.is_number_float()) return false;
    double d = value.get<double>();
    // 3.0 passes and 3.5 fails. The upper bound is exclusive because 2^63 is exact as a double but
    // one more than the field can hold, while -2^63 still fits.
    return d == std::floor(d) && d >= -0x1p63 && d < 0x1p63;
}

// What reading a file's members found beyond the values its fields take, by the field's
// address: the path each reference holds, the fields whose member is of the wrong kind, and the
// member path of each segment a list holds.
struct Findings {
    // Has an entry only where the member held a string. Unset and wrong-kind references both lack
    // one; Known() tells them apart.
    std::map<const void*, std::string> paths;
    std::set<const void*> wrongKind;
    // Entry i belongs to element i of the list as filled, while its text carries the index in the
    // file, which is higher once an element has been left out.
    std::map<const void*, std::vector<std::string>> segmentPaths;

    bool Known(const void* field) const { return !wrongKind.contains(field); }
    std::optional<std::string> Path(const void* field) const {
        auto it = paths.find(field);
        if (it == paths.end()) return std::nullopt;
        return it->second;
    }
};

// What a reference of the story's formats should hold, as the messages say it.
std::string_view Expected(const std::type_info& type) {
    if (type == typeid(Twist)) return "a node or ending name";
    if (type == typeid(Engine::VideoClip)) return "a clip path";
    if (type == typeid(Engine::AudioClip)) return "a sound path";
    // A reference type without words here is a gap in the program, not in the story, so it throws
    // instead of adding a problem.
    throw std::logic_error(std::string("the story check has no words for a reference to ") + type.name());
}

// The members of one JSON object, read through the loader's own field list as the loader reads
// them: null or absent keeps the default, and a member that no field takes is unknown. Texts
// and whole numbers land in the fields, the rest in the findings.
class MemberReader : public Engine::FieldVisitor {
public:
    // Only the prefix is held by value; the object, file name, problems and findings must outlive
    // the reader. The prefix goes before each member name in messages, as in
    // "Choice1_Video[0].Clip".
    MemberReader(const Json& object, std::string prefix, const std::string& file, std::vector<StoryProblem>& problems,
                 Findings& findings)
        : _object(object), _prefix(std::move(prefix)), _file(file), _problems(problems), _findings(findings) {}

    // Marks "$type" as known even when it is absent, so that Finish() doesn't report it. Unlike
    // the other members, a null here is a problem.
    void Type(std::string_view type) {
        _known.emplace_back("$type");
        auto it = _object.find("$type");
        if (it != _object.end() && !(it->is_string() && it->get<std::string>() == type))
            Problem("$type should be \"" + std::string(type) + "\", found " + Describe(*it));
    }

    // Call this after the fields have been visited: Take() collects the known names, and before
    // that each member would look unknown.
    void Finish() {
        for (auto& [key, value] : _object.items())
            if (std::find(_known.begin(), _known.end(), key) == _known.end()) Problem("unknown member '" + _prefix + key + "'");
    }

    void Visit(std::string_view name, std::string& field) override {
        auto* m = Take(name);
        if (!m) return;
        if (!m->is_string()) return WrongKind(name, "a string", *m, &field);
        field = m->get<std::string>();
    }

    void Visit(std::string_view name, std::int64_t& field) override {
        auto* m = Take(name);
        if (!m) return;
        if (!IsWhole(*m)) return WrongKind(name, "a whole number", *m, &field);
        // A float such as 3.0 goes through double; the range check in IsWhole() is what keeps this
        // cast defined.
        field = m->is_number_float() ? static_cast<std::int64_t>(m->get<double>()) : m->get<std::int64_t>();
    }

    // Only the kind is checked. The outline carries no float, so the value isn't stored and the
    // field keeps its default.
    void Visit(std::string_view name, float& field) override {
        auto* m = Take(name);
        if (m && !m->is_number()) WrongKind(name, "a number", *m, &field);
    }

    // The words are looked up before the member, so an unsupported reference type fails even on a
    // file that leaves the member out.
    void VisitAsset(std::string_view name, const Engine::AssetSlot& slot) override {
        auto expected = Expected(slot.type);
        auto* m = Take(name);
        if (!m) return;
        if (!m->is_string()) return WrongKind(name, expected, *m, slot.field);
        // Nothing is loaded: the pointer field stays null and the path is kept as text.
        _findings.paths[slot.field] = m->get<std::string>();
    }

    // Segments that are neither null nor objects are left out of the list.
    void VisitList(std::string_view name, const Engine::ListSlot& slot) override {
        // A null or absent list gets no entry in segmentPaths. Segments() copes because the list
        // is then empty and its loop doesn't look one up.
        auto* m = Take(name);
        if (!m) return;
        if (!m->is_array()) return WrongKind(name, "a list of segments", *m, slot.list);
        auto& paths = _findings.segmentPaths[slot.list];
        // Counted first so that the list is sized once. Findings are keyed by element addresses,
        // which growing the list in the loop could change. For [{...}, 5, null] the count is 2:
        // the 5 is reported, and the null becomes element 1 with the path "[2]".
        auto taken = std::count_if(m->begin(), m->end(), [](const Json& e) { return e.is_null() || e.is_object(); });
        slot.resize(slot.list, static_cast<std::size_t>(taken));
        for (std::size_t i = 0; i < m->size(); ++i) {
            auto where = _prefix + std::string(name) + "[" + std::to_string(i) + "]";
            auto& element = (*m)[i];
            if (!element.is_null() && !element.is_object()) {
                Problem(where + " should be a segment object, found " + Describe(element));
                continue;
            }
            // Added before the null test, so a null segment still has a path and keeps its
            // defaults.
            paths.push_back(where);
            if (element.is_null()) continue;
            // The nested reader shares the problems and findings but has its own known names, so a
            // segment's members are checked against the segment's fields alone.
            MemberReader segment(element, where + ".", _file, _problems, _findings);
            slot.element(slot.list, paths.size() - 1, segment);
            segment.Finish();
        }
    }

    // A list element, visited under no name of its own.
    void VisitRecord(std::string_view name, const Engine::RecordSlot& slot) override {
        // An unnamed record's fields are read from this same object. A named one would need an
        // object and prefix of its own, which isn't supported.
        if (!name.empty()) Unsupported(name);
        slot.fields(slot.record, *this);
    }

    // No story file has fields of these kinds.
    void Visit(std::string_view name, bool&) override { Unsupported(name); }
    void Visit(std::string_view name, std::int32_t&) override { Unsupported(name); }
    void Visit(std::string_view name, std::uint64_t&) override { Unsupported(name); }
    void Visit(std::string_view name, double&) override { Unsupported(name); }
    void Visit(std::string_view name, Engine::Value&) override { Unsupported(name); }
    void VisitEnum(std::string_view name, const Engine::EnumSlot&) override { Unsupported(name); }
    void VisitObject(std::string_view name, Engine::GameObject*&) override { Unsupported(name); }
    void VisitComponent(std::string_view name, const Engine::ComponentSlot&) override { Unsupported(name); }

private:
    // The name is noted before the lookup, so a member that is null still counts as known. Null
    // and absent both give nullptr, which callers take as "keep the default".
    const Json* Take(std::string_view name) {
        _known.emplace_back(name);
        auto it = _object.find(name);
        return it == _object.end() || it->is_null() ? nullptr : &*it;
    }

    // Marks the field as well as reporting it, so the outline can tell "unset" from "can't be
    // read".
    void WrongKind(std::string_view name, std::string_view expected, const Json& found, const void* field) {
        _findings.wrongKind.insert(field);
        Problem(_prefix + std::string(name) + " should be " + std::string(expected) + ", found " + Describe(found));
    }

    void Problem(std::string message) { _problems.push_back({_file, std::move(message)}); }

    // A field list that outgrows this reader stops the check instead of being skipped silently.
    [[noreturn]] void Unsupported(std::string_view name) const {
        throw std::logic_error("the story check can't read the kind of field '" + _prefix + std::string(name) + "'");
    }

    const Json& _object;
    std::string _prefix;
    const std::string& _file;
    std::vector<StoryProblem>& _problems;
    Findings& _findings;
    std::vector<std::string> _known;
};

// The list must be the very one the reader filled, not a copy, because its address and those of
// its elements' fields are the keys into the findings.
std::vector<OutlineSegment> Segments(const std::vector<Twist::Video>& list, const Findings& found) {
    std::vector<OutlineSegment> segments;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto& video = list[i];
        segments.push_back({found.segmentPaths.at(&list)[i], found.Path(&video.Clip), video.StartFrame, video.EndFrame,
                            found.Path(&video.FinaleAudio)});
    }
    return segments;
}

// Where a choice lives in the loader's node.
struct ChoiceFields {
    std::string Twist::*text;
    Twist* Twist::*target;
    std::vector<Twist::Video> Twist::*video;
};

// Entry n fills OutlineAsset::choices[n], so both need the same length and order.
constexpr ChoiceFields kChoiceFields[] = {{&Twist::Choice1_Text, &Twist::Choice1, &Twist::Choice1_Video},
                                          {&Twist::Choice2_Text, &Twist::Choice2, &Twist::Choice2_Video}};

// The JSON object of a file; none, with the problem added, when there is none to read.
std::optional<Json> ReadObject(const fs::path& folder, const std::string& file, std::vector<StoryProblem>& problems) {
    // With an error code the test doesn't throw; a path that can't be examined is reported as
    // missing too.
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

// An unreadable file still yields an asset with its name, so references to it aren't taken for
// missing ones; only `readable` stays false.
OutlineAsset ReadAsset(const fs::path& folder, const AssetFolder& kind, const std::string& stem, std::vector<StoryProblem>& problems) {
    OutlineAsset asset;
    asset.name = std::string(kind.folder) + "/" + stem;
    asset.file = asset.name + ".json";
    asset.ending = kind.ending;
    auto json = ReadObject(folder, asset.file, problems);
    if (!json) return asset;
    asset.readable = true;

    // Ending derives from Twist, so the code below reads the choices of both through Twist's
    // members. Only an Ending's list takes FinalText; in a node it is reported as unknown.
    std::unique_ptr<Twist> fields = kind.ending ? std::make_unique<Ending>() : std::make_unique<Twist>();
    Findings found;
    MemberReader m(*json, "", asset.file, problems, found);
    m.Type(kind.type);
    fields->Fields(m);
    m.Finish();

    asset.startVideo = Segments(fields->StartVideo, found);
    for (std::size_t n = 0; n < asset.choices.size(); ++n) {
        auto& choice = asset.choices[n];
        auto& text = (*fields).*kChoiceFields[n].text;
        // This has to be a reference: the address of a local copy would match nothing in the
        // findings.
        auto& target = (*fields).*kChoiceFields[n].target;
        choice.text = text;
        choice.textKnown = found.Known(&text);
        // No target with targetKnown true is a losing branch; no target with targetKnown false
        // means the member couldn't be read.
        choice.target = found.Path(&target);
        choice.targetKnown = found.Known(&target);
        choice.video = Segments((*fields).*kChoiceFields[n].video, found);
    }
    return asset;
}

std::optional<std::string> ReadFirstChoice(const fs::path& folder, std::vector<StoryProblem>& problems) {
    const std::string file(kDebugSettingsFile);
    auto json = ReadObject(folder, file, problems);
    if (!json) return std::nullopt;
    DebugSettings fields;
    Findings found;
    MemberReader m(*json, "", file, problems, found);
    fields.Fields(m);
    m.Finish();
    if (!found.Known(&fields.FirstChoice)) return std::nullopt;
    // Unset becomes an empty string, because none already stands for "can't be read".
    return found.Path(&fields.FirstChoice).value_or("");
}

std::vector<std::string> JsonStems(const fs::path& folder) {
    std::vector<std::string> stems;
    std::error_code ec;
    // A folder that can't be opened gives no entries rather than an exception. Subfolders aren't
    // entered.
    for (auto& entry : fs::directory_iterator(folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") stems.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps assets and problems in the same order from run
    // to run.
    std::sort(stems.begin(), stems.end());
    return stems;
}

}  // namespace

// Problems are appended to what the caller passes in, nodes first, then endings, then the debug
// settings.
StoryOutline ReadStoryOutline(const std::filesystem::path& folder, std::vector<StoryProblem>& problems) {
    StoryOutline outline;
    for (auto& kind : kAssetFolders)
        for (auto& stem : JsonStems(folder / kind.folder)) outline.assets.push_back(ReadAsset(folder, kind, stem, problems));
    outline.firstChoice = ReadFirstChoice(folder, problems);
    return outline;
}

}  // namespace Vorn::Kelvo
