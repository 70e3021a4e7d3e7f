#include "framework/ui/copy_button.h"

#include "framework/core/clipboard.h"
#include "framework/core/log.h"

namespace Vorn::UI {

void CopyButton::Awake() {
    auto* parent = gameObject()->parent();
    _field = parent ? parent->GetComponent<Engine::InputField>() : nullptr;
    if (_field) return;
    Log::Error("CopyButton - Can't find InputField component in parent object");
    gameObject()->SetActive(false);
}

void CopyButton::Copy() {
    if (!_field) return;
    // Copied from its own value, so a listener that changes the text doesn't change what is copied.
    const std::string text = _field->text();
    _field->onSelect.Raise(text);
    Clipboard::Copy(text);
}

}  // namespace Vorn::UI
