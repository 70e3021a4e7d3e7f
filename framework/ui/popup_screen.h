#pragma once
// The common popup: a title, a text, an image and up to two buttons, all taken from its open
// parameters each time it opens.

#include <functional>
#include <optional>
#include <string>

#include "engine/ui/graphic.h"
#include "framework/ui/screen.h"

namespace Vorn::UI {

class Button;

struct ButtonData {
    std::string Text;
    std::function<void()> Action;
    // Honoured by notification buttons; the popup ignores them.
    bool CloseWindow = false;
    bool HideButton = false;
};

class PopupScreen : public Screen {
public:
    Engine::Image* MainImage = nullptr;
    Engine::Text* MainText = nullptr;
    Button* SecondaryButton = nullptr;

    // The base's (name, value) overload is left out: it would make Show(title, text) ambiguous.
    void Show(const OpenParams* openParams, Screen* previous = nullptr) { Screen::Show(openParams, previous); }
    // Writes every key, unset ones as empty values, and shows the popup with them.
    void Show(const std::string& title, const std::string& text = "", std::optional<std::string> sprite = std::nullopt,
              std::optional<ButtonData> mainButton = std::nullopt,
              std::optional<ButtonData> secondaryButton = std::nullopt, Screen* previous = nullptr);

    void Open() override;
    // A popup opened from nowhere has no way back.
    void OnEscapeKey() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    template <class T>
    const T* Param(const char* key) const {
        auto it = Params->find(key);
        return it == Params->end() ? nullptr : std::any_cast<T>(&it->second);
    }
};

}  // namespace Vorn::UI
