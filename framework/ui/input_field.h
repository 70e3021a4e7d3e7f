#pragma once
// The platform's text input field, themed by a Style.

#include "engine/ui/input_field.h"

namespace Vorn::UI {

class Style;

class InputField : public Engine::InputField {
public:
    // A tinted field takes the style's colour block and normal colour; the placeholder and the
    // selection take its disabled text colour.
    void SetStyle(const Style& style);
};

}  // namespace Vorn::UI
