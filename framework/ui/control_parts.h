#pragma once
// The look bits the controls share: the two-colour tint of their parts, a label tinted so, and
// an alpha group dimmed while the control can't be used.

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace Vorn::UI {

// A part that changes colour gives its graphic the highlighted (or "on") colour or the normal
// one; a part without a graphic, or that keeps its colour, is left alone.
inline void TintIf(bool changeColor, Engine::Graphic* graphic, bool highlighted, const Engine::Color& highlightedColor,
                   const Engine::Color& normalColor) {
    if (changeColor && graphic) graphic->color = highlighted ? highlightedColor : normalColor;
}

// A label in the highlighted or the normal colour.
struct TintedText {
    Engine::Text* mainText = nullptr;
    bool changeColor = false;
    Engine::Color highlightedColor;
    Engine::Color normalColor;

    void Show(bool highlighted) { TintIf(changeColor, mainText, highlighted, highlightedColor, normalColor); }
    void Fields(Engine::FieldVisitor& v) {
        v("mainText", mainText);
        v("changeColor", changeColor);
        v("highlightedColor", highlightedColor);
        v("normalColor", normalColor);
    }
};

struct TransparencyPart {
    Engine::CanvasGroup* canvasGroup = nullptr;
    float interactableAlpha = 1;
    float nonInteractableAlpha = 0.5f;

    void SetInteractable(bool value) {
        if (canvasGroup) canvasGroup->alpha = value ? interactableAlpha : nonInteractableAlpha;
    }
    void Fields(Engine::FieldVisitor& v) {
        v("canvasGroup", canvasGroup);
        v("interactableAlpha", interactableAlpha);
        v("nonInteractableAlpha", nonInteractableAlpha);
    }
};

}  // namespace Vorn::UI
