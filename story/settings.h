#pragma once
// The game's settings asset: the framework's options, with the music and sound volumes routed
// to the game's music player and video sound.

#include "framework/core/settings.h"

namespace Vorn::Kelvo {

class Settings : public Vorn::Settings {
public:
    void ApplyMusicVolume(float value) override;
    void ApplySoundVolume(float value) override;
    // The values start-up applies when nothing is stored.
    void SetDefaults();
};

}  // namespace Vorn::Kelvo
