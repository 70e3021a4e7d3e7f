#pragma once
// A debug window for the mediation SDK, outside production only: one button loads a rewarded
// ad and, once one is ready, shows it (loading the next one after); the other opens the SDK's
// mediation debugger. The rewarded button's label follows every status change.

#include "engine/event.h"
#include "engine/scene.h"
#include "framework/ads/status.h"

namespace Vorn::UI {
class Button;
}

namespace Vorn::Advertisement::Max {

class MaxTestWindow : public Engine::Component {
public:
    // "Rewarded: Load" after Finished or Failed, "Rewarded: Show" when Ready, both pressable;
    // otherwise "Rewarded: " and the status, not pressable.
    void VideoButtonUpdate(Status status);
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void OnRewardedButton();

    UI::Button* _rewardedButton = nullptr;
    UI::Button* _debuggerButton = nullptr;
    Engine::Subscription _statusChanged;
};

}  // namespace Vorn::Advertisement::Max
