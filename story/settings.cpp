/*
 * Extends the framework's volume setters so that a change is also heard at once in the music
 * player and the video sound, when those exist.
 */
#include "story/settings.h"

#include "framework/core/music.h"
#include "story/core.h"
#include "story/ui.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {

void Settings::ApplyMusicVolume(float value) {
    Vorn::Settings::ApplyMusicVolume(value);
    // Passes on the MusicVolume member, read after the base call, not the raw argument.
    if (Core::Music) Core::Music->SetVolume(MusicVolume);
}

void Settings::ApplySoundVolume(float value) {
    Vorn::Settings::ApplySoundVolume(value);
    if (Core::UI && Core::UI->VideoPlayer) Core::UI->VideoPlayer->SetVolume(SoundVolume);
}

void Settings::SetDefaults() {
    ApplyMusicVolume(0.25f);
    ApplySoundVolume(1);
    ApplyRefreshRate(2);
}

}  // namespace Vorn::Kelvo
