/*
 * Fills one card and runs its timed behaviour. The setters return the card for chaining and should
 * come before Show, which reads the stored times and the label texts to decide which routines to
 * start. Hide does not remove the card itself: it asks the manager, which queues the request and
 * later animates the card out and destroys it. A height change is reported to the manager as well,
 * so that the stack can close the gap.
 */
#include "framework/ui/notification.h"

#include <algorithm>
#include <cstdio>

#include "engine/time.h"
#include "engine/ui/tween.h"
#include "framework/core/text_replace.h"
#include "framework/ui/button.h"
#include "framework/ui/notification_manager.h"
#include "framework/ui/ui_root.h"

namespace Vorn::UI {

namespace {
constexpr double kSizeWatchTime = 0.2;

void SetLabel(Engine::Text* label, const std::string& text) {
    if (!label) return;
    // An empty text hides the label without overwriting what it held.
    label->gameObject()->SetActive(!text.empty());
    if (!text.empty()) label->text = text;
}

// Whole minutes within the hour and whole seconds, as "mm:ss".
std::string MinutesSeconds(float seconds) {
    // Fractions and whole hours are dropped: 3725.9 becomes 3725, which is 62 minutes and 5
    // seconds, and 62 % 60 gives "02:05".
    auto total = static_cast<long>(seconds);
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60 % 60, total % 60);
    return text;
}
}  // namespace

Notification* Notification::SetName(const std::string& name) {
    gameObject()->SetName(name);
    return this;
}

Notification* Notification::SetTitle(const std::string& text) {
    SetLabel(TitleText, text);
    return this;
}

Notification* Notification::SetDescription(const std::string& text) {
    SetLabel(DescriptionText, text);
    return this;
}

Notification* Notification::SetProgress(float value, Engine::Color color, float time, bool animation,
                                        const std::string& progressText) {
    // Only stored here; the countdown starts in Show.
    _progressTime = time;
    if (Progress->ValueText) Progress->ValueText->text = progressText;
    Progress->gameObject()->SetActive(value >= 0);
    if (value >= 0) {
        Progress->SetColor(color);
        if (animation) Progress->SetValueWithAnimation(value, 1);
        else Progress->SetValue(value);
    }
    return this;
}

Notification* Notification::SetMainButton(std::function<void()> callback) {
    if (callback) MainButton->SetCallback(std::move(callback));
    return this;
}

Notification* Notification::SetActionButton(Button* button, const std::optional<ButtonData>& buttonData) {
    button->gameObject()->SetActive(buttonData.has_value());
    if (!buttonData) return this;
    button->SetText(buttonData->Text);
    // The data is copied into the callback because the caller's object may be gone by the time of
    // the click.
    button->SetCallback([this, button, data = *buttonData] {
        if (data.HideButton && !data.CloseWindow) {
            // Hides the whole row, so the other action button goes with it. The card may shrink as
            // a result, hence the size watcher.
            if (auto* row = button->gameObject()->parent()) row->SetActive(false);
            StartRoutine(WatchSize(Manager()));
        }
        if (data.Action) data.Action();
        if (data.CloseWindow) Hide();
    });
    return this;
}

Notification* Notification::SetAutoHide(float autoHideTime) {
    _autoHideTime = autoHideTime;
    return this;
}

void Notification::Show() {
    // The manager calls Show again on a card it reuses. Without this stop, an earlier auto-hide
    // would still run and could close the card before its new time is up.
    StopAllRoutines();
    gameObject()->SetActive(true);
    if (_autoHideTime != 0) StartRoutine(AutoHide(_autoHideTime));
    if (auto* valueText = Progress->ValueText) {
        // The countdown rewrites the value text, so the dots animate that label only when there is
        // no countdown.
        if (_progressTime != 0) StartRoutine(Countdown());
        else if (valueText->text.find("...") != std::string::npos) StartRoutine(Dots(valueText));
    }
    if (TitleText && TitleText->text.find("...") != std::string::npos) StartRoutine(Dots(TitleText));
    StartRoutine(WatchSize(Manager()));
}

void Notification::Hide() {
    if (auto* manager = NotificationManager::instance) manager->NotificationHide(this);
}

NotificationManager* Notification::Manager() const {
    // The UI root's manager is preferred, with the global instance as the fallback.
    if (UI::Instance && UI::Instance->Notifications) return UI::Instance->Notifications;
    return NotificationManager::instance;
}

Engine::Routine Notification::AutoHide(float seconds) {
    co_await Engine::WaitForSeconds{seconds};
    Hide();
}

Engine::Routine Notification::Countdown() {
    // A time of 90 shows "01:30" with a full bar, then "01:29" at 89/90, and the last step is
    // "00:01". Reaching the end does not hide the card.
    for (float remaining = _progressTime; remaining > 0; remaining -= 1) {
        Progress->ValueText->text = MinutesSeconds(remaining);
        Progress->SetValueWithAnimation(remaining / _progressTime, 1);
        co_await Engine::WaitForSeconds{DELAY};
    }
}

Engine::Routine Notification::Dots(Engine::Text* label) {
    co_await Engine::WaitForSeconds{1};
    for (;;) {
        auto& text = label->text;
        // The longest run is tested first because "..." also contains the shorter ones.
        // "Loading..." goes to one dot, then two, then three again; a text without dots ends the
        // routine.
        if (text.find("...") != std::string::npos) ReplaceAll(text, "...", ".");
        else if (text.find("..") != std::string::npos) ReplaceAll(text, "..", "...");
        else if (text.find('.') != std::string::npos) ReplaceAll(text, ".", "..");
        else co_return;
        co_await Engine::WaitForSeconds{DELAY};
    }
}

Engine::Routine Notification::WatchSize(NotificationManager* manager) {
    // Polls once a frame for 0.2 s and reports the first height change, then stops, so one watch
    // asks for at most one new layout.
    auto limit = Engine::Time::time() + kSizeWatchTime;
    auto height = Size().y;
    while (Engine::Time::time() < limit) {
        if (Size().y != height) {
            if (manager) manager->UpdatePositions();
            co_return;
        }
        co_await Engine::NextFrame{};
    }
}

void Notification::OnDestroy() {
    // A running move holds a pointer to this card, so it must end before the card is gone. The
    // card also leaves the manager's list, which holds plain pointers.
    Engine::Tween::Kill(this);
    if (auto* manager = NotificationManager::instance) std::erase(manager->notifications, this);
}

void Notification::Fields(Engine::FieldVisitor& v) {
    v("Window", Window);
    v("TitleText", TitleText);
    v("DescriptionText", DescriptionText);
    v("Progress", Progress);
    v("MainButton", MainButton);
    v("ActionButtons", ActionButtons);
}

}  // namespace Vorn::UI
