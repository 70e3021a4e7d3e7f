// The story checker on small stories under tests/story/fixtures, one per kind of problem, with
// a fake probe that reads each clip's frame count from the clip file's text; and the graph.

#include "story/story_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "story/story_graph.h"
#include "story/twist.h"
#include "tests/support/paths.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Kelvo::CheckStory;
using Vorn::Kelvo::FormatProblem;
using Vorn::Kelvo::FormatSummary;
using Vorn::Kelvo::StoryProblem;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

// A clip file holds its frame count as text, or "no video"; anything else can't be read.
class FakeProbe : public Engine::MediaProbe {
public:
    // Gives one of three outcomes: a clip with video, a clip with sound only, or nullopt with an
    // error text. The file name is noted before the file is read, so failed probes are recorded
    // too.
    std::optional<Engine::ClipInfo> Probe(const std::string& path, std::string& error) override {
        probed.push_back(fs::path(path).filename().string());
        std::ifstream in(path);
        std::string text(std::istreambuf_iterator<char>(in), {});
        while (!text.empty() && text.back() == '\n') text.pop_back();
        Engine::ClipInfo info;
        info.hasAudio = true;
        // Sound only is a successful probe, unlike unreadable text: hasVideo is simply not set,
        // and the checker has its own message for that.
        if (text == "no video") return info;
        // "<frames> turned <degrees>" and "<frames> wide <sample aspect>" tell how the clip is shown.
        std::istringstream words(text);
        std::string frames, how;
        // A plain "120" leaves how empty and value at zero, so neither the rotation nor the pixel
        // shape is touched.
        double value = 0;
        words >> frames >> how >> value;
        if (how == "turned") info.rotation = static_cast<int>(value);
        if (how == "wide") info.sampleAspect = value;
        info.width = 160;
        info.height = 90;
        // The whole first word has to be a number: "12x" stops before its end and an empty file
        // has no digits, so both are refused. "0" is accepted, which gives a clip that has a video
        // stream but no frames.
        auto [end, ec] = std::from_chars(frames.data(), frames.data() + frames.size(), info.frameCount);
        if (ec != std::errc() || end != frames.data() + frames.size() || frames.empty()) {
            error = "not a clip";
            return std::nullopt;
        }
        info.hasVideo = true;
        info.frameRate = 30;
        return info;
    }

    // File names in the order they were probed, repeats included, so a clip read twice would show
    // up as an extra entry.
    std::vector<std::string> probed;
};

fs::path Fixture(const std::string& name) { return fs::path(Testing::SourceDir()) / "tests/story/fixtures" / name; }

// Keeps the report's order, which the tests on broken stories compare as well.
std::vector<std::string> Lines(const std::vector<StoryProblem>& problems) {
    std::vector<std::string> lines;
    for (auto& p : problems) lines.push_back(FormatProblem(p));
    return lines;
}

TEST(StoryCheck, PassesASoundStoryAndSumsItUp) {
    FakeProbe probe;
    auto report = CheckStory(Fixture("valid"), probe);
    EXPECT_THAT(Lines(report.problems), testing::IsEmpty());
    EXPECT_EQ(FormatSummary(report.summary), "Story OK: 2 nodes, 2 endings, 2 clips, 2 endings reachable");
    // lamp.mp4 is played by two segments but read once.
    EXPECT_THAT(probe.probed, UnorderedElementsAre("lamp.mp4", "storm.mp4"));
}

TEST(StoryCheck, WarnsOnceOfEachClipThatPlaysTurnedOrStretched) {
    Testing::TempFolder story;
    // Works on a copy of the sound story, so only the two clip files differ from it and the shared
    // fixture stays as it is.
    fs::copy(Fixture("valid"), story.path(), fs::copy_options::recursive);
    story.Write("Clips/lamp.mp4", "120 turned 90");
    // The probe reports 160x90, so pixels 1.5 times as wide give 160 * 1.5 = 240 across with the
    // height still 90.
    story.Write("Clips/storm.mp4", "60 wide 1.5");
    FakeProbe probe;
    auto report = CheckStory(story.path(), probe);
    // Odd shapes are warnings, kept in a list of their own; the story still passes.
    EXPECT_THAT(Lines(report.problems), testing::IsEmpty());
    EXPECT_THAT(Lines(report.warnings),
                UnorderedElementsAre(HasSubstr("Clip 'Clips/lamp.mp4' is stored turned: it plays turned 90 degrees clockwise"),
                                     HasSubstr("Clip 'Clips/storm.mp4' has pixels 1.5 times as wide as tall: it plays stretched to 240x90")));
}

TEST(StoryCheck, SummaryCountsInTheSingular) {
    EXPECT_EQ(FormatSummary({.nodes = 1, .endings = 1, .clips = 1, .reachableEndings = 1}),
              "Story OK: 1 node, 1 ending, 1 clip, 1 ending reachable");
}

// One fixture folder with the full text of every problem expected from it, in the report's order.
// The folder name also becomes the test's name, so it may hold only letters, digits and
// underscores.
struct BrokenStory {
    std::string fixture;
    std::vector<std::string> problems;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside BrokenStory;
// failures then name the fixture instead of printing the whole list.
void PrintTo(const BrokenStory& story, std::ostream* out) { *out << story.fixture; }

class StoryCheckProblems : public testing::TestWithParam<BrokenStory> {};

TEST_P(StoryCheckProblems, AreEachReportedOnceNamingTheirFile) {
    FakeProbe probe;
    auto report = CheckStory(Fixture(GetParam().fixture), probe);
    // Compares count, order and whole text, so a problem reported twice, or one too many, fails
    // here.
    EXPECT_THAT(Lines(report.problems), ElementsAreArray(GetParam().problems));
}

// The expected lists go by file, with DebugSettings.json first, then Endings, then Twists. Frame
// limits count from zero: a clip of 120 frames has frames 0 to 119, so a StartFrame or EndFrame of
// 120 is already outside. When a new kind of problem is added, its fixture folder and its line
// here go together.
INSTANTIATE_TEST_SUITE_P(
    Kinds, StoryCheckProblems,
    testing::Values(
        // A broken file hides nothing of the others.
        BrokenStory{"malformed_json",
                    {"Twists/Lamp.json: malformed JSON at line 3, column 1: syntax error while parsing object key - unexpected '}'; "
                     "expected string literal",
                     "Twists/Stairs.json: Choice1 refers to missing node or ending 'Twists/Attic'"}},
        BrokenStory{"wrong_kind",
                    {"DebugSettings.json: PlaybackSpeed should be a number, found \"fast\"",
                     "Twists/Lamp.json: StartVideo should be a list of segments, found an object",
                     "Twists/Lamp.json: Choice1_Text should be a string, found 5",
                     "Twists/Lamp.json: Choice1 should be a node or ending name, found a list",
                     "Twists/Lamp.json: Choice2_Video[0] should be a segment object, found 7",
                     "Twists/Lamp.json: Choice2_Video[1].StartFrame should be a whole number, found 1.5"}},
        BrokenStory{"unknown_member",
                    {"Endings/Dawn.json: unknown member 'Colour'",
                     "Twists/Lamp.json: $type should be \"Vorn.Kelvo.Twist\", found \"Vorn.Kelvo.Ending\"",
                     "Twists/Lamp.json: unknown member 'StartVideo[0].Lenght'",
                     "Twists/Lamp.json: unknown member 'Choice3'",
                     "Twists/Lamp.json: unknown member 'FinalText'"}},
        BrokenStory{"missing_reference",
                    {"Endings/Dawn.json: Choice1 refers to missing node or ending 'Twists/Nowhere'",
                     "Twists/Lamp.json: Choice1 refers to missing node or ending 'Twists/Attic'"}},
        BrokenStory{"missing_first_choice", {"DebugSettings.json: FirstChoice refers to missing node or ending 'Twists/Lighthouse'"}},
        BrokenStory{"first_choice_unset", {"DebugSettings.json: FirstChoice is not set"}},
        BrokenStory{"no_debug_settings", {"DebugSettings.json: the file is missing"}},
        BrokenStory{"missing_files",
                    {"Twists/Lamp.json: StartVideo[0].Clip refers to missing clip file 'Clips/attic.mp4'",
                     "Twists/Lamp.json: StartVideo[1].FinaleAudio refers to missing sound file 'Sounds/bell.wav'",
                     "Twists/Lamp.json: Choice1_Video[0].Clip is not set"}},
        BrokenStory{"frames_outside",
                    {"Twists/Lamp.json: StartVideo[0].StartFrame -1 is outside 'Clips/lamp.mp4' (frames 0 to 119)",
                     "Twists/Lamp.json: StartVideo[1].StartFrame 120 is outside 'Clips/lamp.mp4' (frames 0 to 119)",
                     "Twists/Lamp.json: StartVideo[2].EndFrame 120 is outside 'Clips/lamp.mp4' (frames 0 to 119)",
                     "Twists/Lamp.json: StartVideo[3].EndFrame 40 is before StartFrame 50"}},
        BrokenStory{"bad_clips",
                    {"Twists/Lamp.json: StartVideo[0].Clip 'Clips/broken.mp4' can't be read: not a clip",
                     "Twists/Lamp.json: StartVideo[1].Clip 'Clips/voice.mp4' has no video stream",
                     "Twists/Lamp.json: StartVideo[2].Clip 'Clips/blank.mp4' has no video frames"}},
        BrokenStory{"duplicate_name", {"Endings/Dawn.json: asset name 'Dawn' is also used by Twists/Dawn.json"}},
        // An ending's choices are never offered, so Dawn's Choice1 leads nowhere.
        BrokenStory{"unreachable",
                    {"Endings/Storm.json: can't be reached from FirstChoice 'Twists/Lamp'",
                     "Twists/Cellar.json: can't be reached from FirstChoice 'Twists/Lamp'"}},
        BrokenStory{"empty_caption", {"Twists/Lamp.json: Choice1_Text is empty", "Twists/Lamp.json: Choice2_Text is empty"}},
        BrokenStory{"no_way_out",
                    {"Twists/Attic.json: no way out: no path from this node reaches an ending or a losing branch",
                     "Twists/Stairs.json: no way out: no path from this node reaches an ending or a losing branch"}}),
    [](const testing::TestParamInfo<BrokenStory>& info) { return info.param.fixture; });

// An asset's fields as a record, to write them out as the loader reads them.
class AssetRecord : public Engine::Record {
public:
    // Holds the asset by reference, so the asset must outlive the record.
    explicit AssetRecord(Engine::Asset& asset) : _asset(asset) {}
    // Passes the visitor to the asset's own Fields, so the JSON gets the members the asset itself
    // names and no second list has to be kept in step.
    void Fields(Engine::FieldVisitor& v) override { _asset.Fields(v); }

private:
    Engine::Asset& _asset;
};

std::string Written(Engine::Asset& asset) {
    AssetRecord record(asset);
    return Engine::ToJson(record);
}

// Writes default assets out through their own fields and reads them back with the outline reader.
// A member added to an asset but not to the outline would come back as a problem, so the two can't
// drift apart unnoticed.
TEST(StoryOutline, KnowsEveryMemberTheLoaderReads) {
    Vorn::Kelvo::Twist node;
    // One default segment in each list makes the segment's members get written too; an empty list
    // would leave them untested.
    node.StartVideo.resize(1);
    node.Choice1_Video.resize(1);
    node.Choice2_Video.resize(1);
    Vorn::Kelvo::Ending ending;
    ending.StartVideo.resize(1);
    Vorn::Kelvo::DebugSettings settings;
    Testing::TempFolder folder;
    folder.Write("Twists/Lamp.json", Written(node));
    folder.Write("Endings/Dawn.json", Written(ending));
    folder.Write("DebugSettings.json", Written(settings));

    std::vector<StoryProblem> problems;
    auto outline = Vorn::Kelvo::ReadStoryOutline(folder.path(), problems);
    EXPECT_THAT(Lines(problems), testing::IsEmpty());
    // Two assets for three files: the debug settings are read but aren't counted as an asset.
    ASSERT_EQ(outline.assets.size(), 2u);
    // Only the node was given a clip for its second choice, so this also shows that nodes come
    // before endings in the outline, though the problem lists name Endings first.
    EXPECT_EQ(outline.assets[0].choices[1].video.size(), 1u);
}

// The problems are dropped on purpose, since broken stories are drawn as well.
std::string Graph(const std::string& fixture) {
    std::vector<StoryProblem> problems;
    return Vorn::Kelvo::StoryGraph(Vorn::Kelvo::ReadStoryOutline(Fixture(fixture), problems));
}

TEST(StoryGraph, DrawsNodesEndingsAndLossesWithCaptions) {
    // The a-numbers follow the outline's order: the nodes Lamp and Stairs are a0 and a1, the
    // endings Dawn and Storm a2 and a3. Lamp's second choice has no target, so it gets a "lost"
    // shape of its own. The whole text is compared, so spacing and line order count too.
    EXPECT_EQ(Graph("valid"), R"(digraph story {
  node [fontname="Helvetica"];
  start [shape=point];
  start -> a0;
  a0 [shape=box, label="Lamp"];
  a0 -> a1 [label="Climb the \"stairs\""];
  lost1 [shape=octagon, label="lost"];
  a0 -> lost1 [label="Walk away"];
  a1 [shape=box, label="Stairs"];
  a1 -> a2 [label="Light the lamp \\o/"];
  a1 -> a3 [label="Wait"];
  a2 [shape=doubleoctagon, label="Dawn"];
  a3 [shape=doubleoctagon, label="Storm"];
}
)");
}

TEST(StoryGraph, MarksUnreadableNodesAndMissingReferences) {
    auto dot = Graph("malformed_json");
    // The raw string needs the "dot" delimiter because the label holds a closing bracket followed
    // by a quote, which would end a plain one.
    EXPECT_THAT(dot, HasSubstr(R"dot(a0 [shape=box, style=dashed, color=red, label="Lamp\n(unreadable)"];)dot"));
    // A choice whose target is missing keeps its arrow and caption, and points to a placeholder
    // drawn for the missing name.
    EXPECT_THAT(dot, HasSubstr(R"(a1 -> missing1 [label="Climb"];)"));
    EXPECT_THAT(dot, HasSubstr(R"dot(missing1 [shape=box, style=dashed, color=red, label="Twists/Attic\n(missing)"];)dot"));
}

TEST(StoryGraph, QuotesTextForDot) {
    // Quotes get a backslash, a backslash is doubled, and the carriage return with its line feed
    // becomes one written \n.
    EXPECT_EQ(Vorn::Kelvo::DotQuoted("Say \"hi\" \\o/\r\nnow"), R"("Say \"hi\" \\o/\nnow")");
}

}  // namespace
