/*
 * Passes pictures and sound from the decoding thread to the consumer under one mutex, with
 * _changed signalling in both directions. The producer blocks in PushPicture at capacity, and
 * popping makes room. Restart empties the queue and sets _restart; until the producer collects it
 * with TakeRestart, whatever it pushes belongs to the old position and is dropped. Close makes
 * pushes stale for good.
 */
#include "platform/desktop/ffmpeg/frame_queue.h"

#include <algorithm>

namespace Engine {

// Clearing the request is what makes pushes count again, so the producer has to take it before
// pushing anything from the new position.
std::optional<std::int64_t> FrameQueue::TakeRestart() {
    std::lock_guard lock(_mutex);
    return std::exchange(_restart, std::nullopt);
}

bool FrameQueue::PushPicture(std::unique_ptr<VideoPicture> picture) {
    std::unique_lock lock(_mutex);
    // Close doesn't empty the queue, so without the Stale test a producer waiting on a full one
    // would never wake.
    _changed.wait(lock, [&] { return Stale() || _pictures.size() < _capacity; });
    if (Stale()) {
        Recycle(std::move(picture));
        return false;
    }
    _pictures.push_back(std::move(picture));
    _changed.notify_all();
    return true;
}

// Never waits for room: only pictures count against the capacity.
void FrameQueue::PushAudio(AudioChunk chunk) {
    std::lock_guard lock(_mutex);
    if (!Stale()) _audio.push_back(std::move(chunk));
}

void FrameQueue::PushEnd() {
    std::lock_guard lock(_mutex);
    if (Stale()) return;
    _end = true;
    _changed.notify_all();
}

void FrameQueue::WaitForRestart() {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return Stale(); });
}

bool FrameQueue::closed() const {
    std::lock_guard lock(_mutex);
    return _closed;
}

bool FrameQueue::restartPending() const {
    std::lock_guard lock(_mutex);
    return _restart.has_value();
}

void FrameQueue::WaitUntilFilled() const {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return (!_pictures.empty() && !_restart) || _end || _closed; });
}

const VideoPicture* FrameQueue::Front() const {
    std::lock_guard lock(_mutex);
    return _pictures.empty() ? nullptr : _pictures.front().get();
}

std::unique_ptr<VideoPicture> FrameQueue::Pop() {
    std::lock_guard lock(_mutex);
    if (_pictures.empty()) return nullptr;
    auto picture = std::move(_pictures.front());
    _pictures.pop_front();
    _changed.notify_all();
    return picture;
}

bool FrameQueue::finished() const {
    std::lock_guard lock(_mutex);
    return _end;
}

bool FrameQueue::ended() const {
    std::lock_guard lock(_mutex);
    return _end && _pictures.empty();
}

std::size_t FrameQueue::size() const {
    std::lock_guard lock(_mutex);
    return _pictures.size();
}

bool FrameQueue::SkipTo(std::int64_t frame) {
    std::lock_guard lock(_mutex);
    if (_restart) return false;
    auto found = std::find_if(_pictures.begin(), _pictures.end(), [&](const auto& p) { return p->frame >= frame; });
    // The search stops at the first picture at or after the target, which must then match exactly.
    // With 10, 11 and 12 queued, 11 drops 10; 9 finds 10 and fails, 13 finds nothing, and a
    // failure leaves the queue as it was.
    if (found == _pictures.end() || (*found)->frame != frame) return false;
    const double time = (*found)->time;
    for (auto it = _pictures.begin(); it != found; ++it) Recycle(std::move(*it));
    _pictures.erase(_pictures.begin(), found);
    std::erase_if(_audio, [&](AudioChunk& chunk) { return !TrimBefore(chunk, time); });
    _changed.notify_all();
    return true;
}

// Called with _mutex held. Without a pool the picture is simply freed.
void FrameQueue::Recycle(std::unique_ptr<VideoPicture> picture) {
    if (_pool) _pool->Give(std::move(picture));
}

void FrameQueue::SetCapacity(std::size_t capacity) {
    std::lock_guard lock(_mutex);
    _capacity = capacity;
    _changed.notify_all();
}

void FrameQueue::Restart(std::int64_t frame) {
    std::lock_guard lock(_mutex);
    // This leaves null pointers in the queue, so it must be cleared before the lock is released.
    for (auto& picture : _pictures) Recycle(std::move(picture));
    _pictures.clear();
    _audio.clear();
    _end = false;
    _restart = frame;
    _changed.notify_all();
}

std::vector<AudioChunk> FrameQueue::TakeAudioBefore(double time) {
    std::lock_guard lock(_mutex);
    std::vector<AudioChunk> taken;
    // Stops at the first chunk that is too late, which relies on the chunks being queued in time
    // order.
    while (!_audio.empty() && _audio.front().time < time) {
        taken.push_back(std::move(_audio.front()));
        _audio.pop_front();
    }
    return taken;
}

void FrameQueue::Close() {
    std::lock_guard lock(_mutex);
    _closed = true;
    _changed.notify_all();
}

}  // namespace Engine
