/*
 * Shows the player's record as a menu and turns taps into moves to other screens. Setup wires the
 * buttons and fixes the slider ranges; Open reads the record and refreshes what depends on it.
 * CanPlay decides which of the play and video buttons is visible, so they never show together. A
 * finished rewarded ad grants a life and goes straight to the main screen, without passing through
 * Open again.
 */
#include "story/menu_screen.h"

#include <string>

#include "engine/task.h"
#include "framework/ads/manager.h"
#include "framework/core/localization/localization.h"
#include "framework/ui/button.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/utils_ui.h"
#include "story/core.h"
#include "story/main_screen.h"
#include "story/settings_screen.h"
#include "story/ui.h"

namespace Vorn::Kelvo {

using LocalizationExtensions::Localize;

void MenuScreen::Setup() {
    Screen::Setup();
    if (_playButton)
        _playButton->SetCallback([] {
            if (Core::Player->CanPlay()) Core::UI->Screens.Main->Show();
        });
    if (_videoButton) _videoButton->SetCallback([this] { WatchRewardedAd(); });
    if (_settingsButton) _settingsButton->SetCallback([] { Core::UI->Screens.Settings->Show(); });
    // The ranges are the story's totals, so Core::Twists and Core::Endings must be filled before
    // this runs; Open sets only the values.
    if (_choicesProgressSlider) _choicesProgressSlider->SetMinMax(0, static_cast<float>(Core::Twists.size()));
    if (_endingsProgressSlider) _endingsProgressSlider->SetMinMax(0, static_cast<float>(Core::Endings.size()));
    // An ad can become ready while the menu is already showing, so the icon can't rely on Open
    // alone. The status passed in is ignored: the handler asks IsRewardedLoaded itself.
    _rewardedStatus = Advertisement::Manager::OnRewardedStatusChanged.Subscribe([this](Advertisement::Status) { UpdateVideoButtonIcon(); });
}

void MenuScreen::Open() {
    auto& player = *Core::Player;
    const bool canPlay = player.CanPlay();
    if (_playButton) {
        _playButton->gameObject()->SetActive(canPlay);
        // A life in hand takes precedence. Without one, canPlay can be true only through a
        // non-empty CurrentTwist, hence "continue".
        if (canPlay) _playButton->SetText(Localize(player.Life ? "beginLife" : "continue"));
    }
    if (_videoButton) {
        _videoButton->gameObject()->SetActive(!canPlay);
        if (!canPlay) UpdateVideoButtonIcon();
    }
    if (_choicesProgressSlider) _choicesProgressSlider->SetValueWithoutNotify(static_cast<float>(player.Twists.size()));
    Utils::SetText(_choicesProgressText, Localize("twistsPassed", player.Twists.size(), Core::Twists.size()));
    if (_endingsProgressSlider) _endingsProgressSlider->SetValueWithoutNotify(static_cast<float>(player.Endings.size()));
    Utils::SetText(_endingsProgressText, Localize("endingsRevealed", player.Endings.size(), Core::Endings.size()));
}

void MenuScreen::UpdateVideoButtonIcon() {
    // Half opacity only signals that no ad is ready; the button still takes taps, and
    // WatchRewardedAd answers them with a popup.
    if (_videoButtonIcon) _videoButtonIcon->color = {1, 1, 1, Advertisement::Manager::IsRewardedLoaded() ? 1.0f : 0.5f};
}

void MenuScreen::WatchRewardedAd() {
    if (Advertisement::Manager::IsRewardedLoaded()) {
        static_cast<void>(Advertisement::Manager::RewardedShow([](Advertisement::Status status) {
            // The next ad is requested before the status is looked at, so one that was not watched
            // to the end is replaced too.
            static_cast<void>(Advertisement::Manager::RewardedLoad());
            if (status != Advertisement::Status::Finished) return;
            Core::Player->GetLife();
            Core::UI->Screens.Main->Show();
        }));
        return;
    }
    static_cast<void>(Advertisement::Manager::RewardedLoad());
    if (auto* popup = Core::UI->CommonPopup)
        popup->Show(Localize("adUnavailableTitle"), Localize("adUnavailableText"));
}

void MenuScreen::Fields(Engine::FieldVisitor& v) {
    Screen::Fields(v);
    v("_videoButton", _videoButton);
    v("_videoButtonIcon", _videoButtonIcon);
    v("_playButton", _playButton);
    v("_settingsButton", _settingsButton);
    v("_choicesProgressSlider", _choicesProgressSlider);
    v("_choicesProgressText", _choicesProgressText);
    v("_endingsProgressSlider", _endingsProgressSlider);
    v("_endingsProgressText", _endingsProgressText);
}

}  // namespace Vorn::Kelvo
