#pragma once
// The stack of notification cards: creates them from a template, finds them again by name and
// animates the stack one step at a time, a new card sliding up from below and a hidden one
// sliding out sideways while the cards above it drop down.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/ui/notification.h"

namespace Vorn::UI {

class NotificationManager : public Engine::Component {
public:
    // Set by Setup.
    static inline NotificationManager* instance = nullptr;

    // Only its anchored x is read.
    Engine::RectTransform* window = nullptr;
    // Placed in the scene; copies are created beside it.
    Notification* notificationTemplate = nullptr;
    // The duration of every stack animation and the pause between two steps.
    float animTime = 0.6f;
    int maxNotifications = 5;
    // Offered to callers for the progress colour.
    Engine::Color progressPendingColor;
    Engine::Color progressFailedColor;
    Engine::Color progressCompletedColor;

    // The shown cards, oldest first.
    std::vector<Notification*> notifications;
    std::deque<NotificationRef> showQueue;
    std::deque<NotificationRef> hideQueue;

    // Called once by the UI root's Init.
    virtual void Setup();
    // A card of that name, shown or waiting, is refilled and shown again in place; otherwise a
    // new card is queued for showing.
    Notification* NotificationCreate(const std::string& name, const std::string& title = "",
                                     const std::string& description = "", float progress = -1,
                                     Engine::Color progressColor = {0, 0, 0, 0}, float progressTime = 0,
                                     const std::string& progressText = "", bool progressAnim = true,
                                     std::function<void()> mainAction = nullptr,
                                     const std::optional<ButtonData>& buttonData1 = std::nullopt,
                                     const std::optional<ButtonData>& buttonData2 = std::nullopt,
                                     float autoHideTime = 0);
    void NotificationHide(Notification* notification);
    // Only shown cards are found; false when none has that name.
    bool NotificationHide(const std::string& name);
    // Hides every shown card, one after another; waiting cards still appear afterwards.
    void Clear();
    // Asks for the stack to be laid out again once the queues are done.
    void UpdatePositions();

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // The stack routine stops with the object; a later request starts it again.
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Run();
    Engine::Routine Animate();
    void HideStep(Notification* card);
    Engine::Routine ShowStep(NotificationRef ref);
    void LayOut();
    static void Fill(Notification* card, const std::string& name, const std::string& title,
                     const std::string& description, float progress, Engine::Color progressColor, float progressTime,
                     const std::string& progressText, bool progressAnim, std::function<void()> mainAction,
                     const std::optional<ButtonData>& buttonData1, const std::optional<ButtonData>& buttonData2,
                     float autoHideTime);

    // How far a hidden card slides.
    Engine::Vector2 _notificationWidth;
    bool _isAnimating = false;
    bool _updatePositionsNeeded = false;
};

}  // namespace Vorn::UI
