/*
 * Switches its own object on and off, and passes a tap to the current screen's OnEscapeKey, if
 * any.
 */
#include "framework/ui/blinds.h"

#include "framework/ui/ui_root.h"

namespace Vorn::UI {

void Blinds::Show() { gameObject()->SetActive(true); }

void Blinds::Hide() { gameObject()->SetActive(false); }

void Blinds::OnPointerClick(const Engine::PointerEventData&) {
    if (UI::Instance && UI::Instance->current) UI::Instance->current->OnEscapeKey();
}

}  // namespace Vorn::UI
