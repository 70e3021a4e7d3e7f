/*
 * Turns pointer flags, the event system's selection and interactability into one visual state, and
 * tints a graphic to match. The state is worked out afresh at each evaluation, not stored. Pointer
 * handlers set their flag first and then evaluate, since the result depends on it.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/ui/layout.h"

namespace Engine {

namespace {

Color Tint(Color c, float multiplier) {
    auto scale = [&](float x) { return std::clamp(x * multiplier, 0.0f, 1.0f); };
    // Alpha is scaled and clamped like the other channels: 0.8 at a multiplier of 1.5 becomes 1.
    return {scale(c.r), scale(c.g), scale(c.b), scale(c.a)};
}

}  // namespace

void Selectable::SetInteractable(bool value) {
    if (_interactable == value) return;
    _interactable = value;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    if (!_interactable) return false;
    // One non-interactable group on this object or anywhere above is enough to disable it; a
    // nearer group cannot turn it back on.
    for (auto* o = gameObject(); o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->component(i)); g && !g->interactable) return false;
    return true;
}

SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: a selected object under the pointer shows as Selected, not
    // Highlighted, and while held down it shows as Pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (_pointerDown) return SelectionState::Pressed;
    if (gameObject() && EventSystem::selected() == gameObject()) return SelectionState::Selected;
    if (_pointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(const PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::Fields(FieldVisitor& v) {
    v("interactable", _interactable);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
}

void Selectable::OnEnable() { EvaluateAndTransition(); }

// Drops hover and press so that neither survives into the next OnEnable, which evaluates the state
// again and sets the tint.
void Selectable::OnDisable() {
    _pointerInside = false;
    _pointerDown = false;
}

void Selectable::DoStateTransition(SelectionState state) {
    if (transition != Transition::ColorTint || !targetGraphic) return;
    Color color = colors.normalColor;
    switch (state) {
        case SelectionState::Normal: color = colors.normalColor; break;
        case SelectionState::Highlighted: color = colors.highlightedColor; break;
        case SelectionState::Pressed: color = colors.pressedColor; break;
        case SelectionState::Selected: color = colors.selectedColor; break;
        case SelectionState::Disabled: color = colors.disabledColor; break;
    }
    // Replaces the graphic's colour outright, so a colour set on it elsewhere lasts only until the
    // next transition.
    targetGraphic->color = Tint(color, colors.colorMultiplier);
}

void Selectable::EvaluateAndTransition() {
    // While inactive the flags and _interactable may still change without touching the graphic;
    // OnEnable catches up.
    if (!isActiveAndEnabled()) return;
    DoStateTransition(currentSelectionState());
}

}  // namespace Engine
