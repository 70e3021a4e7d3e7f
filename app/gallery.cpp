/*
 * Fields binds the object references by name, Awake publishes the UI root, and Start initialises
 * it and attaches the handlers. From then on the work happens in callbacks that capture this, and
 * many of them end in Report, which overwrites the one status line. A control is checked for null
 * before it is wired, so a scene may leave some out. A scene that binds a popup, loading or
 * transition button must also bind the object which that button shows.
 */
#include "app/gallery.h"

#include <cmath>
#include <string>

#include "engine/enum_names.h"
#include "engine/routine.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/ui/button.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/input_field.h"
#include "framework/ui/loading.h"
#include "framework/ui/log_viewer.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/slider.h"
#include "framework/ui/text_with_urls.h"
#include "framework/ui/toggle.h"
#include "framework/ui/ui_root.h"
#include "framework/ui/utils_ui.h"

namespace Kelvo {

using Vorn::UI::ButtonData;
using Animation = Vorn::UI::Screen::Animation;

void Gallery::Awake() {
    Vorn::UI::UI::Instance = _ui;
    if (_logViewer) _logViewer->Init();
}

void Gallery::Start() {
    // The result is ignored, so a failure reported here still initialises the UI. The wiring below
    // sits outside the callback and does not depend on it.
    Vorn::Configurator::Init([this](const Vorn::Result<>&) {
        if (_ui) _ui->Init();
    });
    WirePopups();
    WireControls();
    Report("Try the controls");
}

void Gallery::Report(const std::string& what) {
    if (_status) _status->text = what;
}

void Gallery::WirePopups() {
    if (_popupText)
        _popupText->SetCallback([this] { _popup->Show("Popup", "A title and a text. Tap outside or press Escape to close."); });
    if (_popupImage)
        _popupImage->SetCallback([this] { _popup->Show("With an image", "The image sits above the text.", "Sprites/star.png"); });
    if (_popupOneButton)
        _popupOneButton->SetCallback([this] {
            // The nullopt fills the image slot, so that the button data lands in the parameter
            // after it.
            _popup->Show("One button", "The main button closes the popup.", std::nullopt,
                         ButtonData{"OK", [this] { Report("Popup: OK"); }});
        });
    if (_popupTwoButtons)
        _popupTwoButtons->SetCallback([this] {
            _popup->Show("Two buttons", "Choose one.", std::nullopt, ButtonData{"Yes", [this] { Report("Popup: Yes"); }},
                         ButtonData{"No", [this] { Report("Popup: No"); }});
        });
    if (_showLoading)
        _showLoading->SetCallback([this] {
            _loading->Show("Loading the gallery", 0.5f);
            // The overlay is passed as a parameter because a coroutine copies its parameters into
            // its own frame. A capture would live in the lambda object, a temporary that is gone
            // before the three seconds are over.
            Vorn::Start([](Vorn::UI::Loading* loading) -> Engine::Routine {
                co_await Engine::WaitForSecondsRealtime(3);
                loading->Hide();
            }(_loading));
        });
    if (_logInfo) _logInfo->SetCallback([] { Vorn::Log::Info("Gallery - an info line with <markup> shown as it is"); });
    if (_logWarning) _logWarning->SetCallback([] { Vorn::Log::Warning("Gallery - a warning line"); });
    if (_logError) _logError->SetCallback([] { Vorn::Log::Error("Gallery - an error line"); });
    for (std::size_t i = 0; i < _screenButtons.size(); ++i) {
        // The transition follows from the slot, skipping None: slot 0 gets value 1, slot 1 gets
        // value 2. An empty slot therefore doesn't shift the ones after it.
        auto anim = static_cast<Animation>(i + 1);
        if (!_screenButtons[i]) continue;
        _screenButtons[i]->SetCallback([this, anim] {
            // The buttons share one screen, so each sets its own transition before Show and
            // replaces what the previous button left.
            _screen->settings.anim = anim;
            if (_screenTitle) _screenTitle->text = Engine::EnumToString(anim);
            _screen->Show();
        });
    }
}

void Gallery::WireControls() {
    if (_plainButton) _plainButton->SetCallback([this] { Report("Button: clicked"); });
    for (auto* toggle : _toggles)
        if (toggle)
            toggle->SetCallback([this, toggle](bool on) {
                Report(toggle->gameObject()->name() + ": " + (on ? "on" : "off"));
            });
    if (_stepSlider) {
        // The slider's own value is written back through the silent setter, before the handler is
        // attached, so this step makes no report.
        _stepSlider->SetValueWithoutNotify(_stepSlider->value);
        // This value is a fraction shown as a percentage, 0.25 as 25%; the slider below reports
        // its value itself, rounded to a whole number.
        _stepSlider->onValueChanged += [this](float v) { Report("Step slider: " + std::to_string(std::lround(v * 100)) + "%"); };
    }
    if (_valueSlider)
        _valueSlider->onValueChanged += [this](float v) { Report("Slider: " + std::to_string(std::lround(v))); };
    if (_input) _input->onEndEdit += [this](const std::string& text) { Report("Input: " + text); };
    // The option's text is looked up when the choice is made, so the index must be a valid
    // position in the options at that moment.
    if (_dropdown)
        _dropdown->SetCallback([this](int index) { Report("Dropdown: " + _dropdown->options()[static_cast<std::size_t>(index)].text); });
    if (_links) _links->SetTextAndActivate("Links open in the browser: https://www.libsdl.org and https://ffmpeg.org");
}

// The names are separate from the members: renaming a member here leaves the visited name as it
// was, and a new reference needs its own line to be visited.
void Gallery::Fields(Engine::FieldVisitor& v) {
    v("_ui", _ui);
    v("_logViewer", _logViewer);
    v("_popup", _popup);
    v("_loading", _loading);
    v("_screen", _screen);
    v("_status", _status);
    v("_screenTitle", _screenTitle);
    v("_popupText", _popupText);
    v("_popupImage", _popupImage);
    v("_popupOneButton", _popupOneButton);
    v("_popupTwoButtons", _popupTwoButtons);
    v("_showLoading", _showLoading);
    v("_logInfo", _logInfo);
    v("_logWarning", _logWarning);
    v("_logError", _logError);
    v("_screenButtons", _screenButtons);
    v("_plainButton", _plainButton);
    v("_toggles", _toggles);
    v("_stepSlider", _stepSlider);
    v("_valueSlider", _valueSlider);
    v("_input", _input);
    v("_dropdown", _dropdown);
    v("_links", _links);
}

}  // namespace Kelvo
