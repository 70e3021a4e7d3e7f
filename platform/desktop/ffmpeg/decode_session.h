#pragma once
// One clip being decoded on a thread of its own: the thread opens and probes the clip, then
// keeps the frame queue filled from the frame asked for. Destroying the session stops the
// thread and waits for it; the thread never blocks for long outside the queue, and the stop
// flag aborts a slow open.

#include <atomic>
#include <memory>
#include <cstdint>
#include <string>
#include <thread>

#include "platform/desktop/ffmpeg/clip_decoder.h"
#include "platform/desktop/ffmpeg/frame_queue.h"

namespace Engine {

class DecodeSession {
public:
    enum class State { Opening, Ready, Failed };

    DecodeSession(std::string path, std::int64_t startFrame, ClipDecoder::Options options, std::size_t queuedFrames);
    ~DecodeSession();
    DecodeSession(const DecodeSession&) = delete;
    DecodeSession& operator=(const DecodeSession&) = delete;

    const std::string& path() const { return _path; }
    // Ready once the clip is probed and its first picture is decoded.
    State state() const { return _state.load(std::memory_order_acquire); }
    // Valid when Ready.
    const VideoInfo& info() const { return _info; }
    // Valid when Failed; names the file.
    const std::string& error() const { return _error; }
    FrameQueue& frames() { return _frames; }
    // Where its pictures come from and go back to.
    const std::shared_ptr<PicturePool>& pictures() const { return _pictures; }
    // Waits until the state is no longer Opening.
    void WaitUntilAnswered();

private:
    void Run(ClipDecoder::Options options);
    void Fail(std::string message);

    std::string _path;
    std::shared_ptr<PicturePool> _pictures;
    FrameQueue _frames;
    VideoInfo _info;
    std::string _error;
    std::atomic<State> _state{State::Opening};
    std::atomic<bool> _stop{false};
    std::thread _thread;
};

}  // namespace Engine
