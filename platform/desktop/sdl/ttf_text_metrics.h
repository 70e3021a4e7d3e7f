#pragma once
// Text measured with the UI font through SDL_ttf. It also keeps the font open at each size it
// was asked for, so that the renderer draws with the very fonts the layout measured.

#include <map>
#include <string_view>

#include "engine/ui/fixed_text_metrics.h"
#include "platform/text_metrics.h"

struct _TTF_Font;

namespace Engine {

class TtfTextMetrics : public TextMetrics {
public:
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // Throws std::runtime_error when SDL_ttf can't start.
    TtfTextMetrics();
    ~TtfTextMetrics() override;
    TtfTextMetrics(const TtfTextMetrics&) = delete;
    TtfTextMetrics& operator=(const TtfTextMetrics&) = delete;

    // Without the font, text is measured as the simulated metrics do.
    float Advance(std::string_view utf8, int size) override;
    float LineHeight(int size) override;

    // The font at `size`, opened on first use; none, with a warning, when it can't be opened.
    _TTF_Font* Font(int size);

private:
    std::map<int, _TTF_Font*> _fonts;
    FixedTextMetrics _fallback;
};

}  // namespace Engine
