/*
 * Turns a path into a probed container, and one of its streams into an opened decoder. The caller
 * opens the container first and passes a stream to OpenDecoder, which copies the codec parameters
 * into a context of its own. When a step fails, both return nullopt with the reason in error; on
 * success they leave error untouched.
 */
#include "platform/desktop/ffmpeg/media_input.h"

#include <mutex>

namespace Engine::Ffmpeg {

namespace {

// FFmpeg's own lines would go to standard error; the errors that matter reach the caller as text.
void QuietLibraryLog() {
    // The log level is global to the process, so one call is enough, even when several threads
    // open files at once.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// FFmpeg polls this during blocking operations and aborts them when it returns nonzero.
int Interrupted(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0; }

}  // namespace

std::optional<Format> OpenInput(const std::string& path, const std::atomic<bool>* stop, std::string& error) {
    QuietLibraryLog();
    AVFormatContext* raw = avformat_alloc_context();
    if (!raw) {
        error = "Can't open " + path + ": out of memory";
        return std::nullopt;
    }
    // Set before avformat_open_input because opening can itself block. The context keeps the
    // pointer, so the flag must outlive the returned Format. The const_cast only satisfies the
    // void* field; Interrupted just reads the flag.
    if (stop) raw->interrupt_callback = {Interrupted, const_cast<std::atomic<bool>*>(stop)};
    // On failure avformat_open_input frees the context itself.
    if (int code = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); code < 0) {
        error = "Can't open " + path + ": " + ErrorText(code);
        return std::nullopt;
    }
    Format format(raw);
    if (int code = avformat_find_stream_info(format.get(), nullptr); code < 0) {
        error = "Can't read the streams of " + path + ": " + ErrorText(code);
        return std::nullopt;
    }
    return format;
}

std::optional<Codec> OpenDecoder(const AVStream& stream, int threads, const std::string& path, std::string& error) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) {
        error = "No decoder for the " + std::string(avcodec_get_name(stream.codecpar->codec_id)) + " stream of " + path;
        return std::nullopt;
    }
    Codec context(avcodec_alloc_context3(codec));
    if (!context) {
        error = "Can't decode " + path + ": out of memory";
        return std::nullopt;
    }
    if (int code = avcodec_parameters_to_context(context.get(), stream.codecpar); code < 0) {
        error = "Can't decode the " + std::string(codec->name) + " stream of " + path + ": " + ErrorText(code);
        return std::nullopt;
    }
    // The thread count has to be in place before avcodec_open2, which sets up the threads.
    context->thread_count = threads;
    context->pkt_timebase = stream.time_base;
    if (int code = avcodec_open2(context.get(), codec, nullptr); code < 0) {
        error = "Can't decode the " + std::string(codec->name) + " stream of " + path + ": " + ErrorText(code);
        return std::nullopt;
    }
    return context;
}

}  // namespace Engine::Ffmpeg
