/*
 * Draws the world's UI with SDL, into a window or an offscreen surface. Render tells the world the
 * output size, gathers the canvases of both scenes, sorts them and walks their objects; DrawObject
 * culls and clips each one and hands its graphics to the image, text or video path, which share a
 * Quad for placement. With a window, drawing goes to the _target texture, which is then copied to
 * the window and stays readable for SaveScreenshot.
 */
#include "platform/desktop/sdl/sdl_renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/video_surface.h"
#include "engine/world.h"

namespace Engine {

namespace {

// Reads SDL's last error, so it has to run before another SDL call can replace it.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// Clamping keeps values outside 0 to 1 from wrapping in a byte; 0.5 gives 127.5, rounded to 128.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// The tint stays on the texture after the draw, and textures are shared between graphics, so image
// and video draws set it each time.
void Tint(SDL_Texture* texture, const Color& color, float alpha) {
    SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
    SDL_SetTextureAlphaMod(texture, Channel(color.a * alpha));
}

}  // namespace

// A rectangle on the output, y down: its centre, its unrotated size, its clockwise rotation in
// degrees and the scale from its own units to pixels.
struct SdlRenderer::Quad {
    float cx = 0, cy = 0, width = 0, height = 0, angle = 0, scale = 1;

    static Quad Of(const RectTransform& rect, float screenHeight) {
        auto c = rect.WorldCorners();
        Vector2 right = c[3] - c[0], up = c[1] - c[0];
        auto m = rect.localToWorld();
        Quad q;
        q.width = std::hypot(right.x, right.y);
        q.height = std::hypot(up.x, up.y);
        q.cx = (c[0].x + c[2].x) / 2;
        // Corners 0 and 2 are opposite, so their midpoint is the centre: (100, 50) and (300, 150)
        // on a 720 high screen give cx 200 and cy 620.
        q.cy = screenHeight - (c[0].y + c[2].y) / 2;
        // The sign changes because y points down on the output: a right edge pointing straight up
        // is 90 degrees in the UI and -90 here.
        q.angle = -std::atan2(right.y, right.x) * 180 / std::numbers::pi_v<float>;
        // Rounding noise is cut to exactly 0, since the plain fill, the crop and the unturned copy
        // all test for 0.
        if (std::abs(q.angle) < 0.01f) q.angle = 0;
        q.scale = std::hypot(m.a, m.b);
        return q;
    }
    float left() const { return cx - width / 2; }
    float top() const { return cy - height / 2; }
};

SdlRenderer::SdlRenderer(int width, int height, bool window, const std::string& title) : _width(width), _height(height) {
    try {
        if (window) {
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("No video");
            _videoInit = true;
            _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE);
            if (!_window) Fail("No window");
            _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        } else {
            _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!_surface) Fail("No offscreen surface");
            _renderer = SDL_CreateSoftwareRenderer(_surface);
        }
        if (!_renderer) Fail("No renderer");
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        // Turned rectangles without a sprite can't use the plain fill, so they stretch and tint
        // this one white pixel.
        _white = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!_white) Fail("No texture");
        const Uint32 opaqueWhite = 0xFFFFFFFF;
        SDL_UpdateTexture(_white, nullptr, &opaqueWhite, sizeof opaqueWhite);
        SDL_SetTextureBlendMode(_white, SDL_BLENDMODE_BLEND);
        _videos = std::make_unique<SdlVideoPainter>(_renderer);
        _texts = std::make_unique<SdlTextPainter>(_renderer);
    } catch (...) {
        // A throwing constructor gets no destructor call, so what was made so far is released
        // here.
        Release();
        throw;
    }
}

SdlRenderer::~SdlRenderer() {
    // The subscribed callback holds this object, so it goes before the resources it draws with.
    _render.Unsubscribe();
    Release();
}

// Textures go before the renderer that owns them, and the renderer before the surface or window it
// draws to. Whatever wasn't made is skipped, so this also works on a half-built object.
void SdlRenderer::Release() {
    _texts.reset();
    for (auto& [path, texture] : _sprites) SDL_DestroyTexture(texture);
    _sprites.clear();
    _videos.reset();
    if (_white) SDL_DestroyTexture(std::exchange(_white, nullptr));
    if (_target) SDL_DestroyTexture(std::exchange(_target, nullptr));
    if (_renderer) SDL_DestroyRenderer(std::exchange(_renderer, nullptr));
    if (_surface) SDL_FreeSurface(std::exchange(_surface, nullptr));
    if (_window) SDL_DestroyWindow(std::exchange(_window, nullptr));
    if (std::exchange(_videoInit, false)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlRenderer::Attach(World& world) {
    // The world is captured by reference and must outlive the subscription.
    _render = world.onRender.Subscribe([this, &world] { Render(world); });
}

void SdlRenderer::FitTarget() {
    int w = 0, h = 0;
    // With a target set, SDL would report the target's size, so it is unset to get the window's.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (_target && w == _width && h == _height) return;
    if (_target) SDL_DestroyTexture(_target);
    _target = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!_target) Fail("No render target");
    _width = w;
    _height = h;
}

void SdlRenderer::Render(World& world) {
    if (_window) {
        FitTarget();
        SDL_SetRenderTarget(_renderer, _target);
    }
    // Comes before any rectangle is read below; PumpSdlEvents flips mouse positions with this same
    // height.
    world.SetScreenSize({static_cast<float>(_width), static_cast<float>(_height)});
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);

    std::vector<std::pair<int, const GameObject*>> canvases;
    for (Scene* scene : {&world.activeScene(), &world.persistentScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i)
            scene->root(i)->Walk(false, [&](const GameObject& o) {
                auto* canvas = o.GetComponent<Canvas>();
                auto* rect = o.GetComponent<RectTransform>();
                // Gathers only canvases with their own place in the order: those without a parent
                // rectangle and those that override the sorting.
                if (canvas && canvas->enabled() && rect && (!rect->parentRect() || canvas->overrideSorting))
                    canvases.emplace_back(canvas->sortingOrder, &o);
            });
    // Stable, so equal orders keep the order found, active scene first; orders 0, 10, 0 draw as
    // first, third, second.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    // An overriding canvas inside another is drawn in its own turn, not with its parent's.
    for (auto& [order, canvas] : canvases)
        canvas->Walk(false, [&](const GameObject& o) {
            if (auto* owner = Canvas::DrawingCanvasOf(o); !owner || owner->gameObject() == canvas) DrawObject(world, o);
        });
    _texts->Sweep();
    _videos->Sweep();

    if (_window) {
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
        SDL_RenderPresent(_renderer);
    } else {
        // Nothing is presented offscreen, so batched draws are flushed to reach the surface's
        // pixels.
        SDL_RenderFlush(_renderer);
    }
}

void SdlRenderer::DrawObject(World& world, const GameObject& object) {
    auto* rect = object.GetComponent<RectTransform>();
    if (!rect) return;
    // Masks clip by their screen bounds; SDL counts from the top.
    const auto clip = RectMask2D::ClipOf(object);
    if (clip && (clip->width <= 0 || clip->height <= 0)) return;
    // What lies wholly outside its mask or the screen is not drawn: a long scrolled list costs
    // only its visible rows.
    const Rect visible = clip ? *clip : Rect{0, 0, static_cast<float>(_width), static_cast<float>(_height)};
    const auto corners = rect->WorldCorners();
    // The bounds cover all four corners, so a turned rectangle is judged by its full extent; one
    // that only touches the edge still counts as visible.
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (auto& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    if (maxX < visible.x || minX > visible.x + visible.width || maxY < visible.y || minY > visible.y + visible.height) return;
    if (clip) {
        // Rounded outward so partly covered edge pixels stay in: with height 720, a clip at y
        // 100.5 and 200 high gives top 419 and bottom 620.
        const int left = static_cast<int>(std::floor(clip->x)), right = static_cast<int>(std::ceil(clip->x + clip->width));
        const int top = static_cast<int>(std::floor(static_cast<float>(_height) - clip->y - clip->height));
        const int bottom = static_cast<int>(std::ceil(static_cast<float>(_height) - clip->y));
        const SDL_Rect area{left, top, right - left, bottom - top};
        SDL_RenderSetClipRect(_renderer, &area);
    }
    // Worked out at the first enabled graphic and shared by the rest, so objects without one skip
    // the work.
    std::optional<Quad> quad;
    std::optional<float> alpha;
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        auto* graphic = dynamic_cast<const Graphic*>(object.component(i));
        if (!graphic || !graphic->enabled()) continue;
        if (!quad) quad = Quad::Of(*rect, static_cast<float>(_height));
        if (!alpha) alpha = CanvasGroup::EffectiveAlpha(object);
        // A fully transparent graphic, such as a click-catcher, only takes the pointer.
        if (graphic->color.a * *alpha <= 0) continue;
        if (auto* image = dynamic_cast<const Image*>(graphic))
            DrawImage(world, *image, *quad, *alpha);
        else if (auto* text = dynamic_cast<const Text*>(graphic))
            DrawText(*text, *quad, *alpha);
        else if (auto* video = dynamic_cast<const VideoSurface*>(graphic))
            DrawVideo(*video, *quad, *alpha);
    }
    // The clip is renderer state and would otherwise cut the next object drawn.
    if (clip) SDL_RenderSetClipRect(_renderer, nullptr);
}

void SdlRenderer::DrawImage(World& world, const Image& image, const Quad& quad, float alpha) {
    // An empty name and a sprite that failed to load both give null, and the image is drawn as a
    // rectangle of its colour.
    SDL_Texture* texture = image.sprite.empty() ? nullptr : Sprite(world, image.sprite);
    // A plain rectangle of one colour is filled, and blended only when it lets something through:
    // far cheaper than stretching and tinting a white texture in the software renderer.
    if (!texture && quad.angle == 0) {
        if (quad.width < 0.5f || quad.height < 0.5f) return;
        const Uint8 a = Channel(image.color.a * alpha);
        SDL_SetRenderDrawBlendMode(_renderer, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(_renderer, Channel(image.color.r), Channel(image.color.g), Channel(image.color.b), a);
        const SDL_FRect rect{quad.left(), quad.top(), quad.width, quad.height};
        SDL_RenderFillRectF(_renderer, &rect);
        return;
    }
    if (!texture) texture = _white;
    Tint(texture, image.color, alpha);
    DrawTexture(texture, quad.left(), quad.top(), quad.width, quad.height, quad);
}

void SdlRenderer::DrawText(const Text& text, const Quad& quad, float alpha) {
    // Pieces are placed from the quad's unrotated top left; DrawTexture turns them all about the
    // quad's centre, so the text rotates as one.
    _texts->Draw(text, {{quad.width, quad.height}, quad.scale}, alpha, [&](SDL_Texture* texture, const SDL_FRect& at) {
        DrawTexture(texture, quad.left() + at.x, quad.top() + at.y, at.w, at.h, quad);
    });
}

void SdlRenderer::DrawVideo(const VideoSurface& surface, const Quad& quad, float alpha) {
    int width = 0, height = 0;
    SDL_Texture* texture = _videos->Texture(surface, width, height);
    if (!texture) return;
    const VideoPicture& picture = *surface.player->picture();
    const Vector2 size = VideoSurface::FittedSize(VideoSurface::DisplaySize(picture), {quad.width, quad.height}, surface.aspect);
    // The texture is laid out unturned, then turned with the picture's rotation.
    const bool quarter = picture.rotation % 180 != 0;
    // A fitted size of 270 by 480 with a quarter turn is laid out 480 by 270, which the turn
    // brings back to 270 by 480.
    const Vector2 drawn = quarter ? Vector2{size.y, size.x} : size;
    Tint(texture, surface.color, alpha);
    // A picture cropped to cover its rectangle is clipped to it.
    const bool crop = surface.aspect == VideoAspect::FitOutside && quad.angle == 0;
    // A mask's clip set by DrawObject is saved, narrowed by intersection for the crop and put back
    // after the draw.
    SDL_Rect outer{};
    const bool clipped = SDL_RenderIsClipEnabled(_renderer);
    if (clipped) SDL_RenderGetClipRect(_renderer, &outer);
    if (crop) {
        SDL_Rect clip{static_cast<int>(std::lround(quad.left())), static_cast<int>(std::lround(quad.top())),
                      static_cast<int>(std::lround(quad.width)), static_cast<int>(std::lround(quad.height))};
        if (clipped) SDL_IntersectRect(&outer, &clip, &clip);
        SDL_RenderSetClipRect(_renderer, &clip);
    }
    DrawTexture(texture, quad.cx - drawn.x / 2, quad.cy - drawn.y / 2, drawn.x, drawn.y, quad, picture.rotation);
    if (crop) SDL_RenderSetClipRect(_renderer, clipped ? &outer : nullptr);
}

void SdlRenderer::DrawTexture(SDL_Texture* texture, float x, float y, float w, float h, const Quad& quad, double turn) {
    const SDL_FRect dst{x, y, w, h};
    const double angle = quad.angle + turn;
    if (angle == 0) {
        SDL_RenderCopyF(_renderer, texture, nullptr, &dst);
        return;
    }
    // SDL takes the pivot relative to the destination's corner. For a quad centred at (200, 620)
    // and a texture at (150, 600) it is (50, 20), so all parts of a quad turn about the same
    // point.
    const SDL_FPoint centre{quad.cx - x, quad.cy - y};
    SDL_RenderCopyExF(_renderer, texture, nullptr, &dst, angle, &centre, SDL_FLIP_NONE);
}

SDL_Texture* SdlRenderer::Sprite(World& world, const std::string& path) {
    auto found = _sprites.find(path);
    if (found != _sprites.end()) return found->second;
    SDL_Texture* texture = nullptr;
    if (auto* surface = IMG_Load(world.assets().FullPath(path).c_str())) {
        texture = SDL_CreateTextureFromSurface(_renderer, surface);
        SDL_FreeSurface(surface);
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else PlatformLog::Warning("Can't load the sprite " + path + ": " + IMG_GetError());
    // A failed load is stored as null, so it is warned about once and not tried again. The map
    // owns the textures until Release.
    _sprites.emplace(path, texture);
    return texture;
}

void SdlRenderer::SaveScreenshot(const std::string& path) {
    auto* shot = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) Fail("No screenshot surface");
    // A window's own buffer is undefined once presented, so the frame is read from _target
    // instead.
    if (_window) SDL_SetRenderTarget(_renderer, _target);
    const bool read = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (_window) SDL_SetRenderTarget(_renderer, nullptr);
    const bool saved = read && IMG_SavePNG(shot, path.c_str()) == 0;
    // Freed before either Fail below can throw.
    SDL_FreeSurface(shot);
    if (!read) Fail("Can't read the frame back");
    if (!saved) Fail("Can't write " + path);
}

}  // namespace Engine
