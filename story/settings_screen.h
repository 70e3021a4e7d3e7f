#pragma once
// The game's settings screen: the framework's, with a button that shows the achievements.

#include "engine/task.h"
#include "framework/ui/settings_screen.h"

namespace Vorn::UI {
class Button;
}

namespace Vorn::Kelvo {

class SettingsScreen : public Vorn::SettingsScreen {
public:
    void Setup() override;
    void Fields(Engine::FieldVisitor& v) override;

private:
    // The button stays unusable until the achievements are closed, so a second tap opens nothing.
    static Engine::Task<> ShowAchievements(Vorn::UI::Button* button);

    Vorn::UI::Button* _achievementsButton = nullptr;
};

}  // namespace Vorn::Kelvo
