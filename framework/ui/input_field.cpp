/*
 * Copies colours from a style into the field, so a style changed later shows once SetStyle is
 * called again.
 */
#include "framework/ui/input_field.h"

#include "framework/ui/style.h"

namespace Vorn::UI {

void InputField::SetStyle(const Style& style) {
    if (transition == Engine::Transition::ColorTint) {
        colors = style.ColorBlock();
        if (targetGraphic) targetGraphic->color = style.normalColor;
    }
    if (placeholder) placeholder->color = style.Text.disabledColor;
    selectionColor = style.Text.disabledColor;
}

}  // namespace Vorn::UI
