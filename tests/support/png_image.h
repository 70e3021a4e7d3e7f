#pragma once
// A PNG read back into plain RGB pixels, y down as stored, for tests of what was drawn.

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace Testing {

struct Rgb {
    int r, g, b;
};

class PngImage {
public:
    explicit PngImage(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~PngImage() { SDL_FreeSurface(_surface); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    bool loaded() const { return _surface != nullptr; }
    int width() const { return _surface->w; }
    int height() const { return _surface->h; }
    Rgb At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    SDL_Surface* _surface = nullptr;
};

}  // namespace Testing
