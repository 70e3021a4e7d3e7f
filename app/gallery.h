#pragma once
// The gallery scene's driver: wires the demo buttons to the framework's popups, loading
// overlay, screen transitions and log lines, and reports what the controls do in a status line.

#include <vector>

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace Vorn::UI {
class Button;
class Dropdown;
class InputField;
class Loading;
class LogViewer;
class PopupScreen;
class Screen;
class Slider;
class TextWithUrls;
class Toggle;
class UI;
}  // namespace Vorn::UI

namespace Kelvo {

class Gallery : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    void Report(const std::string& what);
    void WirePopups();
    void WireControls();

    Vorn::UI::UI* _ui = nullptr;
    Vorn::UI::LogViewer* _logViewer = nullptr;
    Vorn::UI::PopupScreen* _popup = nullptr;
    Vorn::UI::Loading* _loading = nullptr;
    Vorn::UI::Screen* _screen = nullptr;
    Engine::Text* _status = nullptr;
    Engine::Text* _screenTitle = nullptr;

    Vorn::UI::Button* _popupText = nullptr;
    Vorn::UI::Button* _popupImage = nullptr;
    Vorn::UI::Button* _popupOneButton = nullptr;
    Vorn::UI::Button* _popupTwoButtons = nullptr;
    Vorn::UI::Button* _showLoading = nullptr;
    Vorn::UI::Button* _logInfo = nullptr;
    Vorn::UI::Button* _logWarning = nullptr;
    Vorn::UI::Button* _logError = nullptr;
    // One per transition kind, in the order of Screen::Animation after None.
    std::vector<Vorn::UI::Button*> _screenButtons;

    Vorn::UI::Button* _plainButton = nullptr;
    std::vector<Vorn::UI::Toggle*> _toggles;
    Vorn::UI::Slider* _stepSlider = nullptr;
    Engine::Slider* _valueSlider = nullptr;
    Vorn::UI::InputField* _input = nullptr;
    Vorn::UI::Dropdown* _dropdown = nullptr;
    Vorn::UI::TextWithUrls* _links = nullptr;
};

}  // namespace Kelvo
