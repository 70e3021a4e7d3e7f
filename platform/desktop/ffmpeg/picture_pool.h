#pragma once
// The picture buffers of one decoding session, used again rather than allocated and zero-filled
// for every frame. Any thread may take and give.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/video.h"

namespace Engine {

class PicturePool {
public:
    // Keeps at most `capacity` free pictures; more given back are freed.
    explicit PicturePool(std::size_t capacity) : _capacity(capacity) {}

    // A tightly packed YUV 4:2:0 picture of that size; its bytes are what its last user left.
    std::unique_ptr<VideoPicture> Take(int width, int height);
    void Give(std::unique_ptr<VideoPicture> picture);
    std::size_t freeCount() const;

private:
    mutable std::mutex _mutex;
    const std::size_t _capacity;
    std::vector<std::unique_ptr<VideoPicture>> _free;
};

}  // namespace Engine
