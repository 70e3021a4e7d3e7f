#pragma once
// Draws labels for the SDL renderer: the label's layout (platform/text_layout.h) measured with
// the UI font, each run rendered white once and tinted by its colour, the label's colour and
// the alpha of its groups at every draw. Layouts and run textures not drawn in a frame are
// dropped at its end.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"
#include "platform/desktop/sdl/ttf_text_metrics.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace Engine {

class SdlTextPainter {
public:
    // Throws std::runtime_error when SDL_ttf can't start.
    explicit SdlTextPainter(SDL_Renderer* renderer);
    ~SdlTextPainter();
    SdlTextPainter(const SdlTextPainter&) = delete;
    SdlTextPainter& operator=(const SdlTextPainter&) = delete;

    // Puts a tinted run texture at a place given in pixels from the label's top left, y down.
    using Place = std::function<void(SDL_Texture* texture, const SDL_FRect& at)>;
    void Draw(const Text& label, const LabelFrame& frame, float alpha, const Place& place);
    // Drops the layouts and textures that the last frame did not draw.
    void Sweep();

private:
    struct LayoutKey {
        std::string text;
        bool richText;
        int alignment;
        float width, height, scale;
        int fontSize;
        auto operator<=>(const LayoutKey&) const = default;
    };
    struct CachedLayout {
        std::vector<PlacedRun> runs;
        bool used = false;
    };
    struct RunKey {
        std::string text;
        int size;
        auto operator<=>(const RunKey&) const = default;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        bool used = false;
    };

    const std::vector<PlacedRun>& Layout(const Text& label, const LabelFrame& frame);
    CachedTexture& Texture(const std::string& text, int size);

    SDL_Renderer* _renderer;
    TtfTextMetrics _metrics;
    std::map<LayoutKey, CachedLayout> _layouts;
    std::map<RunKey, CachedTexture> _textures;
};

}  // namespace Engine
