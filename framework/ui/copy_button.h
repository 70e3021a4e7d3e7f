#pragma once
// Copies the text of the input field on its parent object to the clipboard.

#include "engine/scene.h"
#include "engine/ui/input_field.h"

namespace Vorn::UI {

class CopyButton : public Engine::Component {
public:
    // Raises the field's onSelect with its text, then puts the text on the clipboard.
    void Copy();

protected:
    // Without a field on the parent the button logs an error and deactivates its object.
    void Awake() override;

private:
    Engine::InputField* _field = nullptr;
};

}  // namespace Vorn::UI
