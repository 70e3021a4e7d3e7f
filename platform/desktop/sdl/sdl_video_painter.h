#pragma once
// Draws video pictures through YUV textures, one per video surface, uploaded only when the
// surface's player shows a new frame.

#include <map>

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class VideoClip;
class VideoSurface;
struct VideoPicture;

class SdlVideoPainter {
public:
    explicit SdlVideoPainter(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~SdlVideoPainter();
    SdlVideoPainter(const SdlVideoPainter&) = delete;
    SdlVideoPainter& operator=(const SdlVideoPainter&) = delete;

    // The surface's current picture as a texture, or none when its player has no picture yet.
    SDL_Texture* Texture(const VideoSurface& surface, int& width, int& height);
    // Drops the textures of surfaces that the last frame did not draw.
    void Sweep();

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        const VideoPicture* picture = nullptr;
        long long frame = -1;
        const VideoClip* clip = nullptr;
        bool used = false;
    };

    SDL_Renderer* _renderer;
    std::map<const VideoSurface*, Entry> _entries;
};

}  // namespace Engine
