#pragma once
// Draws the UI into an SDL window or, headless, into an offscreen software surface.
//
// Each root canvas (a Canvas whose RectTransform has none above it) is drawn in sortingOrder
// order, ties in scene order (active scene, then the persistent one); inside a canvas the
// active subtree is drawn in hierarchy order, nested canvases included. Images are quads of
// their colour or their sprite tinted by it; texts are laid out in their rectangle with their
// rich-text colours (SdlTextPainter). Both take the alpha of their CanvasGroups. A rotated
// rectangle is drawn rotated about its centre; a skew or a mirroring scale is not reproduced.
// A RectMask2D clips its subtree to its screen bounds, nested masks to their intersection.

#include <map>
#include <memory>
#include <string>

#include "engine/event.h"
#include "platform/desktop/sdl/sdl_text_painter.h"
#include "platform/desktop/sdl/sdl_video_painter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace Engine {

class World;
class GameObject;
class Image;
class Text;
class VideoSurface;

class SdlRenderer {
public:
    // A window of that size with that title, or with `window` false an offscreen surface that
    // needs no display. Throws std::runtime_error when SDL can't provide either.
    SdlRenderer(int width, int height, bool window, const std::string& title = {});
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Renders `world` at the end of each of its frames, while this renderer lives.
    void Attach(World& world);
    // Keeps the world's screen size at the output's, clears and draws the UI.
    void Render(World& world);
    // Writes the current frame as a PNG. Throws std::runtime_error when it can't.
    void SaveScreenshot(const std::string& path);

    int width() const { return _width; }
    int height() const { return _height; }

private:
    struct Quad;

    void Release();
    // A window draws into a texture of its output's size, so that a screenshot can read it back.
    void FitTarget();
    void DrawObject(World& world, const GameObject& object);
    void DrawImage(World& world, const Image& image, const Quad& quad, float alpha);
    void DrawText(const Text& text, const Quad& quad, float alpha);
    void DrawVideo(const VideoSurface& surface, const Quad& quad, float alpha);
    // `turn` (clockwise degrees) turns it further, about the quad's centre.
    void DrawTexture(SDL_Texture* texture, float x, float y, float w, float h, const Quad& quad, double turn = 0);
    SDL_Texture* Sprite(World& world, const std::string& path);

    SDL_Window* _window = nullptr;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _target = nullptr;
    SDL_Texture* _white = nullptr;
    int _width = 0, _height = 0;
    bool _videoInit = false;
    std::unique_ptr<SdlTextPainter> _texts;
    std::map<std::string, SDL_Texture*> _sprites;  // null for a sprite that failed to load
    std::unique_ptr<SdlVideoPainter> _videos;
    Subscription _render;
};

}  // namespace Engine
