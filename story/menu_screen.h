#pragma once
// The menu: begin or continue a run, earn a life with a rewarded ad when there is none, open
// the settings, and the progress through the story's nodes and endings.

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "framework/ui/screen.h"

namespace Vorn::UI {
class Button;
}

namespace Vorn::Kelvo {

class MenuScreen : public Vorn::UI::Screen {
public:
    void Setup() override;
    void Open() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void UpdateVideoButtonIcon();
    void WatchRewardedAd();

    Vorn::UI::Button* _videoButton = nullptr;
    Engine::Image* _videoButtonIcon = nullptr;
    Vorn::UI::Button* _playButton = nullptr;
    Vorn::UI::Button* _settingsButton = nullptr;
    Engine::Slider* _choicesProgressSlider = nullptr;
    Engine::Text* _choicesProgressText = nullptr;
    Engine::Slider* _endingsProgressSlider = nullptr;
    Engine::Text* _endingsProgressText = nullptr;
    Engine::Subscription _rewardedStatus;
};

}  // namespace Vorn::Kelvo
