// Start-up time of the game (story loading, the player's record, the configurator) on a
// generated story of 1,000 nodes against one of 10 nodes, both with their clips and endings.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "framework/registration.h"
#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "platform/sim/sim_backends.h"
#include "story/registration.h"

namespace fs = std::filesystem;

namespace {

// Creates the missing parent folders, so MakeStory can write its files in any order.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The clip is a bare name, to which the folder and extension are added here. The texts go into the
// JSON unescaped, so they must hold no quotes or backslashes.
std::string Segment(const std::string& clip, int start, int end, const std::string& finale = "") {
    return R"({ "Clip": "Clips/)" + clip + R"(.mp4", "StartFrame": )" + std::to_string(start) + R"(, "EndFrame": )" + std::to_string(end) +
           R"(, "FinaleText": ")" + finale + R"(" })";
}

// A chain of nodes; every node's first choice leads on, its second back to the start or to a
// loss, and every tenth node offers an ending.
void MakeStory(const fs::path& root, int nodes) {
    // One ending for every ten nodes but at least three: 10 nodes get 3, 1,000 nodes get 100.
    const int endings = std::max(3, nodes / 10);
    for (int i = 0; i < nodes; ++i) {
        auto name = "Node" + std::to_string(i);
        // An empty file: the clip's path exists, but there is no video data behind it.
        Write(root / "Clips" / (name + ".mp4"), "");
        // The quotes are part of the value because the second choice may also be a bare JSON null.
        // The last node has no successor, so its first choice leads to Ending0.
        std::string next = i + 1 < nodes ? "\"Twists/Node" + std::to_string(i + 1) + "\"" : "\"Endings/Ending0\"";
        // The test for every tenth node comes first: node 29 leads to Ending2, and node 9 to
        // Ending0 although 9 is divisible by 3. Of the others, multiples of 3 get null, as node 6
        // does, and the rest go back to Node0, as node 7 does.
        std::string other = i % 10 == 9 ? "\"Endings/Ending" + std::to_string((i / 10) % endings) + "\"" : (i % 3 ? "\"Twists/Node0\"" : "null");
        Write(root / "Twists" / (name + ".json"),
              R"({ "StartVideo": [ )" + Segment(name, 0, 89) + ", " + Segment(name, 90, 179, "Later that night") + R"( ],
                 "Choice1_Text": "Go on", "Choice1": )" + next + R"(, "Choice1_Video": [ )" + Segment(name, 180, 239) + R"( ],
                 "Choice2_Text": "Turn back", "Choice2": )" + other + R"(, "Choice2_Video": [ )" + Segment(name, 240, 299, "The end") + " ] }");
    }
    for (int e = 0; e < endings; ++e) Write(root / "Endings" / ("Ending" + std::to_string(e) + ".json"), R"({ "FinalText": "An ending." })");
    Write(root / "DebugSettings.json", R"({ "FinaleShowDuration": 3, "PlaybackSpeed": 1, "FirstChoice": "Twists/Node0" })");
    Write(root / "Environments.json", R"({ "CurrentName": "QA" })");
    Write(root / "Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
        "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ] } ] })");
    // The scene's file name is what StartUpMillis passes to LoadScene, and the field's value
    // matches the DebugSettings.json written above; rename them together.
    Write(root / "Scenes" / "Game.json", R"({ "name": "Game", "components": [ { "type": "Vorn.Kelvo.Main", "fields": { "_debugSettings": "DebugSettings" } } ] })");
}

double StartUpMillis(const fs::path& resources, const fs::path& data) {
    auto start = std::chrono::steady_clock::now();
    {
        Engine::World world(Engine::SimBackends(resources.string(), std::make_unique<Engine::SqlitePrefs>(data / "prefs.sqlite")));
        // The scene and configurator files name their components by type, so both registrations
        // come before LoadScene.
        Vorn::RegisterFrameworkTypes(world.types());
        Vorn::Kelvo::RegisterStoryTypes(world);
        world.LoadScene("Game");
        world.Step();
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Every run uses the same data folder, so only the first can meet a new preferences file; the
// median keeps that one launch from deciding the result. The number of runs must be at least 1.
double Median(const fs::path& resources, const fs::path& data, int runs) {
    std::vector<double> samples;
    for (int i = 0; i < runs; ++i) samples.push_back(StartUpMillis(resources, data));
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "kelvo-startup-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    fs::path root(pattern);
    MakeStory(root / "small", 10);
    MakeStory(root / "large", 1000);
    // Switched off before the first measured launch, so that printing log lines to the console
    // does not add to the times.
    Engine::PlatformLog::SetConsole(false);

    double small = Median(root / "small", root / "small-data", 9);
    double large = Median(root / "large", root / "large-data", 5);
    fs::remove_all(root);

    std::printf("startup_10_nodes_ms: %.2f\n", small);
    std::printf("startup_1000_nodes_ms: %.2f\n", large);
    std::printf("startup_1000_vs_10_ratio: %.2f\n", large / small);
    // The stories differ by 990 nodes, so the subtraction cancels the fixed start-up cost, and the
    // factor 1000 turns milliseconds into microseconds. With 5 ms and 104 ms this gives 99 / 990 *
    // 1000 = 100 us per node.
    std::printf("startup_per_node_us: %.1f\n", (large - small) / 990.0 * 1000.0);
    return 0;
}
