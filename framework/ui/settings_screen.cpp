/*
 * Connects the authored controls to the settings in two steps: Setup attaches the callbacks and
 * Open copies the current values into the controls. Both look the settings up through the
 * configurator and stop early when there are none. The callbacks keep the raw settings pointer
 * found during Setup, so that object must outlive the controls. Volumes travel as 0..1 between the
 * settings and the sliders, which work in 0..100.
 */
#include "framework/ui/settings_screen.h"

#include <cmath>
#include <string>

#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/localization/localization.h"
#include "framework/core/log.h"
#include "framework/core/settings.h"
#include "framework/core/utils.h"
#include "framework/ui/button.h"
#include "framework/ui/dropdown.h"
#include "framework/ui/toggle.h"
#include "platform/display.h"

namespace Vorn {

void SettingsScreen::VolumeSlider::Fields(Engine::FieldVisitor& v) {
    v("Slider", Slider);
    v("Label", Label);
}

// The handler captures this, so the struct must stay at the same address for as long as the engine
// slider can raise its event. Handlers are added, not replaced, so a second call would make each
// change run the callback twice.
void SettingsScreen::VolumeSlider::Setup(std::function<void(float)> onValueChanged) {
    if (!Slider) return;
    Slider->onValueChanged += [this, onValueChanged](float raw) {
        // A raw 37.4 becomes 0.374: Set then snaps the slider and label to 37, while the callback
        // still receives the unrounded 0.374.
        float volume = raw / 100;
        Set(volume);
        if (onValueChanged) onValueChanged(volume);
    };
}

void SettingsScreen::VolumeSlider::Set(float value) {
    if (!Slider) return;
    // Halves go to the even neighbour, under the default rounding mode.
    int percent = static_cast<int>(std::nearbyint(value * 100.0f));
    // Set also runs inside the slider's own change handler, so a notifying setter here would enter
    // that handler again.
    Slider->SetValueWithoutNotify(static_cast<float>(percent));
    if (!Label) return;
    // The test uses the rounded percent, so a volume of 0.004 also reads as off.
    Label->text = percent <= 0 ? Localization::Get("off") : std::to_string(percent);
    // Three colours need two thresholds; with fewer of either, the label keeps the colour it has.
    // With thresholds 30 and 70, 29 takes the first colour, 30 the second and 70 the third.
    if (VolumeSliderColors.size() < 3 || VolumeSliderValues.size() < 2) return;
    if (percent < VolumeSliderValues[0]) Label->color = VolumeSliderColors[0];
    else if (percent < VolumeSliderValues[1]) Label->color = VolumeSliderColors[1];
    else Label->color = VolumeSliderColors[2];
}

// Null when there is no configurator instance or when it holds no settings, so callers must check.
Vorn::Settings* SettingsScreen::_settings() { return Configurator::Instance ? Configurator::Instance->Settings : nullptr; }

void SettingsScreen::Setup() {
    Screen::Setup();
    auto* settings = _settings();
    if (!settings) {
        Log::Error("SettingsScreen - the configurator has no settings; the controls stay unwired");
        return;
    }
    if (languageDropdown) {
        std::vector<std::string> names;
        // The names are added in the order of languages(), because the callback uses the chosen
        // option's index to look the language up in that same list.
        for (auto language : Localization::languages()) names.push_back(Engine::EnumToString(language));
        languageDropdown->ClearOptions();
        languageDropdown->AddOptions(names);
        languageDropdown->SetCallback([](int i) { Localization::SetLanguage(Localization::languages().at(static_cast<std::size_t>(i))); });
    }
    if (refreshRateDropdown) refreshRateDropdown->SetCallback([settings](int i) { settings->ApplyRefreshRate(i); });
    if (displaysDropdown) displaysDropdown->SetCallback([settings](int i) { settings->ApplyDisplay(i); });
    if (renderScaleDropdown) renderScaleDropdown->SetCallback([settings](int i) { settings->ApplyRenderScale(i); });
    if (shadowsToggle) shadowsToggle->SetCallback([settings](bool b) { settings->ApplyShadows(b); });
    // The option index is not the setting itself: it is looked up in AntiAliasingValues first, and
    // at() throws if the dropdown has more options than that list. Open goes the other way with
    // AntiAliasingIndex.
    if (antiAliasingDropdown)
        antiAliasingDropdown->SetCallback(
            [settings](int i) { settings->ApplyAntiAliasing(static_cast<int>(settings->AntiAliasingValues.at(static_cast<std::size_t>(i)))); });

    // VolumeSlider::Set reads the shared lists, so they are filled here before Open shows the
    // first volumes.
    VolumeSlider::VolumeSliderColors = VolumeSliderColors;
    VolumeSlider::VolumeSliderValues = VolumeSliderValues;
    masterVolumeSlider.Setup([settings](float v) { settings->ApplyMasterVolume(v); });
    musicVolumeSlider.Setup([settings](float v) { settings->ApplyMusicVolume(v); });
    soundVolumeSlider.Setup([settings](float v) { settings->ApplySoundVolume(v); });

    if (monitorSyncToggle) monitorSyncToggle->SetCallback([settings](bool b) { settings->ApplyMonitorSync(b); });
    if (analyticsCollectionToggle) analyticsCollectionToggle->SetCallback([settings](bool b) { settings->ApplyAnalyticsCollection(b); });
    if (fullScreenToggle) fullScreenToggle->SetCallback([settings](bool b) { settings->ApplyFullScreen(b); });
    if (debugToggle) debugToggle->SetCallback([settings](bool b) { settings->ApplyDebug(b); });
    if (deleteSavedValuesButton) deleteSavedValuesButton->SetCallback([] { Configurator::DeleteSavedValues(); });
}

// The silent setters matter here: a raised event would reach the callbacks from Setup and apply
// values that were just read from the settings.
void SettingsScreen::Open() {
    auto* settings = _settings();
    if (!settings) return;
    auto& display = gameObject()->world().display();

    if (displaysDropdown) {
        auto displays = display.displays();
        // Hiding the parent takes whatever else sits beside the dropdown away with it; a dropdown
        // without a parent is hidden alone. With one display or none, the options are left as they
        // were.
        auto* holder = displaysDropdown->gameObject()->parent() ? displaysDropdown->gameObject()->parent() : displaysDropdown->gameObject();
        holder->SetActive(displays.size() > 1);
        if (displays.size() > 1) {
            std::vector<std::string> options;
            // The label counts from one but the option index from zero: the second display might
            // read "2: 1920x1080" and is selected by a stored Display of 1.
            for (std::size_t i = 0; i < displays.size(); ++i)
                options.push_back(std::to_string(i + 1) + ": " + std::to_string(displays[i].systemWidth) + "x" +
                                  std::to_string(displays[i].systemHeight));
            displaysDropdown->ClearOptions();
            displaysDropdown->AddOptions(options);
            displaysDropdown->SetValueWithoutNotify(settings->Display);
            displaysDropdown->RefreshShownValue();
        }
    }
    if (refreshRateDropdown) {
        auto limits = settings->RefreshRateLimit();
        auto options = refreshRateDropdown->options();
        // Only the texts of existing options change, up to the shorter of the two lists, so a
        // limit of 60 reads "60 FPS" and surplus options keep their authored text.
        for (std::size_t i = 0; i < options.size() && i < limits.size(); ++i) options[i].text = std::to_string(limits[i]) + " FPS";
        refreshRateDropdown->SetOptions(std::move(options));
        refreshRateDropdown->SetValueWithoutNotify(settings->RefreshRate);
        refreshRateDropdown->RefreshShownValue();
    }
    masterVolumeSlider.Set(settings->MasterVolume);
    musicVolumeSlider.Set(settings->MusicVolume);
    soundVolumeSlider.Set(settings->SoundVolume);
    if (languageDropdown) languageDropdown->SetValueWithoutNotify(Localization::languageIndex());
    if (renderScaleDropdown) renderScaleDropdown->SetValueWithoutNotify(settings->RenderScaleIndex());
    // Index 1 shows as on and any other index as off; the false argument keeps the callback from
    // running.
    if (shadowsToggle) shadowsToggle->SetValue(settings->ShadowsIndex() == 1, false);
    if (debugToggle) debugToggle->SetValue(settings->Debug, false);
    if (antiAliasingDropdown) antiAliasingDropdown->SetValueWithoutNotify(settings->AntiAliasingIndex());
    if (monitorSyncToggle) monitorSyncToggle->SetValue(settings->MonitorSync, false);
    if (analyticsCollectionToggle) analyticsCollectionToggle->SetValue(settings->AnalyticsCollection, false);
    if (fullScreenToggle) fullScreenToggle->SetValue(settings->FullScreen, false);
}

void SettingsScreen::Restart() {
    Configurator::DeleteSavedValues();
    gameObject()->world().LoadScene(Utils::ActiveSceneName());
}

void SettingsScreen::Fields(Engine::FieldVisitor& v) {
    Screen::Fields(v);
    v("masterVolumeSlider", masterVolumeSlider);
    v("musicVolumeSlider", musicVolumeSlider);
    v("soundVolumeSlider", soundVolumeSlider);
    v("VolumeSliderColors", VolumeSliderColors);
    v("VolumeSliderValues", VolumeSliderValues);
    v("displaysDropdown", displaysDropdown);
    v("refreshRateDropdown", refreshRateDropdown);
    v("renderScaleDropdown", renderScaleDropdown);
    v("shadowsToggle", shadowsToggle);
    v("debugToggle", debugToggle);
    v("antiAliasingDropdown", antiAliasingDropdown);
    v("fullScreenToggle", fullScreenToggle);
    v("languageDropdown", languageDropdown);
    v("monitorSyncToggle", monitorSyncToggle);
    v("analyticsCollectionToggle", analyticsCollectionToggle);
    v("deleteSavedValuesButton", deleteSavedValuesButton);
}

}  // namespace Vorn
