/*
 * Hides RelatedObject at start and toggles it on pointer enter and exit; with no object set, Awake
 * disables the component instead.
 */
#include "framework/ui/ui_hover_reveal.h"

namespace Vorn::UI {

void UIHoverReveal::Awake() {
    if (!RelatedObject) {
        SetEnabled(false);
        return;
    }
    RelatedObject->SetActive(false);
}

void UIHoverReveal::OnPointerEnter(const Engine::PointerEventData&) {
    if (RelatedObject) RelatedObject->SetActive(true);
}

void UIHoverReveal::OnPointerExit(const Engine::PointerEventData&) {
    if (RelatedObject) RelatedObject->SetActive(false);
}

}  // namespace Vorn::UI
