/*
 * Measures text with fonts opened per size, falling back to fixed metrics when a font is missing
 * or measuring fails. Advance and LineHeight both go through Font, whose map owns the open fonts.
 */
#include "platform/desktop/sdl/ttf_text_metrics.h"

#include <SDL_ttf.h>

#include <stdexcept>
#include <string>

#include "engine/log.h"

namespace Engine {

TtfTextMetrics::TtfTextMetrics() {
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf can't start: ") + TTF_GetError());
}

TtfTextMetrics::~TtfTextMetrics() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [size, font] : _fonts)
        if (font) TTF_CloseFont(font);
    TTF_Quit();
}

float TtfTextMetrics::Advance(std::string_view utf8, int size) {
    auto* font = Font(size);
    if (!font) return _fallback.Advance(utf8, size);
    int width = 0, height = 0;
    // The view may not end in a null character, which SDL_ttf needs, hence the copy into a string.
    if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) != 0) return _fallback.Advance(utf8, size);
    return static_cast<float>(width);
}

float TtfTextMetrics::LineHeight(int size) {
    auto* font = Font(size);
    return font ? static_cast<float>(TTF_FontLineSkip(font)) : _fallback.LineHeight(size);
}

TTF_Font* TtfTextMetrics::Font(int size) {
    auto found = _fonts.find(size);
    if (found != _fonts.end()) return found->second;
    auto* font = TTF_OpenFont(kFontPath, size);
    if (!font) PlatformLog::Warning(std::string("Can't open the UI font ") + kFontPath + ": " + TTF_GetError());
    // A null is stored as well, so a size that failed is neither retried nor warned about again.
    _fonts.emplace(size, font);
    return font;
}

}  // namespace Engine
