// What a player sees at each kind of cut, read from the game's own frame log: the real game
// binary plays a story whose first node cuts inside one clip forward and backward, between
// segments back to back, and to another clip, then ends. It runs twice: headless (the simulated
// clock waits for the decoder) and in real time on SDL's dummy video driver (the real clock,
// paced at the display's rate, the decoder racing it). For every cut it prints how many rendered
// frames the outgoing picture stayed and how many were blank; then the pictures dropped and
// repeated inside segments. At 30 fps on a 60 Hz loop every picture should stay two frames.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The story: every cut kind in the first node's opening, then a choice that ends the run.
void WriteStory(const fs::path& folder) {
    fs::create_directories(folder);
    for (auto& entry : fs::directory_iterator(KELVO_RESOURCES_DIR)) {
        const auto name = entry.path().filename().string();
        if (name != "Twists" && name != "Endings" && name != "DebugSettings.json") fs::create_symlink(entry.path(), folder / name);
    }
    Write(folder / "Twists/Cuts.json", R"({
      "StartVideo": [
        { "Clip": "Clips/lamp_room.mp4", "StartFrame": 0, "EndFrame": 44 },
        { "Clip": "Clips/lamp_room.mp4", "StartFrame": 150, "EndFrame": 179 },
        { "Clip": "Clips/lamp_room.mp4", "StartFrame": 60, "EndFrame": 89 },
        { "Clip": "Clips/lamp_room.mp4", "StartFrame": 90, "EndFrame": 119 },
        { "Clip": "Clips/stairs.mp4", "StartFrame": 20, "EndFrame": 59 } ],
      "Choice1_Text": "On", "Choice1": "Endings/Done", "Choice1_Video": [ { "Clip": "Clips/radio.mp4", "StartFrame": 0, "EndFrame": 29 } ],
      "Choice2_Text": "Off", "Choice2": "Endings/Done", "Choice2_Video": [ { "Clip": "Clips/radio.mp4", "StartFrame": 0, "EndFrame": 29 } ] })");
    Write(folder / "Endings/Done.json", R"({ "FinalText": "Done." })");
    Write(folder / "DebugSettings.json", R"({ "FinaleShowDuration": 1, "PlaybackSpeed": 1, "FirstChoice": "Twists/Cuts" })");
}

struct Line {
    double time;
    std::string clip;
    long long frame;
    double curtain;
};

std::vector<Line> ReadLog(const fs::path& file) {
    std::vector<Line> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        std::istringstream fields(text);
        Line line;
        if (fields >> line.time >> line.clip >> line.frame >> line.curtain) lines.push_back(line);
    }
    return lines;
}

void Report(const char* mode, const std::vector<Line>& log) {
    struct Run {
        std::string clip;
        long long frame;
        int frames;
        bool open;
        int blankAfter;
    };
    std::vector<Run> runs;
    for (auto& line : log) {
        if (line.frame < 0) {
            if (!runs.empty() && line.curtain < 1) ++runs.back().blankAfter;
            continue;
        }
        if (!runs.empty() && runs.back().clip == line.clip && runs.back().frame == line.frame) {
            ++runs.back().frames;
            runs.back().open = runs.back().open && line.curtain == 0;
        } else {
            runs.push_back({line.clip, line.frame, 1, line.curtain == 0, 0});
        }
    }
    int dropped = 0, repeated = 0;
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
        const auto& run = runs[i];
        const auto& next = runs[i + 1];
        if (!run.open || !next.open) continue;
        const bool sameClip = next.clip == run.clip;
        if (sameClip && next.frame == run.frame + 1) {
            repeated += run.frames > 2 ? run.frames - 2 : 0;
            dropped += run.frames < 2 ? 1 : 0;
            continue;
        }
        const char* kind = !sameClip ? "another_clip" : next.frame > run.frame ? "same_clip_forward" : "same_clip_backward";
        // Segments here are written to cut only forward by more than a few frames.
        if (sameClip && next.frame > run.frame && next.frame - run.frame <= 3) {
            dropped += static_cast<int>(next.frame - run.frame - 1);
            continue;
        }
        std::printf("%s_cut_%s_%s_%lld_to_%lld: held %d frames, blank %d\n", mode, kind, fs::path(run.clip).stem().c_str(), run.frame,
                    next.frame, run.frames, run.blankAfter);
    }
    std::printf("%s_pictures_dropped: %d\n", mode, dropped);
    std::printf("%s_frames_repeated_beyond_two: %d\n", mode, repeated);
}

}  // namespace

int main() {
    char pattern[] = "/tmp/cut_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path dir = pattern;
    WriteStory(dir / "resources");
    const std::string common = std::string(KELVO_GAME_BINARY) + " --autoplay=1 --seed 1 --resources " + (dir / "resources").string();
    struct Mode {
        const char* name;
        std::string command;
    };
    const Mode modes[] = {
        {"headless", common + " --headless --data-dir " + (dir / "data-headless").string() + " --frame-log " + (dir / "headless.txt").string()},
        {"realtime", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " + common + " --data-dir " +
                         (dir / "data-realtime").string() + " --frame-log " + (dir / "realtime.txt").string()},
    };
    for (auto& mode : modes) {
        if (std::system((mode.command + " >/dev/null 2>&1").c_str()) != 0) {
            std::fprintf(stderr, "cut_bench: the %s run failed: %s\n", mode.name, mode.command.c_str());
            return 1;
        }
        Report(mode.name, ReadLog(dir / (std::string(mode.name) + ".txt")));
    }
    fs::remove_all(dir);
    return 0;
}
