// The story authoring tool. `kelvo-story validate DIR` checks the story of a resources folder,
// one line per problem, clips probed with FFmpeg; `kelvo-story graph DIR` prints it as a
// Graphviz DOT digraph. Exit status: 0 all well, 1 problems found, 2 a usage error.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "story/story_check.h"
#include "story/story_graph.h"

namespace {

constexpr const char* kUsage = "usage: kelvo-story validate DIR\n       kelvo-story graph DIR\n";

int Validate(const std::filesystem::path& folder) {
    Engine::FfmpegProbe probe;
    auto report = Vorn::Kelvo::CheckStory(folder, probe);
    for (auto& problem : report.problems) std::printf("%s\n", Vorn::Kelvo::FormatProblem(problem).c_str());
    for (auto& warning : report.warnings) std::printf("warning: %s\n", Vorn::Kelvo::FormatProblem(warning).c_str());
    if (!report.problems.empty()) return 1;
    std::printf("%s\n", Vorn::Kelvo::FormatSummary(report.summary).c_str());
    return 0;
}

// What the files can't say goes to stderr; the graph shows the rest.
int Graph(const std::filesystem::path& folder) {
    std::vector<Vorn::Kelvo::StoryProblem> problems;
    auto outline = Vorn::Kelvo::ReadStoryOutline(folder, problems);
    for (auto& problem : problems) std::fprintf(stderr, "kelvo-story: %s\n", Vorn::Kelvo::FormatProblem(problem).c_str());
    std::fputs(Vorn::Kelvo::StoryGraph(outline).c_str(), stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (args.size() != 2 || (args[0] != "validate" && args[0] != "graph")) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::filesystem::path folder = args[1];
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::fprintf(stderr, "kelvo-story: '%s' is not a folder\n", args[1].c_str());
        return 2;
    }
    try {
        return args[0] == "validate" ? Validate(folder) : Graph(folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kelvo-story: %s\n", e.what());
        return 1;
    }
}
