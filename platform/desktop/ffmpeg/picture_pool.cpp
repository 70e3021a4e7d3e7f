/*
 * Take hands out a free picture of exactly the size asked for, or allocates one, and Give puts it
 * back for a later Take. The mutex guards only the free list, so a new buffer is allocated without
 * holding up other threads.
 */
#include "platform/desktop/ffmpeg/picture_pool.h"

#include <algorithm>

namespace Engine {

std::unique_ptr<VideoPicture> PicturePool::Take(int width, int height) {
    {
        std::lock_guard lock(_mutex);
        auto found = std::find_if(_free.begin(), _free.end(), [&](const auto& p) { return p->width == width && p->height == height; });
        if (found != _free.end()) {
            auto picture = std::move(*found);
            _free.erase(found);
            picture->clip = nullptr;
            return picture;
        }
    }
    auto picture = std::make_unique<VideoPicture>();
    picture->width = width;
    picture->height = height;
    // Rounded up so that an odd size keeps chroma for its last column and row: 1919 by 1079 gets
    // planes of 960 by 540.
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const int widths[3] = {width, chromaWidth, chromaWidth};
    const int heights[3] = {height, chromaHeight, chromaHeight};
    for (int p = 0; p < 3; ++p) {
        picture->pitches[p] = widths[p];
        picture->planes[p].resize(static_cast<std::size_t>(widths[p]) * static_cast<std::size_t>(heights[p]));
    }
    return picture;
}

void PicturePool::Give(std::unique_ptr<VideoPicture> picture) {
    // A picture of the decoder's own buffers lets them go instead.
    if (!picture || picture->decoded) return;
    std::lock_guard lock(_mutex);
    // Beyond the capacity the picture is freed when the parameter goes out of scope.
    if (_free.size() < _capacity) _free.push_back(std::move(picture));
}

std::size_t PicturePool::freeCount() const {
    std::lock_guard lock(_mutex);
    return _free.size();
}

}  // namespace Engine
