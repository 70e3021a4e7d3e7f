#pragma once
// The screen that edits the settings: volume sliders in whole percent, dropdowns for display,
// refresh rate, render scale, anti-aliasing and language, toggles for shadows, debug, full
// screen, monitor sync and analytics collection, and a button that deletes every stored
// preference. Every control is optional; the authored layout decides which exist. Each change
// goes straight to the settings' Apply… operations, which save it.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/ui/screen.h"

namespace Vorn {

class Settings;

namespace UI {
class Button;
class Dropdown;
class Toggle;
}  // namespace UI

class SettingsScreen : public UI::Screen {
public:
    // One volume slider (authored range 0..100) with the label beside it.
    struct VolumeSlider {
        Engine::Slider* Slider = nullptr;
        Engine::Text* Label = nullptr;

        // The label colours below the first threshold, below the second, and above; shared by
        // every slider, and set by the screen that was set up last.
        static inline std::vector<Engine::Color> VolumeSliderColors;
        static inline std::vector<std::int32_t> VolumeSliderValues;

        // `onValueChanged` takes the new volume 0..1; it may be empty.
        void Setup(std::function<void(float)> onValueChanged);
        // Shows the volume 0..1 as whole percent, "off" at 0.
        void Set(float value);
        void Fields(Engine::FieldVisitor& v);
    };

    void Setup() override;
    // Fills the controls from the current settings without raising their events.
    void Open() override;
    // Deletes every stored preference and loads the active scene again.
    virtual void Restart();

    void Fields(Engine::FieldVisitor& v) override;

private:
    static Vorn::Settings* _settings();

    VolumeSlider masterVolumeSlider;
    VolumeSlider musicVolumeSlider;
    VolumeSlider soundVolumeSlider;
    std::vector<Engine::Color> VolumeSliderColors;
    std::vector<std::int32_t> VolumeSliderValues;
    UI::Dropdown* displaysDropdown = nullptr;
    UI::Dropdown* refreshRateDropdown = nullptr;
    UI::Dropdown* renderScaleDropdown = nullptr;
    UI::Toggle* shadowsToggle = nullptr;
    UI::Toggle* debugToggle = nullptr;
    UI::Dropdown* antiAliasingDropdown = nullptr;
    UI::Toggle* fullScreenToggle = nullptr;
    UI::Dropdown* languageDropdown = nullptr;
    UI::Toggle* monitorSyncToggle = nullptr;
    UI::Toggle* analyticsCollectionToggle = nullptr;
    UI::Button* deleteSavedValuesButton = nullptr;
};

}  // namespace Vorn
