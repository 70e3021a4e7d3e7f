#pragma once
// The look part the controls share: an alpha group dimmed while the control can't be used.

#include "engine/scene.h"
#include "engine/ui/layout.h"

namespace Vorn::UI {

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
