/*
 * Turns a label into tinted textures and hands them to the caller to place. Draw takes the runs
 * from Layout, gets a white texture for each non-blank one from Texture, tints it and passes it to
 * the place callback. Both lookups go through maps that keep results between frames and mark what
 * they return as used. Sweep drops the unmarked entries and clears the marks, so it belongs after
 * a frame's last Draw; run mid-frame, it would discard entries still to be drawn.
 */
#include "platform/desktop/sdl/sdl_text_painter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/log.h"

namespace Engine {
namespace {

// Clamps before scaling, so an out-of-range product can't wrap in the byte: 0.5 gives 127.5,
// rounded to 128, and 1.2 gives 255.
Uint8 Channel(float value) { return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255)); }

// True for an empty string too, as nothing is found there either.
bool Blank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// Keeps the entries used since the last sweep, marking them unused again.
template <class Map, class Release>
void SweepUnused(Map& map, Release release) {
    for (auto it = map.begin(); it != map.end();) {
        // Reads the mark and clears it in one step, so an entry survives the next sweep only if it
        // is looked up again before it.
        if (std::exchange(it->second.used, false)) {
            ++it;
        } else {
            release(it->second);
            it = map.erase(it);
        }
    }
}

}  // namespace

SdlTextPainter::SdlTextPainter(SDL_Renderer* renderer) : _renderer(renderer) {}

SdlTextPainter::~SdlTextPainter() {
    // The renderer must still exist here, because destroying an SDL renderer frees its textures as
    // well.
    for (auto& [key, cached] : _textures) SDL_DestroyTexture(cached.texture);
}

void SdlTextPainter::Draw(const Text& label, const LabelFrame& frame, float alpha, const Place& place) {
    if (label.text.empty()) return;
    const int size = ScreenFontSize(label, frame.scale);
    for (auto& run : Layout(label, frame)) {
        if (Blank(run.text)) continue;
        auto& cached = Texture(run.text, size);
        // A run that could not be rendered keeps a null texture in the cache and is skipped.
        if (!cached.texture) continue;
        const Color& c = label.color;
        SDL_SetTextureColorMod(cached.texture, Channel(run.color.r * c.r), Channel(run.color.g * c.g), Channel(run.color.b * c.b));
        SDL_SetTextureAlphaMod(cached.texture, Channel(run.color.a * c.a * alpha));
        // The position comes from the layout but the size from the texture, so glyphs are not
        // stretched. The callback must draw before it returns: a later run with the same text and
        // size shares this texture and tints it anew.
        place(cached.texture, SDL_FRect{run.box.x, run.box.y, static_cast<float>(cached.width), static_cast<float>(cached.height)});
    }
}

const std::vector<PlacedRun>& SdlTextPainter::Layout(const Text& label, const LabelFrame& frame) {
    // The label's colour and alpha are left out of the key, so fading a label does not lay it out
    // again.
    LayoutKey key{label.text, label.richText, static_cast<int>(label.alignment), frame.size.x, frame.size.y, frame.scale, label.fontSize};
    auto found = _layouts.find(key);
    if (found == _layouts.end()) found = _layouts.emplace(std::move(key), CachedLayout{LayOutLabel(label, frame, _metrics)}).first;
    found->second.used = true;
    return found->second.runs;
}

SdlTextPainter::CachedTexture& SdlTextPainter::Texture(const std::string& text, int size) {
    RunKey key{text, size};
    auto found = _textures.find(key);
    if (found == _textures.end()) {
        // Rendered white once and tinted at each draw, so a colour fade reuses the texture.
        CachedTexture cached;
        auto* font = _metrics.Font(size);
        if (auto* surface = font ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr) {
            cached.texture = SDL_CreateTextureFromSurface(_renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (cached.texture) SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
        else if (font) PlatformLog::Warning("Can't render the text \"" + text + "\": " + TTF_GetError());
        // Failures are stored too, so the warning is not repeated while the text stays in use.
        found = _textures.emplace(std::move(key), cached).first;
    }
    found->second.used = true;
    return found->second;
}

void SdlTextPainter::Sweep() {
    SweepUnused(_layouts, [](CachedLayout&) {});
    SweepUnused(_textures, [](CachedTexture& cached) { SDL_DestroyTexture(cached.texture); });
}

}  // namespace Engine
