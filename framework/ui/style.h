#pragma once
// A colour theme for the controls, applied to a whole scene on demand.

#include "engine/assets.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace Vorn::UI {

class Style : public Engine::Asset {
public:
    struct TextStyle {
        Engine::Color normalColor{0.8f, 0.8f, 0.8f, 1};
        Engine::Color highlightedColor{1, 1, 1, 1};
        Engine::Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
        Engine::Color successColor{0, 0.8f, 0, 1};
        Engine::Color failedColor{0.8f, 0, 0, 1};

        void Fields(Engine::FieldVisitor& v);
    };

    TextStyle Text;
    Engine::Color normalColor{0.8f, 0.8f, 0.8f, 1};
    Engine::Color highlightedColor{1, 1, 1, 1};
    Engine::Color disabledColor{0.8f, 0.8f, 0.8f, 0.5f};
    Engine::Color pressedColor{0.6f, 0.6f, 0.6f, 1};
    Engine::Color selectedColor{1, 1, 1, 1};

    // The colour block a tinted control takes from this style.
    Engine::ColorBlock ColorBlock() const;
    // Recolours every active text label, button and input field of the loaded scenes.
    void ApplyToScene() const;

    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace Vorn::UI
