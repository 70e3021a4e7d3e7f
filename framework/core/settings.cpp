/*
 * Stores the options and pushes them to the platform. A changed value goes from an Apply operation
 * through Change or ChangeFloat into its field and on to Save, and a platform call that follows
 * uses the field, not the argument. Load runs the other way: it reads the stored text into a copy,
 * takes that over and calls Apply operations with the fields' own values, so nothing is saved
 * again. Both directions use StoredSettings, which leaves the value tables out.
 */
#include "framework/core/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/json.h"
#include "engine/ui/audio_source.h"
#include "engine/world.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/utils.h"
#include "platform/display.h"
#include "platform/prefs.h"

namespace Vorn {

namespace {

constexpr const char* kKey = "settings";

// The stored form: the twelve persisted fields, in declaration order, read into a copy so that
// a stored text that fails half way leaves the settings untouched.
struct StoredSettings : Engine::Record {
    float MasterVolume;
    float MusicVolume;
    float SoundVolume;
    std::int32_t Display;
    std::int32_t RefreshRate;
    float RenderScale;
    std::int32_t Shadows;
    std::int32_t AntiAliasing;
    bool MonitorSync;
    bool AnalyticsCollection;
    bool FullScreen;
    bool Debug;

    // Starts from the current values, so a member that the reader leaves alone keeps its value;
    // the fields have no initialisers of their own.
    explicit StoredSettings(const Settings& s)
        : MasterVolume(s.MasterVolume), MusicVolume(s.MusicVolume), SoundVolume(s.SoundVolume), Display(s.Display),
          RefreshRate(s.RefreshRate), RenderScale(s.RenderScale), Shadows(s.Shadows), AntiAliasing(s.AntiAliasing),
          MonitorSync(s.MonitorSync), AnalyticsCollection(s.AnalyticsCollection), FullScreen(s.FullScreen), Debug(s.Debug) {}

    void CopyTo(Settings& s) const {
        s.MasterVolume = MasterVolume;
        s.MusicVolume = MusicVolume;
        s.SoundVolume = SoundVolume;
        s.Display = Display;
        s.RefreshRate = RefreshRate;
        s.RenderScale = RenderScale;
        s.Shadows = Shadows;
        s.AntiAliasing = AntiAliasing;
        s.MonitorSync = MonitorSync;
        s.AnalyticsCollection = AnalyticsCollection;
        s.FullScreen = FullScreen;
        s.Debug = Debug;
    }

    // These names tie a saved text to its fields, so renaming one cuts the field off from what
    // users have already stored.
    void Fields(Engine::FieldVisitor& v) override {
        v("MasterVolume", MasterVolume);
        v("MusicVolume", MusicVolume);
        v("SoundVolume", SoundVolume);
        v("Display", Display);
        v("RefreshRate", RefreshRate);
        v("RenderScale", RenderScale);
        v("Shadows", Shadows);
        v("AntiAliasing", AntiAliasing);
        v("MonitorSync", MonitorSync);
        v("AnalyticsCollection", AnalyticsCollection);
        v("FullScreen", FullScreen);
        v("Debug", Debug);
    }
};

// False when there is no configurator, so ApplyShadows and ApplyAntiAliasing go on to the display.
// Under the universal pipeline those two only record the value.
bool UniversalPipeline() {
    return Configurator::Instance && Configurator::Instance->RenderPipeline == RenderPipeline::Universal;
}

Engine::DisplayBackend& PlatformDisplay() { return Engine::World::Current().display(); }

}  // namespace

// Visits the whole asset, including the three value tables that StoredSettings omits, so a saved
// text can't replace the authored tables.
void Settings::Fields(Engine::FieldVisitor& v) {
    v("MasterVolume", MasterVolume);
    v("MusicVolume", MusicVolume);
    v("SoundVolume", SoundVolume);
    v("Display", Display);
    v("RefreshRate", RefreshRate);
    v("RenderScale", RenderScale);
    v("RenderScaleValues", RenderScaleValues);
    v("Shadows", Shadows);
    v("ShadowsValues", ShadowsValues);
    v("AntiAliasing", AntiAliasing);
    v("AntiAliasingValues", AntiAliasingValues);
    v("MonitorSync", MonitorSync);
    v("AnalyticsCollection", AnalyticsCollection);
    v("FullScreen", FullScreen);
    v("Debug", Debug);
}

bool Settings::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The second term matters at zero: with both values 0 the relative tolerance is 0 too, and 0 <
    // 0 would call them different. For 0.5 against 0.51 the tolerance is about 5.1e-7 and the
    // difference 0.01, so they differ.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

template <class T>
void Settings::Change(T& field, T value) {
    if (field == value) return;
    field = value;
    Save();
}

void Settings::ChangeFloat(float& field, float value) {
    // A value within the tolerance is dropped altogether: the field keeps its old value as well as
    // the stored text.
    if (Approximately(field, value)) return;
    field = value;
    Save();
}

void Settings::ApplyMasterVolume(float value) {
    ChangeFloat(MasterVolume, value);
    // Zero or less pauses the listener and a positive volume resumes it. Both calls run even when
    // the value is unchanged, which Load relies on.
    Engine::AudioListener::SetPause(MasterVolume <= 0);
    Engine::AudioListener::SetVolume(MasterVolume);
}

void Settings::ApplyMusicVolume(float value) { ChangeFloat(MusicVolume, value); }

void Settings::ApplySoundVolume(float value) { ChangeFloat(SoundVolume, value); }

void Settings::ApplyAnalyticsCollection(bool value) {
    Change(AnalyticsCollection, value);
    Analytics::Manager::SetDataCollection(AnalyticsCollection);
}

void Settings::ApplyRefreshRate(int value) {
    Change(RefreshRate, value);
    auto limits = RefreshRateLimit();
    bool editor = Utils::IsPlatformEditor();
    auto& display = PlatformDisplay();
    // On a 120 Hz display the limits are 30, 60 and 120, so mode 0 targets 30 frames per second.
    // IsPlatformEditor returns false in utils.h, so modes 1 and 2 pass -1.
    switch (RefreshRate) {
        case 0:
            display.SetVSyncCount(0);
            display.SetTargetFrameRate(limits[0]);
            break;
        case 1:
            display.SetVSyncCount(2);
            display.SetTargetFrameRate(editor ? limits[1] : -1);
            break;
        case 2:
            display.SetVSyncCount(1);
            display.SetTargetFrameRate(editor ? limits[2] : -1);
            break;
        // An unknown mode is still recorded and saved, but the display keeps the synchronisation
        // and target it had.
        default: break;
    }
}

void Settings::ApplyFullScreen(bool value) {
    Change(FullScreen, value);
    auto& display = PlatformDisplay();
    // The windowed size is half the reported width and height, so 1920 by 1080 gives 960 by 540.
    // Full screen replaces both numbers below.
    int width = display.screenWidth() / 2;
    int height = display.screenHeight() / 2;
    if (FullScreen) {
        auto displays = display.displays();
        // FullScreen has already been recorded and saved at this point, even though the resolution
        // is left alone.
        if (displays.empty()) {
            Log::Warning("Settings - no display is connected; the resolution stays as it is");
            return;
        }
        // A stored display that is gone (unplugged since) falls back to the main one.
        std::size_t index = Display >= 0 && static_cast<std::size_t>(Display) < displays.size() ? static_cast<std::size_t>(Display) : 0;
        // A negative Display turns into a huge number in the cast, so it also differs from index 0
        // and is reported.
        if (index != static_cast<std::size_t>(Display))
            Log::Warning("Settings - display " + std::to_string(Display) + " is not connected; using the main display");
        width = displays[index].systemWidth;
        height = displays[index].systemHeight;
    }
    display.SetResolution(width, height, FullScreen);
}

void Settings::ApplyDebug(bool value) { Change(Debug, value); }

void Settings::ApplyShadows(int value) {
    Change(Shadows, static_cast<std::int32_t>(value));
    if (UniversalPipeline()) return;
    PlatformDisplay().SetShadows(Shadows != 0 ? Engine::ShadowQuality::All : Engine::ShadowQuality::Disable);
}

// With the default table false gives 0 and true gives 600. If the table lacks the entry asked for,
// at throws std::out_of_range.
void Settings::ApplyShadows(bool value) { ApplyShadows(static_cast<int>(ShadowsValues.at(value ? 1 : 0))); }

void Settings::ApplyAntiAliasing(int value) {
    Change(AntiAliasing, static_cast<std::int32_t>(value));
    if (UniversalPipeline()) return;
    PlatformDisplay().SetAntiAliasing(AntiAliasing);
}

void Settings::ApplyRenderScale(float value) { ChangeFloat(RenderScale, value); }

// Takes a position in RenderScaleValues, not a scale: with the default table ApplyRenderScale(1)
// sets 0.7, while ApplyRenderScale(1.0f) sets 1. An index outside the table, including the -1 that
// RenderScaleIndex may return, throws std::out_of_range.
void Settings::ApplyRenderScale(int index) { ApplyRenderScale(RenderScaleValues.at(static_cast<std::size_t>(index))); }

void Settings::ApplyMonitorSync(bool value) { Change(MonitorSync, value); }

// Only records the number; ApplyFullScreen reads it the next time it runs with full screen on.
void Settings::ApplyDisplay(int value) { Change(Display, static_cast<std::int32_t>(value)); }

void Settings::Save() {
    StoredSettings stored(*this);
    Engine::World::Current().prefs().SetString(kKey, Engine::ToJson(stored));
}

bool Settings::Load() {
    auto& prefs = Engine::World::Current().prefs();
    if (!prefs.HasKey(kKey)) return false;
    StoredSettings stored(*this);
    try {
        Engine::FromJson(prefs.GetString(kKey), stored, kKey);
    } catch (const Engine::JsonError& e) {
        Log::Error(std::string("Settings - the stored settings can't be read; keeping the defaults: ") + e.what());
        return false;
    }
    // The fields are taken over before the first Apply call, because ApplyFullScreen also needs
    // the stored Display, whose own Apply comes last.
    stored.CopyTo(*this);
    ApplyMasterVolume(MasterVolume);
    ApplyMusicVolume(MusicVolume);
    ApplySoundVolume(SoundVolume);
    ApplyRefreshRate(RefreshRate);
    ApplyFullScreen(FullScreen);
    ApplyDebug(Debug);
    ApplyShadows(static_cast<int>(Shadows));
    ApplyAntiAliasing(AntiAliasing);
    ApplyRenderScale(RenderScale);
    ApplyMonitorSync(MonitorSync);
    ApplyDisplay(Display);
    return true;
}

std::array<int, 3> Settings::RefreshRateLimit() const {
    auto rate = PlatformDisplay().refreshRate();
    // The rate is a fraction cut down to whole hertz: 60000/1001 is about 59.94 and gives 59, and
    // the integer divisions below then return 14, 29 and 59.
    int r = static_cast<int>(std::trunc(static_cast<double>(rate.numerator) / static_cast<double>(rate.denominator)));
    if (rate.denominator == 0 || r <= 0) r = 60;
    return {r / 4, r / 2, r};
}

// Compares with ==, not with Approximately, so a scale that is merely close to a table entry gives
// -1.
int Settings::RenderScaleIndex() const { return Utils::IndexOf(RenderScaleValues, RenderScale); }

int Settings::ShadowsIndex() const { return Utils::IndexOf(ShadowsValues, Shadows); }

int Settings::AntiAliasingIndex() const { return Utils::IndexOf(AntiAliasingValues, AntiAliasing); }

}  // namespace Vorn
