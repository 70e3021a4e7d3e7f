/*
 * Shows and hides a stack of notification cards, one step at a time. Requests go into showQueue
 * and hideQueue, and Run starts the Animate routine, which works through both until they are
 * empty. The notifications list holds the cards on screen, oldest first; the newest sits at height
 * 0 and older ones above it. Queued cards are held through NotificationRef because they may be
 * destroyed while they wait. Setup must run first, since hiding uses the distance it computes and
 * cards find the manager through the instance it sets.
 */
#include "framework/ui/notification_manager.h"

#include <algorithm>

#include "engine/ui/tween.h"
#include "framework/core/utils.h"
#include "framework/ui/button.h"

namespace Vorn::UI {

namespace {
Notification* FindByName(const std::vector<Notification*>& cards, const std::string& name) {
    auto it = std::find_if(cards.begin(), cards.end(),
                           [&](const Notification* card) { return card->gameObject()->name() == name; });
    return it == cards.end() ? nullptr : *it;
}

// A card's running move ends where it was going before the next one starts from there.
Engine::Tweener MoveTo(Notification* card, Engine::Vector2 end, float duration, Engine::Ease ease) {
    Engine::Tween::Kill(card, true);
    return Engine::Tween::To(
               card, [card] { return card->Position(); }, [card](Engine::Vector2 p) { card->SetPosition(p); }, end,
               duration)
        .SetEase(ease);
}
}  // namespace

void NotificationManager::Setup() {
    instance = this;
    // How far a hidden card slides left: a template 400 wide in a window at x 20 gives 420. The
    // zero y keeps the slide horizontal.
    _notificationWidth = {notificationTemplate->Window->sizeDelta.x + window->anchoredPosition.x, 0};
    notificationTemplate->gameObject()->SetActive(false);
    gameObject()->SetActive(true);
}

Notification* NotificationManager::NotificationCreate(const std::string& name, const std::string& title,
                                                      const std::string& description, float progress,
                                                      Engine::Color progressColor, float progressTime,
                                                      const std::string& progressText, bool progressAnim,
                                                      std::function<void()> mainAction,
                                                      const std::optional<ButtonData>& buttonData1,
                                                      const std::optional<ButtonData>& buttonData2,
                                                      float autoHideTime) {
    // A name identifies one card: if it is already on screen or still waiting, that card is
    // refilled in place rather than a second one made.
    auto* card = FindByName(notifications, name);
    if (!card) {
        auto queued = std::find_if(showQueue.begin(), showQueue.end(), [&](const NotificationRef& ref) {
            auto* c = ref.get();
            return c && c->gameObject()->name() == name;
        });
        if (queued != showQueue.end()) card = queued->card;
    }
    if (card) {
        Fill(card, name, title, description, progress, progressColor, progressTime, progressText, progressAnim,
             std::move(mainAction), buttonData1, buttonData2, autoHideTime);
        // Restarts the routines, so that the new auto-hide and countdown times take effect.
        card->Show();
        return card;
    }
    card = Utils::Copy(notificationTemplate, notificationTemplate->gameObject()->parent(), false);
    Fill(card, name, title, description, progress, progressColor, progressTime, progressText, progressAnim,
         std::move(mainAction), buttonData1, buttonData2, autoHideTime);
    // A new card is not started here. ShowStep calls Show when its turn comes, so its auto-hide
    // time does not run out in the queue.
    showQueue.emplace_back(card);
    Run();
    return card;
}

void NotificationManager::Fill(Notification* card, const std::string& name, const std::string& title,
                               const std::string& description, float progress, Engine::Color progressColor,
                               float progressTime, const std::string& progressText, bool progressAnim,
                               std::function<void()> mainAction, const std::optional<ButtonData>& buttonData1,
                               const std::optional<ButtonData>& buttonData2, float autoHideTime) {
    card->SetName(name)
        ->SetTitle(title)
        ->SetDescription(description)
        ->SetProgress(progress, progressColor, progressTime, progressAnim, progressText)
        ->SetMainButton(std::move(mainAction))
        ->SetAutoHide(autoHideTime);
    const auto& buttons = card->ActionButtons;
    if (buttons.empty()) return;
    card->SetActionButton(buttons[0], buttonData1);
    if (buttons.size() > 1) card->SetActionButton(buttons[1], buttonData2);
    // The row is set either way, because a reused card may have had it hidden by an earlier click.
    if (auto* row = buttons[0]->gameObject()->parent()) row->SetActive(buttonData1 || buttonData2);
}

void NotificationManager::NotificationHide(Notification* notification) {
    // A card already waiting to be hidden is not queued twice.
    if (std::any_of(hideQueue.begin(), hideQueue.end(),
                    [&](const NotificationRef& ref) { return ref.card == notification; }))
        return;
    hideQueue.emplace_back(notification);
    Run();
}

bool NotificationManager::NotificationHide(const std::string& name) {
    // Looks at the cards on screen; one still in showQueue is not found and gives false.
    auto* card = FindByName(notifications, name);
    if (!card) return false;
    NotificationHide(card);
    return true;
}

void NotificationManager::Clear() {
    if (notifications.empty()) return;
    // Cards waiting in showQueue are left there and appear after these have gone.
    for (auto* card : notifications) hideQueue.emplace_back(card);
    Run();
}

void NotificationManager::UpdatePositions() {
    // The layout is deferred until both queues are empty, so it does not snap cards that a step is
    // moving. Several requests in the meantime end in one layout.
    _updatePositionsNeeded = true;
    Run();
}

void NotificationManager::Run() {
    // A running Animate picks up new queue entries by itself; a second one would move the same
    // cards at the same time.
    if (!_isAnimating) StartRoutine(Animate());
}

Engine::Routine NotificationManager::Animate() {
    _isAnimating = true;
    for (;;) {
        if (showQueue.empty() && hideQueue.empty()) {
            // Nothing is awaited between this check and clearing _isAnimating, so a request cannot
            // slip in unseen between them.
            while (_updatePositionsNeeded) {
                _updatePositionsNeeded = false;
                LayOut();
            }
            _isAnimating = false;
            co_return;
        }
        // Hiding goes before showing, which makes room for the waiting cards.
        if (!hideQueue.empty()) {
            auto ref = hideQueue.front();
            hideQueue.pop_front();
            if (auto* card = ref.get()) HideStep(card);
        } else if (static_cast<int>(notifications.size()) >= maxNotifications && !notifications.empty()) {
            // With a limit of 3 and three cards shown, the oldest is queued for hiding and the
            // loop repeats at once; the fourth card enters after that hide. The check for an empty
            // list keeps a limit of 0 from reading a front that does not exist.
            hideQueue.emplace_back(notifications.front());
            continue;
        } else {
            auto ref = showQueue.front();
            showQueue.pop_front();
            co_await ShowStep(ref);
        }
        // The steps start their moves without waiting for them, so this pause lets them finish
        // before the next step reads positions.
        co_await Engine::WaitForSeconds{animTime};
    }
}

void NotificationManager::HideStep(Notification* card) {
    // Ends the card's countdown and auto-hide while it slides out.
    card->StopAllRoutines();
    auto at = std::find(notifications.begin(), notifications.end(), card);
    // Taken before the erase, which invalidates the iterator. Afterwards the entries below this
    // index are the older cards, those above the gap. Hiding B from A, B, C gives index 1, so A
    // moves down by B's height and C stays.
    auto index = at - notifications.begin();
    if (at != notifications.end()) notifications.erase(at);
    auto position = card->Position();
    auto height = card->Size().y;
    // The callback keeps a reference that can expire, since the card may be destroyed before its
    // move ends.
    NotificationRef ref(card);
    MoveTo(card, {position.x - _notificationWidth.x, position.y - _notificationWidth.y}, animTime,
           Engine::Ease::InQuad)
        .OnComplete([ref] {
            if (auto* gone = ref.get()) {
                Engine::Tween::Kill(gone);
                Engine::GameObject::Destroy(gone->gameObject());
            }
        });
    for (decltype(index) i = 0; i < index; ++i) {
        auto* above = notifications[i];
        auto p = above->Position();
        MoveTo(above, {p.x, p.y - height}, animTime, Engine::Ease::InBack);
    }
}

Engine::Routine NotificationManager::ShowStep(NotificationRef ref) {
    auto* card = ref.get();
    if (!card) co_return;
    // The card is activated before the wait below, which needs its layout to give it a height.
    card->Show();
    notifications.push_back(card);
    Engine::WaitUntil laidOut{[ref] {
        // A destroyed card also ends the wait; otherwise the routine would hang and block the
        // queues.
        auto* c = ref.get();
        return !c || c->Size().y > 0;
    }};
    co_await laidOut;
    card = ref.get();
    if (!card) co_return;
    auto height = card->Size().y;
    // The new card starts just below the stack and then rises with the others. With a height of 80
    // it goes from -80 to 0, and the card that was at 0 goes to 80.
    card->SetPosition({0, -height});
    for (auto* shown : notifications) {
        auto p = shown->Position();
        MoveTo(shown, {p.x, p.y + height}, animTime, Engine::Ease::OutQuad);
    }
}

void NotificationManager::LayOut() {
    float y = 0;
    // Walks from the newest card up, without animation: heights of 80, 60 and 50 give positions 0,
    // 80 and 140. The x is kept.
    for (auto it = notifications.rbegin(); it != notifications.rend(); ++it) {
        auto* card = *it;
        card->SetPosition({card->Position().x, y});
        y += card->Size().y;
    }
}

// Left set, the flag would make Run do nothing once the manager is enabled again.
void NotificationManager::OnDisable() { _isAnimating = false; }

void NotificationManager::OnDestroy() {
    // Another manager may have taken over the instance by now, and its pointer must stay.
    if (instance == this) instance = nullptr;
}

void NotificationManager::Fields(Engine::FieldVisitor& v) {
    v("window", window);
    v("notificationTemplate", notificationTemplate);
    v("animTime", animTime);
    v("maxNotifications", maxNotifications);
    v("progressPendingColor", progressPendingColor);
    v("progressFailedColor", progressFailedColor);
    v("progressCompletedColor", progressCompletedColor);
}

}  // namespace Vorn::UI
