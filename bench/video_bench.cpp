// The desktop video backend against a minimal libavformat/libavcodec loop written here, on the
// same clips and in the same process: (a) opening a clip and presenting one exact frame, for
// 640x360 and 1080p clips with keyframes every 15, 60 and 250 frames, with and without
// B-frames, at several target frames; (b) decoding a 1080p clip through with 1 and 4 threads.
// Last, (c) the resident memory that a 1080p clip playing costs, and each of three 1080p
// sessions preloaded beside it.
// The reference does only what those need (open, seek to the keyframe before, decode forward);
// ours also probes the clip, converts each picture to the renderer's planes and hands it to
// another thread. Audio is left out of both.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "engine/log.h"
#include "engine/world.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"
#include "platform/sim/sim_backends.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// An odd number of runs, so that Median picks a measured middle value: index 5 / 2 = 2 of five
// sorted times.
constexpr int kRuns = 5;
constexpr double kRate = 30;
constexpr std::int64_t kFrames = 300;  // every clip: 10 s at 30 fps

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// Sorts its own copy, so the caller's samples keep their order. An even count gives the upper of
// the two middle values, and the list must not be empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Ends the process, so callers carry on without checking anything, even inside a callback or a
// constructor.
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "video_bench: %s\n", what.c_str());
    std::exit(1);
}

// ---- the reference: the least a program does to show one exact frame, or every frame

struct Reference {
    // Has to be null before avformat_open_input, which allocates a context only for a null
    // pointer.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    int stream = -1;

    Reference(const std::string& path, int threads) {
        if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0 || avformat_find_stream_info(format, nullptr) < 0)
            Fail("reference can't open " + path);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
        codec = avcodec_alloc_context3(decoder);
        avcodec_parameters_to_context(codec, format->streams[stream]->codecpar);
        // Set before avcodec_open2, which starts the decoder's threads; a later change would have
        // no effect.
        codec->thread_count = threads;
        if (avcodec_open2(codec, decoder, nullptr) < 0) Fail("reference can't decode " + path);
    }
    ~Reference() {
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    // Calls `picture` with each decoded frame's timestamp until it returns false or the stream ends.
    void Decode(const std::function<bool(std::int64_t)>& picture) {
        // At the end of the file the decoder still holds pictures, delayed by B-frame reordering
        // and by its threads. The null packet makes it give them up, and the loop below collects
        // them before returning. Without it the last frames would be missing and the count would
        // fall short of kFrames.
        bool draining = false;
        while (true) {
            if (!draining) {
                if (av_read_frame(format, packet) < 0) {
                    draining = true;
                    avcodec_send_packet(codec, nullptr);
                } else {
                    if (packet->stream_index == stream) avcodec_send_packet(codec, packet);
                    // av_read_frame hands over a reference with each packet, also for packets of
                    // other streams, so each is released whether or not it was sent.
                    av_packet_unref(packet);
                }
            }
            // One packet may yield no picture or several. Taking all that are ready leaves the
            // decoder able to accept the next packet.
            while (avcodec_receive_frame(codec, frame) == 0)
                if (!picture(frame->best_effort_timestamp)) return;
            if (draining) return;
        }
    }
};

// The time runs from before the file is opened until the wanted picture is decoded. Closing is
// left out, because the result is computed before `ref` is destroyed; OursSeek measures the same
// way.
double ReferenceSeek(const std::string& path, std::int64_t target) {
    const auto start = Clock::now();
    Reference ref(path, 4);
    const AVStream* s = ref.format->streams[ref.stream];
    // Turns a frame number into the stream's own time units. With a time base of 1/15360 and 30
    // fps a frame lasts 512 units, so frame 149 is at 149 * 512 = 76288, plus the stream's start
    // time when it has one.
    const std::int64_t pts = av_rescale_q(target, av_inv_q(s->avg_frame_rate), s->time_base) + (s->start_time == AV_NOPTS_VALUE ? 0 : s->start_time);
    // Lands on a keyframe at or before `pts`, from where decoding can start. The codec has been
    // sent no packet yet, so it needs no flush.
    av_seek_frame(ref.format, ref.stream, pts, AVSEEK_FLAG_BACKWARD);
    bool found = false;
    // Stores the comparison in `found` and returns its opposite, which stops Decode at the first
    // picture at or past `pts`. If the stream runs out first, `found` stays false.
    ref.Decode([&](std::int64_t at) { return !(found = at >= pts); });
    if (!found) Fail("reference never reached frame " + std::to_string(target) + " of " + path);
    return Seconds(start);
}

double ReferenceDecodeAll(const std::string& path, int threads) {
    const auto start = Clock::now();
    Reference ref(path, threads);
    std::int64_t frames = 0;
    ref.Decode([&](std::int64_t) { return ++frames, true; });
    // A throughput is worked out from kFrames, so a run that decodes any other number of pictures
    // must not count.
    if (frames != kFrames) Fail("reference decoded " + std::to_string(frames) + " frames of " + path);
    return Seconds(start);
}

// ---- ours

struct Player {
    // The callbacks set below capture `this`, so a Player must stay where it was built and not be
    // copied or moved. An error reported by the backend ends the process, which keeps the loops
    // that wait for `prepared` or `ended` from spinning after it.
    Engine::FfmpegVideoBackend video;
    bool prepared = false;
    bool ended = false;

    explicit Player(int threads) : video(Engine::FfmpegVideoBackend::Options{.decoderThreads = threads, .waitForDecoder = true}) {
        video.SetCallbacks({
            [this](const Engine::VideoInfo&) { prepared = true; },
            [](const std::string& message) { Fail(message); },
            [this] { ended = true; },
        });
    }
};

double OursSeek(const Engine::VideoClip& clip, std::int64_t target) {
    const auto start = Clock::now();
    Player player(4);
    player.video.Open(clip, target);
    while (!player.prepared) player.video.Advance(0);
    // Advancing by 0 leaves playback time alone. A single advance after the seek must already
    // present the target: the check below accepts no neighbouring frame, while the reference takes
    // the first picture at or after it.
    player.video.Seek(target);
    player.video.Advance(0);
    if (player.video.frame() != target) Fail("ours showed frame " + std::to_string(player.video.frame()) + " for " + std::to_string(target));
    return Seconds(start);
}

double OursDecodeAll(const Engine::VideoClip& clip, int threads) {
    const auto start = Clock::now();
    Player player(threads);
    player.video.Open(clip, 0);
    player.video.SetPlaying(true);
    // Starting at -1 makes frame 0 count as new. An advance that leaves the same frame up adds
    // nothing, and a skipped frame leaves the total under 300, which fails the run.
    std::int64_t presented = 0, last = -1;
    // One frame per advance, each as soon as the decoder has it.
    while (!player.ended) {
        player.video.Advance(1 / kRate);
        if (player.video.frame() != last) ++presented;
        last = player.video.frame();
    }
    if (presented != kFrames) Fail("ours presented " + std::to_string(presented) + " frames");
    return Seconds(start);
}

// Resident memory of this process, in megabytes.
double ResidentMegabytes() {
    // The kernel reports the figure in kB, so 204800 gives 200. The result is 0 when the file
    // can't be opened or has no such line.
    std::FILE* status = std::fopen("/proc/self/status", "r");
    char line[256];
    double kb = 0;
    while (status && std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %lf kB", &kb) == 1) break;
    if (status) std::fclose(status);
    return kb / 1024;
}

// Name() is both the clip's file name and the label in the results. main also loads
// "1920x1080_gop60_b.mp4" by its literal name, so a change to the format has to be made there too.
struct Encoding {
    const char* size;
    int gop;
    bool bFrames;
    std::string Name() const { return std::string(size) + "_gop" + std::to_string(gop) + (bFrames ? "_b" : "_nob"); }
};

}  // namespace

int main() {
    Engine::PlatformLog::SetConsole(false);
    av_log_set_level(AV_LOG_ERROR);
    char pattern[] = "/tmp/video_bench_XXXXXX";
    // Replaces the X's in place, which is why `pattern` is a writable array.
    if (!mkdtemp(pattern)) return 1;
    const fs::path dir = pattern;

    std::vector<Encoding> encodings;
    for (const char* size : {"640x360", "1920x1080"})
        for (int gop : {15, 60, 250})
            for (bool b : {false, true}) encodings.push_back({size, gop, b});
    for (auto& e : encodings) {
        // Equal -g and -keyint_min, with scene cuts off, put keyframes at exact multiples of the
        // interval: 0, 60, 120, 180 and 240 for 60. The rate and duration have to agree with kRate
        // and kFrames.
        const std::string command = "ffmpeg -v error -y -f lavfi -i testsrc2=size=" + std::string(e.size) +
                                    ":rate=30:duration=10 -c:v libx264 -preset veryfast -g " + std::to_string(e.gop) +
                                    " -keyint_min " + std::to_string(e.gop) + " -sc_threshold 0 -bf " + (e.bFrames ? "3" : "0") +
                                    " -pix_fmt yuv420p " + (dir / (e.Name() + ".mp4")).string() + " >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) Fail("can't make the clips with ffmpeg");
    }

    {
        // This block ends before the clips are deleted, so the world and the last player are gone
        // by then.
        Engine::World world(Engine::SimBackends(dir.string()));
        std::vector<double> ratios;
        for (auto& e : encodings) {
            const auto& clip = *world.assets().Load<Engine::VideoClip>(e.Name() + ".mp4");
            // The targets vary the distance from the keyframe. Frame 149 lies 14 frames after one
            // at interval 15, 29 at 60 and 149 at 250; frame 248 is 248 frames in at interval 250,
            // the longest run here; 299 is the clip's last frame.
            for (std::int64_t target : {0, 7, 149, 248, 299}) {
                std::vector<double> ours, theirs;
                for (int i = 0; i < kRuns; ++i) {
                    // The two sides take turns, so a slow change in the machine's load touches
                    // both.
                    ours.push_back(OursSeek(clip, target));
                    theirs.push_back(ReferenceSeek(clip.fullPath(), target));
                }
                const double ratio = Median(ours) / Median(theirs);
                ratios.push_back(ratio);
                std::printf("seek_%s_frame%lld_ms: ours %.1f reference %.1f ratio %.2f\n", e.Name().c_str(), static_cast<long long>(target),
                            Median(ours) * 1000, Median(theirs) * 1000, ratio);
            }
        }
        // Twelve encodings with five targets give 60 ratios. Above 1 means ours is slower.
        std::printf("seek_ratio_median: %.2f\n", Median(ratios));
        std::printf("seek_ratio_worst: %.2f\n", *std::max_element(ratios.begin(), ratios.end()));

        const auto& big = *world.assets().Load<Engine::VideoClip>("1920x1080_gop60_b.mp4");
        for (int threads : {1, 4}) {
            std::vector<double> ours, theirs;
            for (int i = 0; i < kRuns; ++i) {
                ours.push_back(OursDecodeAll(big, threads));
                theirs.push_back(ReferenceDecodeAll(big.fullPath(), threads));
            }
            // Frames per second, so this ratio reads the other way round from the seek ratios:
            // above 1 means ours is faster.
            const double fpsOurs = kFrames / Median(ours), fpsTheirs = kFrames / Median(theirs);
            std::printf("decode_1080p_threads%d_fps: ours %.1f reference %.1f ratio %.2f\n", threads, fpsOurs, fpsTheirs, fpsOurs / fpsTheirs);
        }

        // Taken after the earlier runs, so memory the process still holds from them is in the
        // baseline and drops out of the differences.
        const double idle = ResidentMegabytes();
        Player player(4);
        player.video.Open(big, 0);
        player.video.SetPlaying(true);
        // Thirty advances of 1/30 s play one second, which gets the session going before its
        // memory is read.
        for (int i = 0; i < 30; ++i) player.video.Advance(1 / kRate);
        const double playing = ResidentMegabytes();
        player.video.Preload({{&big, 100}, {&big, 170}, {&big, 250}});
        for (int i = 0; i < 30; ++i) player.video.Advance(1 / kRate);
        while (!player.video.preloaded(big)) player.video.Advance(0);
        // Every preloaded session has filled its queue by now.
        usleep(300000);
        const double preloaded = ResidentMegabytes();
        std::printf("memory_1080p_playing_mb: %.0f\n", playing - idle);
        // Three positions of the same clip were preloaded, hence the division: a rise from 250 to
        // 400 MB is 50 for each session.
        std::printf("memory_1080p_preloaded_session_mb: %.0f\n", (preloaded - playing) / 3);
        std::printf("memory_1080p_playing_and_3_preloaded_mb: %.0f\n", preloaded - idle);
    }
    fs::remove_all(dir);
    return 0;
}
