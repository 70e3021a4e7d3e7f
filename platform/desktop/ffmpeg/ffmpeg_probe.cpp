/*
 * Takes a clip's facts from its container and streams, then reads the file to the end to count the
 * frames that are really there, without opening a decoder of its own. ProbeVideoClip builds on
 * Probe and accepts only files with a video stream.
 */
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"

#include "platform/desktop/ffmpeg/orientation.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace Engine {

namespace {

struct InputCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// 180000 ticks with a time base of 1/90000 are 2 seconds.
double Seconds(std::int64_t ticks, AVRational timeBase) { return static_cast<double>(ticks) * av_q2d(timeBase); }

}  // namespace

std::optional<ClipInfo> FfmpegProbe::Probe(const std::string& path, std::string& error) {
    AVFormatContext* opened = nullptr;
    if (int rc = avformat_open_input(&opened, path.c_str(), nullptr, nullptr); rc < 0) {
        error = "can't open the file: " + AvError(rc);
        return std::nullopt;
    }
    // Ownership starts only here, because avformat_open_input frees the context itself when it
    // fails.
    std::unique_ptr<AVFormatContext, InputCloser> input(opened);
    if (int rc = avformat_find_stream_info(input.get(), nullptr); rc < 0) {
        error = "can't find its streams: " + AvError(rc);
        return std::nullopt;
    }

    ClipInfo info;
    info.hasAudio = av_find_best_stream(input.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0) >= 0;
    // The container's duration is in FFmpeg's global time base. The video stream's own duration,
    // in that stream's time base, replaces it further down when it is known.
    if (input->duration != AV_NOPTS_VALUE) info.durationSeconds = Seconds(input->duration, AV_TIME_BASE_Q);
    int videoIndex = av_find_best_stream(input.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A file with sound alone is a success: hasVideo keeps its default and no packets are counted.
    if (videoIndex < 0) return info;

    AVStream* video = input->streams[videoIndex];
    info.hasVideo = true;
    info.width = video->codecpar->width;
    info.height = video->codecpar->height;
    const auto orientation = Ffmpeg::ReadOrientation(*input, *video);
    info.rotation = orientation.rotation;
    info.sampleAspect = orientation.sampleAspect;
    // The average rate comes first and r_frame_rate stands in when it is unknown. If neither is
    // positive, frameRate keeps its default.
    AVRational rate = video->avg_frame_rate.num > 0 && video->avg_frame_rate.den > 0 ? video->avg_frame_rate : video->r_frame_rate;
    if (rate.num > 0 && rate.den > 0) info.frameRate = av_q2d(rate);
    if (video->duration != AV_NOPTS_VALUE) info.durationSeconds = Seconds(video->duration, video->time_base);

    // Only the video stream's packets are wanted; the demuxer skips the others' payloads.
    for (unsigned i = 0; i < input->nb_streams; ++i)
        if (static_cast<int>(i) != videoIndex) input->streams[i]->discard = AVDISCARD_ALL;
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet) {
        error = "out of memory";
        return std::nullopt;
    }
    // Counts the cut packets too, for the comparison with the header: with 100 frames listed and 3
    // cut away, this reaches 100 and frameCount 97, and the file still counts as complete.
    std::int64_t packets = 0;
    int rc;
    while ((rc = av_read_frame(input.get(), packet.get())) >= 0) {
        if (packet->stream_index == videoIndex) {
            ++packets;
            // Packets an edit list cuts away are never shown.
            if (!(packet->flags & AV_PKT_FLAG_DISCARD)) ++info.frameCount;
        }
        av_packet_unref(packet.get());
    }
    // The loop ends on any negative code, and only the end-of-file code means that everything was
    // read.
    if (rc != AVERROR_EOF) {
        error = "can't read its packets: " + AvError(rc);
        return std::nullopt;
    }
    // A file cut short still ends cleanly, short of the frames its header lists.
    if (video->nb_frames > 0 && packets < video->nb_frames) {
        error = "the file ends early: " + std::to_string(packets) + " of its " + std::to_string(video->nb_frames) + " frames are there";
        return std::nullopt;
    }
    return info;
}

std::optional<VideoInfo> ProbeVideoClip(const VideoClip& clip, std::string& error) {
    auto info = FfmpegProbe().Probe(clip.fullPath(), error);
    if (!info) return std::nullopt;
    // Probe lets a file without video through, so it is turned into an error here.
    if (!info->hasVideo) {
        error = "No video stream in " + clip.fullPath();
        return std::nullopt;
    }
    // The values are matched by position, so their order must follow the fields of VideoInfo.
    return VideoInfo{info->frameCount, info->frameRate, info->durationSeconds, info->width, info->height, info->hasAudio};
}

}  // namespace Engine
