/*
 * Adds the achievements button to the framework's settings screen; its tap starts a coroutine
 * whose result is dropped.
 */
#include "story/settings_screen.h"

#include "framework/game_services/manager.h"
#include "framework/ui/button.h"

namespace Vorn::Kelvo {

void SettingsScreen::Setup() {
    Vorn::SettingsScreen::Setup();
    if (_achievementsButton) _achievementsButton->SetCallback([this] { static_cast<void>(ShowAchievements(_achievementsButton)); });
}

Engine::Task<> SettingsScreen::ShowAchievements(Vorn::UI::Button* button) {
    // The button comes as a parameter, so the coroutine never touches the screen object; the
    // button itself must still exist when the wait ends.
    button->SetInteractable(false);
    co_await Game::Manager::ShowAchievements();
    button->SetInteractable(true);
}

void SettingsScreen::Fields(Engine::FieldVisitor& v) {
    Vorn::SettingsScreen::Fields(v);
    v("_achievementsButton", _achievementsButton);
}

}  // namespace Vorn::Kelvo
