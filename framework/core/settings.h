#pragma once
// The user's options: volumes, display, refresh-rate mode, render scale, shadows,
// anti-aliasing and four flags. One authored asset, held by the configurator. Each Apply…
// records its value (saving the whole object under "settings" when it changed) and pushes the
// result to the platform; the virtual Apply… operations are the only way to change an option.
//
// Refresh-rate modes, with R the display's refresh rate:
//   0: no vertical sync, target R/4;  1: sync every second refresh, target -1 (R/2 in the editor);
//   2: sync every refresh, target -1 (R in the editor).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/assets.h"

namespace Vorn {

class Settings : public Engine::Asset {
public:
    float MasterVolume = 0.5f;
    float MusicVolume = 0.5f;
    float SoundVolume = 0.5f;
    std::int32_t Display = 0;
    std::int32_t RefreshRate = 2;
    float RenderScale = 1.0f;
    std::vector<float> RenderScaleValues{0.5f, 0.7f, 1.0f, 1.5f, 2.0f};
    std::int32_t Shadows = 600;
    std::vector<std::int32_t> ShadowsValues{0, 600};
    std::int32_t AntiAliasing = 4;
    std::vector<std::int32_t> AntiAliasingValues{0, 2, 4, 8};
    bool MonitorSync = false;
    bool AnalyticsCollection = true;
    bool FullScreen = true;
    bool Debug = false;

    void Fields(Engine::FieldVisitor& v) override;

    virtual void ApplyMasterVolume(float value);
    virtual void ApplyMusicVolume(float value);
    virtual void ApplySoundVolume(float value);
    virtual void ApplyAnalyticsCollection(bool value);
    virtual void ApplyRefreshRate(int value);
    virtual void ApplyFullScreen(bool value);
    virtual void ApplyDebug(bool value);
    virtual void ApplyShadows(int value);
    virtual void ApplyShadows(bool value);
    virtual void ApplyAntiAliasing(int value);
    virtual void ApplyRenderScale(float value);
    virtual void ApplyRenderScale(int index);
    virtual void ApplyMonitorSync(bool value);
    virtual void ApplyDisplay(int value);

    // Writes the twelve persisted fields as one JSON object under "settings".
    void Save();
    // False when nothing is stored, or when the stored text can't be read (logged as an error;
    // the fields and the other stored values stay as they are). Otherwise takes the stored
    // values and re-applies each of them.
    bool Load();
    // The frame-rate limits of the three refresh-rate modes: R/4, R/2 and R (R is 60 when unknown).
    std::array<int, 3> RefreshRateLimit() const;

    // Positions of the current values in their tables, or -1.
    int RenderScaleIndex() const;
    int ShadowsIndex() const;
    int AntiAliasingIndex() const;

    // Equal within a millionth of the larger magnitude, or eight of the smallest floats near 0.
    static bool Approximately(float a, float b);

private:
    // Sets the field and saves when the value differs from it.
    template <class T>
    void Change(T& field, T value);
    void ChangeFloat(float& field, float value);
};

}  // namespace Vorn
