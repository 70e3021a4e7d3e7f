// The time from starting the real game binary, headless, to the menu on show: from just before
// the fork to the moment its log line "UI Screen: _ >> Menu" arrives on the game's standard
// error; the game is then ended. This takes in process creation, dynamic linking, the SDL,
// FFmpeg and font set-up, the configurator, the localization tables, the story and the
// player's record. Two resource folders are compared in the same run, both of links to the
// game's resources: the sample story as it is, and a generated story of 1,000 nodes on the
// same clips with 100 endings and a 10 MB menu localization table. Each story's data folder
// gets one unmeasured first launch, so the measured launches are repeat launches with the
// files in the system's cache.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMenuShown = "UI Screen: _ >> Menu";
constexpr int kNodes = 1000;
constexpr int kEndings = 100;
constexpr std::size_t kTableBytes = 10 * 1024 * 1024;
constexpr int kRuns = 7;

struct Clip {
    const char* path;
    int frames;
};
const std::vector<Clip> kClips = {{"Clips/lamp_room.mp4", 240}, {"Clips/gallery.mp4", 210}, {"Clips/radio.mp4", 180},
                                  {"Clips/stairs.mp4", 180},    {"Clips/shore.mp4", 240},   {"Clips/boat.mp4", 240}};

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A folder of links to every entry of the game's resources except those in `replaced`.
void LinkResources(const fs::path& folder, const std::vector<std::string>& replaced) {
    fs::create_directories(folder);
    for (auto& entry : fs::directory_iterator(KELVO_RESOURCES_DIR)) {
        auto name = entry.path().filename().string();
        if (std::find(replaced.begin(), replaced.end(), name) == replaced.end()) fs::create_symlink(entry.path(), folder / name);
    }
}

std::string Segment(int index, int part, const std::string& finale) {
    const auto& clip = kClips[index % kClips.size()];
    const int length = clip.frames / 3;
    return R"({"Clip": ")" + std::string(clip.path) + R"(", "StartFrame": )" + std::to_string(part * length) + R"(, "EndFrame": )" +
           std::to_string(part * length + length - 1) + R"(, "FinaleText": ")" + finale + R"(", "FinaleAudio": null})";
}

// A chain of nodes; each one's first choice leads on, its second back to the start, and every
// tenth node's second choice to an ending.
void MakeStory(const fs::path& root) {
    for (int i = 0; i < kNodes; ++i) {
        auto next = i + 1 < kNodes ? "Twists/Node" + std::to_string(i + 1) : std::string("Endings/Ending0");
        auto other = i % 10 == 9 ? "Endings/Ending" + std::to_string(i / 10 % kEndings) : std::string("Twists/Node0");
        auto opening = "Node " + std::to_string(i) + " begins.";
        Write(root / "Twists" / ("Node" + std::to_string(i) + ".json"),
              "{ \"StartVideo\": [ " + Segment(i, 0, opening) + " ],\n" +
                  R"(  "Choice1_Text": "Go on", "Choice1_FinaleText": "", "Choice1": ")" + next + R"(", "Choice1_Video": [ )" + Segment(i, 1, "") +
                  " ],\n" + R"(  "Choice2_Text": "Turn back", "Choice2_FinaleText": "", "Choice2": ")" + other + R"(", "Choice2_Video": [ )" +
                  Segment(i, 2, "") + " ] }");
    }
    for (int e = 0; e < kEndings; ++e)
        Write(root / "Endings" / ("Ending" + std::to_string(e) + ".json"), R"({ "FinalText": "Ending )" + std::to_string(e) + R"(." })");
    Write(root / "DebugSettings.json", R"({ "FinaleShowDuration": 3, "PlaybackSpeed": 1, "FirstChoice": "Twists/Node0" })");
}

// The game's menu table with generated rows after its own, to at least kTableBytes.
void MakeLocalization(const fs::path& root) {
    const fs::path source = fs::path(KELVO_RESOURCES_DIR) / "Localization";
    std::string table = Read(source / "Menu.csv");
    if (!table.empty() && table.back() != '\n') table += '\n';
    for (int row = 0; table.size() < kTableBytes; ++row) {
        auto n = std::to_string(row);
        table += "generated" + n + ",\"The keeper writes line " + n + " in the log, by the light of the lamp\"," +
                 "\"Смотритель пишет строку " + n + " в журнал при свете лампы\"\n";
    }
    Write(root / "Localization" / "Menu.csv", table);
    fs::copy_file(source / "Settings.csv", root / "Localization" / "Settings.csv");
}

// Milliseconds from the start of the game to its menu line; none when it ends without one.
std::optional<double> MenuMillis(const fs::path& resources, const fs::path& data) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        execl(KELVO_GAME_BINARY, KELVO_GAME_BINARY, "--headless", "--resources", resources.c_str(), "--data-dir", data.c_str(), "--max-seconds",
              "600", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* lines = fdopen(out[0], "r");
    std::optional<double> millis;
    std::string output;
    char buffer[4096];
    while (!millis && std::fgets(buffer, sizeof buffer, lines)) {
        output += buffer;
        if (std::string_view(buffer).find(kMenuShown) != std::string_view::npos)
            millis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    kill(child, SIGTERM);
    std::fclose(lines);
    waitpid(child, nullptr, 0);
    if (!millis) std::fprintf(stderr, "menu_startup_bench: no menu from %s:\n%s\n", resources.c_str(), output.c_str());
    return millis;
}

double Median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "kelvo-menu-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path root(pattern);
    LinkResources(root / "sample", {});
    LinkResources(root / "large", {"Twists", "Endings", "Localization", "DebugSettings.json"});
    MakeStory(root / "large");
    MakeLocalization(root / "large");

    bool ok = MenuMillis(root / "sample", root / "sample-data") && MenuMillis(root / "large", root / "large-data");
    std::vector<double> sample, large;
    // Alternating, so that a slow spell of the machine falls on both.
    for (int i = 0; ok && i < kRuns; ++i) {
        auto a = MenuMillis(root / "sample", root / "sample-data");
        auto b = MenuMillis(root / "large", root / "large-data");
        ok = a && b;
        if (ok) {
            sample.push_back(*a);
            large.push_back(*b);
        }
    }
    const auto tableBytes = fs::file_size(root / "large" / "Localization" / "Menu.csv");
    fs::remove_all(root);
    if (!ok) return 1;

    std::printf("menu_startup_sample_ms: %.1f\n", Median(sample));
    std::printf("menu_startup_1000_nodes_10mb_table_ms: %.1f\n", Median(large));
    std::printf("menu_startup_large_vs_sample_ratio: %.2f\n", Median(large) / Median(sample));
    std::printf("menu_table_bytes: %ju\n", static_cast<std::uintmax_t>(tableBytes));
    return 0;
}
