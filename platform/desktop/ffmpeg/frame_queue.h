#pragma once
// The channel from a clip's decoding thread to the main thread: a bounded queue of decoded
// pictures with the sound decoded alongside, and the consumer's requests to start again from
// another frame. Pictures stay on the heap, so a pointer to the front stays valid until the
// consumer pops it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/desktop/ffmpeg/clip_decoder.h"
#include "platform/desktop/ffmpeg/picture_pool.h"
#include "platform/video.h"

namespace Engine {

class FrameQueue {
public:
    // Pictures it drops go back to `pool`, when given.
    explicit FrameQueue(std::size_t capacity, std::shared_ptr<PicturePool> pool = nullptr)
        : _capacity(capacity), _pool(std::move(pool)) {}

    // Producer side. Everything pushed while a restart waits is dropped as stale.
    // The frame the consumer asked to start from, once per request.
    std::optional<std::int64_t> TakeRestart();
    // Waits while the queue is full; false when the picture was dropped (stale or closed).
    bool PushPicture(std::unique_ptr<VideoPicture> picture);
    void PushAudio(AudioChunk chunk);
    void PushEnd();
    // Waits for a restart request or for the queue to close.
    void WaitForRestart();
    bool closed() const;
    bool restartPending() const;

    // Consumer side.
    // Waits until a picture is queued, the clip has ended or the queue is closed.
    void WaitUntilFilled() const;
    const VideoPicture* Front() const;
    std::unique_ptr<VideoPicture> Pop();
    // The producer reached the end of the clip.
    bool finished() const;
    // ... and every picture was popped.
    bool ended() const;
    std::size_t size() const;
    // When frame `frame` is queued, drops what comes before it and returns true.
    bool SkipTo(std::int64_t frame);
    // How many pictures the producer may queue before it waits.
    void SetCapacity(std::size_t capacity);
    // Drops everything and asks the producer to start from `frame`.
    void Restart(std::int64_t frame);
    // The sound that starts before `time`.
    std::vector<AudioChunk> TakeAudioBefore(double time);
    // Wakes and stops the producer.
    void Close();

private:
    bool Stale() const { return _restart.has_value() || _closed; }
    void Recycle(std::unique_ptr<VideoPicture> picture);

    std::size_t _capacity;
    const std::shared_ptr<PicturePool> _pool;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::deque<std::unique_ptr<VideoPicture>> _pictures;
    std::deque<AudioChunk> _audio;
    std::optional<std::int64_t> _restart;
    bool _end = false;
    bool _closed = false;
};

}  // namespace Engine
