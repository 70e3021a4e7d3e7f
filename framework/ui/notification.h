#pragma once
// One notification card: optional title and description, a progress bar with an optional
// countdown, a main click action, up to two action buttons and an optional auto-hide time.
// Its object name is its identity in the notification stack.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "framework/ui/popup_screen.h"
#include "framework/ui/progress.h"

namespace Vorn::UI {

class Button;
class NotificationManager;

class Notification : public Engine::Component {
public:
    // The step of the dot animation and of the countdown, in seconds.
    static constexpr float DELAY = 1.0f;

    // Its anchored position is the card's place in the stack, its height the card's height.
    Engine::RectTransform* Window = nullptr;
    Engine::Text* TitleText = nullptr;
    Engine::Text* DescriptionText = nullptr;
    ::Vorn::UI::Progress* Progress = nullptr;
    Button* MainButton = nullptr;
    // The first two are used; the parent of the first is the button row.
    std::vector<Button*> ActionButtons;

    Engine::Vector2 Position() const { return Window->anchoredPosition; }
    void SetPosition(Engine::Vector2 position) { Window->anchoredPosition = position; }
    Engine::Vector2 Size() const { return Window->sizeDelta; }

    Notification* SetName(const std::string& name);
    // The label shows only a non-empty text.
    Notification* SetTitle(const std::string& text);
    Notification* SetDescription(const std::string& text);
    // A negative value hides the bar; a non-zero `time` counts down from that many seconds.
    Notification* SetProgress(float value, Engine::Color color, float time, bool animation = true,
                              const std::string& progressText = "");
    // A null callback leaves the button as it was.
    Notification* SetMainButton(std::function<void()> callback);
    // No data hides the button.
    Notification* SetActionButton(Button* button, const std::optional<ButtonData>& buttonData);
    Notification* SetAutoHide(float autoHideTime);

    // Restarts the card's own routines: auto-hide, countdown, dots and the size watcher.
    void Show();
    void Hide();

    // Expires when the card is destroyed, so that queues can skip it.
    std::weak_ptr<const void> Lifetime() const { return _alive; }

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    Engine::Routine AutoHide(float seconds);
    Engine::Routine Countdown();
    Engine::Routine Dots(Engine::Text* label);
    // Lays the stack out again when the card's height settles a frame or two after a change.
    Engine::Routine WatchSize(NotificationManager* manager);
    NotificationManager* Manager() const;

    float _autoHideTime = 0;
    float _progressTime = 0;
    std::shared_ptr<const char> _alive = std::make_shared<const char>();
};

// A card that may have been destroyed meanwhile.
struct NotificationRef {
    Notification* card = nullptr;
    std::weak_ptr<const void> alive;

    explicit NotificationRef(Notification* c) : card(c), alive(c->Lifetime()) {}
    // The card, or none once it is destroyed or about to be.
    Notification* get() const {
        return alive.expired() || card->gameObject()->destroyPending() ? nullptr : card;
    }
};

}  // namespace Vorn::UI
