#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/desktop/sqlite_prefs.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct Run {
    int status;
    std::string output;
};

Run Kelvo(const std::string& args) {
    std::string command = std::string(KELVO_GAME_BINARY) + " " + args + " 2>&1";
    Run run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (auto n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

std::size_t JsonFiles(const fs::path& folder) {
    std::size_t n = 0;
    for (auto& entry : fs::directory_iterator(folder)) n += entry.path().extension() == ".json";
    return n;
}

TEST(KelvoBinaryTest, FirstAndSecondLaunchOnAnEmptyDataFolder) {
    Testing::TempFolder data;
    const fs::path resources = KELVO_SOURCE_DIR "/resources";
    const std::string counts = "Choices " + std::to_string(JsonFiles(resources / "Twists")) + ", Endings " +
                               std::to_string(JsonFiles(resources / "Endings"));
    const std::string firstRecord = R"({"Life":true,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})";
    const std::string args = "--headless --data-dir " + data.str() + " --max-seconds 1";

    auto first = Kelvo(args);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find(counts), std::string::npos) << first.output;
    EXPECT_EQ(Engine::SqlitePrefs(data.path() / "prefs.sqlite").GetString("player"), firstRecord);

    auto second = Kelvo(args);
    EXPECT_EQ(second.status, 0) << second.output;
    EXPECT_NE(second.output.find("Player - Load: " + firstRecord), std::string::npos) << second.output;
    EXPECT_EQ(Engine::SqlitePrefs(data.path() / "prefs.sqlite").GetString("player"), firstRecord);
}

TEST(KelvoBinaryTest, FatalConfigurationErrorsEndWithAOneLineReason) {
    Testing::TempFolder data;
    Testing::TempFolder resources;
    resources.Write("Scenes/Game.json", R"({ "name": "Game", "components": [ { "type": "Vorn.Kelvo.Main", "fields": { "_debugSettings": "DebugSettings" } } ] })");
    resources.Write("DebugSettings.json", R"({ "FirstChoice": "Twists/Nowhere" })");
    auto run = Kelvo("--headless --data-dir " + data.str() + " --resources " + resources.str());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("kelvo: DebugSettings.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Twists/Nowhere"), std::string::npos) << run.output;

    auto usage = Kelvo("--max-seconds soon");
    EXPECT_NE(usage.status, 0);
    EXPECT_NE(usage.output.find("--max-seconds needs a number"), std::string::npos) << usage.output;
}

}  // namespace
