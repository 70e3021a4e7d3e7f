/*
 * Runs the built game binary as a child process and judges it from outside, by its exit status,
 * its console text and the files it leaves behind. The tests pass temporary folders on the command
 * line, so saved state passes from one launch to another just where a test reuses its folder.
 * Kelvo() returns once the process has ended, which is why the preferences database, the frame log
 * and the screenshots can be opened straight afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sstream>
#include <string>

#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "tests/support/paths.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The status is the raw value from pclose, so 0 means a clean exit and an exit code of 1 reads as
// 256 on POSIX systems. It stays -1 with empty output when the pipe could not be opened.
struct Run {
    int status;
    std::string output;
};

Run Kelvo(const std::string& args) {
    // The error stream is folded into the output, so a failing run's reason can be searched for
    // and shown in the assertion message.
    std::string command = Testing::GameBinary() + " " + args + " 2>&1";
    Run run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (auto n = fread(buffer, 1, sizeof buffer, pipe)) run.output.append(buffer, n);
    // Reading has gone on to the end of the output by now, so the child cannot be stuck on a full
    // pipe while pclose waits for it to end.
    run.status = pclose(pipe);
    return run;
}

// Counts the files directly inside the folder and does not go down into subfolders. A folder that
// does not exist makes the iterator throw, which fails the calling test.
std::size_t JsonFiles(const fs::path& folder) {
    std::size_t n = 0;
    for (auto& entry : fs::directory_iterator(folder)) n += entry.path().extension() == ".json";
    return n;
}

TEST(KelvoBinaryTest, FirstAndSecondLaunchOnAnEmptyDataFolder) {
    Testing::TempFolder data;
    const fs::path resources = Testing::Resources();
    const std::string counts = "Choices " + std::to_string(JsonFiles(resources / "Twists")) + ", Endings " +
                               std::to_string(JsonFiles(resources / "Endings"));
    // Compared as exact text, so the order of the members and the absence of spaces matter as much
    // as the values.
    const std::string firstRecord = R"({"Life":true,"Lives":1,"CurrentTwist":"","Twists":[],"Endings":[]})";
    // Both launches use these same arguments; the second one therefore finds the store that the
    // first one wrote.
    const std::string args = "--headless --data-dir " + data.str() + " --max-seconds 1";

    auto first = Kelvo(args);
    EXPECT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find(counts), std::string::npos) << first.output;
    EXPECT_EQ(Engine::SqlitePrefs(data.path() / "prefs.sqlite").GetString("player"), firstRecord);

    auto second = Kelvo(args);
    EXPECT_EQ(second.status, 0) << second.output;
    // The load message must quote the record the first launch saved, which shows that it was read
    // back from disk.
    EXPECT_NE(second.output.find("Player - Load: " + firstRecord), std::string::npos) << second.output;
    EXPECT_EQ(Engine::SqlitePrefs(data.path() / "prefs.sqlite").GetString("player"), firstRecord);
}

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so two absent
// logs would compare equal; the frame test's line count is what catches that.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(KelvoBinaryTest, TheSameSeedShowsTheSameFramesAndNoBlankOnesBetweenClips) {
    Testing::TempFolder a, b;
    auto play = [](const Testing::TempFolder& folder) {
        return Kelvo("--headless --autoplay=1 --seed 3 --max-seconds 25 --data-dir " + folder.str() + "/data --frame-log " + folder.str() +
                     "/frames.txt");
    };
    // The second run goes on beside the first to save time, each with its own folder. The folder
    // is passed by reference, so it has to outlive the task; get() below waits for that.
    auto pending = std::async(std::launch::async, play, std::cref(b));
    const auto first = play(a);
    const auto second = pending.get();
    ASSERT_EQ(first.status, 0) << first.output;
    ASSERT_EQ(second.status, 0) << second.output;
    const auto log = ReadFile(a.path() / "frames.txt");
    EXPECT_EQ(log, ReadFile(b.path() / "frames.txt"));

    // Every line is "<time> <clip> <frame> <curtain>"; once a picture is up, none is blank.
    std::istringstream lines(log);
    std::string time, clip;
    long long frame = 0;
    double curtain = 0;
    int count = 0, clips = 0;
    std::string previous = "-";
    bool pictureUp = false;
    while (lines >> time >> clip >> frame >> curtain) {
        ++count;
        // The expected time comes from the line's position at 60 frames a second: the first line
        // is 0.000, the second 0.017 and the 61st 1.000. A skipped or repeated frame shifts the
        // times after it and fails here.
        EXPECT_EQ(time, [&] { char t[32]; std::snprintf(t, sizeof t, "%.3f", (count - 1) / 60.0); return std::string(t); }());
        EXPECT_TRUE(curtain >= 0 && curtain <= 1) << time;
        // A negative frame number means that no picture is up, which is accepted until the first
        // picture has come. The gtest macro is built so that the else below still belongs to this
        // if.
        if (frame < 0) EXPECT_FALSE(pictureUp) << "blank at " << time;
        else pictureUp = true;
        // Counts the starts of clips: the sequence A, A, B gives 2, and so does A, -, A, because
        // the dash becomes the previous value.
        if (clip != previous && clip != "-") ++clips;
        previous = clip;
    }
    // The frames from 0 s to 25 s, both ends included.
    EXPECT_EQ(count, 25 * 60 + 1);
    // With fewer than two starts the log would hold no change of clip, and the check for blank
    // frames would prove nothing about it.
    EXPECT_GE(clips, 2);
}

// The resources hold just a scene and its settings, whose first choice names an asset that is not
// there. The message has to name both the settings file and the missing asset.
TEST(KelvoBinaryTest, FatalConfigurationErrorsEndWithAOneLineReason) {
    Testing::TempFolder data;
    Testing::TempFolder resources;
    resources.Write("Scenes/Game.json", R"({ "name": "Game", "components": [ { "type": "Vorn.Kelvo.Main", "fields": { "_debugSettings": "DebugSettings" } } ] })");
    resources.Write("DebugSettings.json", R"({ "FirstChoice": "Twists/Nowhere" })");
    auto run = Kelvo("--headless --data-dir " + data.str() + " --resources " + resources.str());
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("kelvo: DebugSettings.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Twists/Nowhere"), std::string::npos) << run.output;

    // The status alone could also come from a process that never started; the expected text shows
    // that the argument was read and refused.
    auto usage = Kelvo("--max-seconds soon");
    EXPECT_NE(usage.status, 0);
    EXPECT_NE(usage.output.find("--max-seconds needs a number"), std::string::npos) << usage.output;
}

}  // namespace

#include <SDL_image.h>

namespace {

TEST(KelvoBinaryTest, HeadlessScreenshotsShowTheRenderedScene) {
    Testing::TempFolder data, resources, shots;
    resources.Write("Scenes/Shot.json", R"({ "name": "Canvas", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Canvas" } ],
      "children": [ { "name": "Red", "components": [
        { "type": "Engine.RectTransform", "fields": { "sizeDelta": { "x": 200, "y": 100 } } },
        { "type": "Engine.Image", "fields": { "color": { "r": 1, "g": 0, "b": 0, "a": 1 } } } ] } ] })");
    auto run = Kelvo("--headless --resources " + resources.str() + " --data-dir " + data.str() + " --scene Shot --max-seconds 3" +
                     " --screenshot-dir " + shots.str() + " --screenshot-every 1");
    ASSERT_EQ(run.status, 0) << run.output;
    // One picture a second for three seconds gives exactly three files, numbered from 1.
    for (auto name : {"frame-0001.png", "frame-0002.png", "frame-0003.png"}) EXPECT_TRUE(fs::exists(shots.path() / name)) << name;
    EXPECT_FALSE(fs::exists(shots.path() / "frame-0004.png"));

    SDL_Surface* picture = IMG_Load((shots.path() / "frame-0002.png").c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    // The conversion fixes the bytes in memory as red, green, blue, alpha, whatever pixel format
    // the PNG was loaded in.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](int x, int y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its width times
        // 4.
        auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(pixel(640, 360), (std::array<int, 3>{255, 0, 0}));
    // This point lies outside the 200 by 100 rectangle, so it shows the black background.
    EXPECT_EQ(pixel(100, 100), (std::array<int, 3>{0, 0, 0}));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
}

}  // namespace

#include <regex>

#include "tests/support/png_image.h"

namespace {

TEST(KelvoBinaryTest, TheGallerySceneIsDrawnHeadless) {
    Testing::TempFolder data, shots;
    auto run = Kelvo("--headless --scene Gallery --max-seconds 6 --data-dir " + data.str() + " --screenshot-dir " + shots.str() +
                     " --screenshot-every 2");
    ASSERT_EQ(run.status, 0) << run.output;
    for (auto name : {"frame-0001.png", "frame-0002.png", "frame-0003.png"}) ASSERT_TRUE(fs::exists(shots.path() / name)) << name;
    Testing::PngImage shot((shots.path() / "frame-0002.png").string());
    ASSERT_TRUE(shot.loaded());
    struct Case {
        const char* what;
        int x, y;
        Testing::Rgb expected;
    };
    // The scene's colours: background, the two panels' plates, a button and the title's light text.
    const Case cases[] = {
        {"background", 640, 110, {27, 31, 42}},
        {"controls panel", 600, 640, {38, 44, 58}},
        {"a button", 700, 230, {59, 130, 246}},
    };
    // A difference of up to 3 in a channel is tolerated, so small rounding differences in drawing
    // do not fail the test.
    for (auto& c : cases) {
        auto found = shot.At(c.x, c.y);
        EXPECT_NEAR(found.r, c.expected.r, 3) << c.what;
        EXPECT_NEAR(found.g, c.expected.g, 3) << c.what;
        EXPECT_NEAR(found.b, c.expected.b, 3) << c.what;
    }
    // Samples one row of 320 pixels across the title and counts the bright ones. More than 20 is
    // enough to show that text was drawn, without tying the test to exact letter shapes.
    int lit = 0;
    for (int x = 480; x < 800; ++x) lit += shot.At(x, 38).r > 200;
    EXPECT_GT(lit, 20) << "the title's letters";
}

// The whole loop on the real decoder and the house ad: the first launch's life, then two lives
// earned by watching the ad to its end from the menu.
TEST(KelvoBinaryTest, ThePlayerBotPlaysThreeRunsEarningTwoLivesWithTheHouseAd) {
    Testing::TempFolder data;
    auto run = Kelvo("--headless --autoplay=3 --seed 5 --data-dir " + data.str());
    ASSERT_EQ(run.status, 0) << run.output;
    for (int n = 1; n <= 3; ++n) {
        // The pattern leaves the result and the place open but wants at least one twist passed,
        // since the number may not begin with 0.
        const std::regex line("Autoplay - Run " + std::to_string(n) +
                              R"(: (Won|Lost) at \w+ - Twists passed [1-9]\d* / 10, Endings revealed [0-3] / 3)");
        EXPECT_TRUE(std::regex_search(run.output, line)) << "run " << n << "\n" << run.output;
    }
    EXPECT_NE(run.output.find("HouseAds - reward "), std::string::npos) << run.output;
    // The match stops after CurrentTwist, so the lists that follow it in the record are left
    // unchecked.
    auto record = Engine::SqlitePrefs(data.path() / "prefs.sqlite").GetString("player");
    EXPECT_NE(record.find(R"("Life":false,"Lives":3,"CurrentTwist":"")"), std::string::npos) << record;
}

}  // namespace
