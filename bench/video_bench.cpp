// The desktop video backend against the ffmpeg command line on the same clips: (a) opening a
// clip and seeking to a frame in mid-clip, (b) decoding a 1080p clip through, and (c) the frames
// lost between the end of one clip's segment and the first frame of the next clip's, opened
// right after, without and with Preload.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"
#include "platform/sim/sim_backends.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kThreads = 4;
constexpr int kRuns = 7;
constexpr double kRate = 30;
// big.mp4: 1920x1080, 30 fps, 10 s, a keyframe every 60 frames.
constexpr std::int64_t kSeekFrame = 150;
constexpr std::int64_t kBigFrames = 300;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

double TimeShell(const std::string& command) {
    auto start = Clock::now();
    if (!Shell(command)) {
        std::fprintf(stderr, "failed: %s\n", command.c_str());
        std::exit(1);
    }
    return Seconds(start);
}

// Runs the backend's Advance until `done`, as a main loop that does nothing else would.
void Spin(Engine::FfmpegVideoBackend& video, const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done()) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "timed out\n");
            std::exit(1);
        }
        video.Advance(0);
        std::this_thread::yield();
    }
}

struct Player {
    Engine::FfmpegVideoBackend video{Engine::FfmpegVideoBackend::Options{kThreads, 6, 3}};
    bool prepared = false;
    bool ended = false;
    std::function<void()> onPrepared;

    Player() {
        video.SetCallbacks({
            [this](const Engine::VideoInfo&) {
                prepared = true;
                if (onPrepared) onPrepared();
            },
            [](const std::string& message) {
                std::fprintf(stderr, "%s\n", message.c_str());
                std::exit(1);
            },
            [this] { ended = true; },
        });
    }
};

double OpenAndSeekSeconds(const Engine::VideoClip& clip) {
    Player player;
    auto start = Clock::now();
    player.video.Open(clip, 0);
    Spin(player.video, [&] { return player.prepared; });
    player.video.Seek(kSeekFrame);
    Spin(player.video, [&] { return player.video.frame() == kSeekFrame; });
    return Seconds(start);
}

double DecodeAllSeconds(const Engine::VideoClip& clip) {
    Player player;
    auto start = Clock::now();
    player.video.Open(clip, 0);
    player.video.SetPlaying(true);
    std::int64_t presented = 0;
    std::int64_t last = -1;
    // One frame per Advance, each as soon as the decoder has it.
    while (!player.ended) {
        if (!player.video.caughtUp()) {
            std::this_thread::yield();
            continue;
        }
        player.video.Advance(1 / kRate);
        if (player.video.frame() != last) ++presented;
        last = player.video.frame();
    }
    const double seconds = Seconds(start);
    if (presented != kBigFrames) {
        std::fprintf(stderr, "presented %lld of %lld frames\n", static_cast<long long>(presented), static_cast<long long>(kBigFrames));
        std::exit(1);
    }
    return seconds;
}

// Plays `first` from `firstStart` to its end in a 60 Hz loop, then opens `second` at
// `secondStart`, as the story player does; the frames of `second`'s rate missed in between.
double GapFrames(const Engine::VideoClip& first, std::int64_t firstStart, const Engine::VideoClip& second, std::int64_t secondStart,
                 bool preload) {
    Player player;
    player.onPrepared = [&] {
        player.video.Seek(player.ended ? secondStart : firstStart);
        player.video.SetPlaying(true);
    };
    player.video.Open(first, firstStart);
    if (preload) player.video.Preload({{&second, secondStart}});
    const auto tick = std::chrono::microseconds(16667);
    auto last = Clock::now();
    auto next = last + tick;
    Clock::time_point endShown;
    while (true) {
        std::this_thread::sleep_until(next);
        next += tick;
        auto now = Clock::now();
        const bool wasEnded = player.ended;
        player.video.Advance(std::chrono::duration<double>(now - last).count());
        last = now;
        if (!wasEnded && player.ended) {
            endShown = now;
            player.prepared = false;
            player.video.Open(second, secondStart);
        } else if (wasEnded && player.video.frame() == secondStart) {
            const double gap = std::chrono::duration<double>(now - endShown).count();
            return std::max(0.0, std::round(gap * kRate) - 1);
        }
    }
}

}  // namespace

int main() {
    Engine::PlatformLog::SetConsole(false);
    char pattern[] = "/tmp/video_bench_XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path dir = pattern;
    const std::string ffmpeg = "ffmpeg -v error -y ";
    if (!Shell(ffmpeg + "-f lavfi -i testsrc2=size=1920x1080:rate=30:duration=10 -c:v libx264 -preset veryfast -g 60 -pix_fmt yuv420p " +
               (dir / "big.mp4").string()) ||
        !Shell(ffmpeg + "-f lavfi -i testsrc2=size=640x360:rate=30:duration=2 -f lavfi -i sine=frequency=440:duration=2 " +
               "-c:v libx264 -g 30 -pix_fmt yuv420p -c:a aac -shortest " + (dir / "small.mp4").string())) {
        std::fprintf(stderr, "can't make the clips with ffmpeg\n");
        return 1;
    }

    {
        Engine::World world(Engine::SimBackends(dir.string()));
        auto& big = *world.assets().Load<Engine::VideoClip>("big.mp4");
        auto& small = *world.assets().Load<Engine::VideoClip>("small.mp4");
        const std::string threads = " -threads " + std::to_string(kThreads);

        std::vector<double> ours, theirs;
        for (int i = 0; i < kRuns; ++i) {
            ours.push_back(OpenAndSeekSeconds(big));
            theirs.push_back(TimeShell("ffmpeg -v error" + threads + " -ss " + std::to_string(kSeekFrame / kRate) + " -i " +
                                       (dir / "big.mp4").string() + " -frames:v 1 -f null -"));
        }
        const double seekOurs = Median(ours) * 1000, seekTheirs = Median(theirs) * 1000;
        std::printf("seek_1080p_frame150_ours_ms: %.1f\n", seekOurs);
        std::printf("seek_1080p_frame150_ffmpeg_cli_ms: %.1f\n", seekTheirs);
        std::printf("seek_ours_vs_ffmpeg_ratio: %.2f\n", seekOurs / seekTheirs);

        ours.clear();
        theirs.clear();
        for (int i = 0; i < kRuns; ++i) {
            ours.push_back(DecodeAllSeconds(big));
            theirs.push_back(TimeShell("ffmpeg -v error" + threads + " -i " + (dir / "big.mp4").string() + " -f null -"));
        }
        const double fpsOurs = kBigFrames / Median(ours), fpsTheirs = kBigFrames / Median(theirs);
        std::printf("decode_1080p_threads: %d\n", kThreads);
        std::printf("decode_1080p_ours_fps: %.1f\n", fpsOurs);
        std::printf("decode_1080p_ffmpeg_cli_fps: %.1f\n", fpsTheirs);
        std::printf("decode_ours_vs_ffmpeg_ratio: %.2f\n", fpsOurs / fpsTheirs);

        // The next segment starts in mid-GOP of the 1080p clip: 50 frames past its keyframe.
        std::vector<double> plain, preloaded;
        for (int i = 0; i < 5; ++i) {
            plain.push_back(GapFrames(small, 30, big, 170, false));
            preloaded.push_back(GapFrames(small, 30, big, 170, true));
        }
        std::printf("gap_frames_plain: %.0f\n", Median(plain));
        std::printf("gap_frames_preloaded: %.0f\n", Median(preloaded));
    }
    fs::remove_all(dir);
    return 0;
}
