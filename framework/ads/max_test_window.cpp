/*
 * Wires two debug buttons to the ads manager and the SDK's debugger. Awake sets the callbacks and
 * subscribes to the rewarded status, OnEnable sets the label from the current state, and later
 * status changes pass through VideoButtonUpdate. In production Awake asks for the object's
 * destruction and wires nothing.
 */
#include "framework/ads/max_test_window.h"

#include <exception>

#include "engine/world.h"
#include "framework/ads/manager.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/ui/button.h"
#include "platform/ads_sdk.h"

namespace Vorn::Advertisement::Max {

void MaxTestWindow::Fields(Engine::FieldVisitor& v) {
    v("_rewardedButton", _rewardedButton);
    v("_debuggerButton", _debuggerButton);
}

void MaxTestWindow::Awake() {
    if (Configurator::production()) {
        Engine::GameObject::Destroy(gameObject());
        return;
    }
    if (_debuggerButton)
        _debuggerButton->SetCallback([] {
            // Reaching the SDK can throw, as when the world has none; the error goes to the log
            // instead of leaving the button's callback.
            try {
                Engine::World::Current().adsSdk().ShowMediationDebugger();
            } catch (const std::exception& e) {
                Log::Ads.Error(std::string("MaxTestWindow - Debugger failed: ") + e.what());
            }
        });
    _statusChanged = Manager::OnRewardedStatusChanged.Subscribe([this](Status status) { VideoButtonUpdate(status); });
    if (_rewardedButton) _rewardedButton->SetCallback([this] { OnRewardedButton(); });
}

void MaxTestWindow::OnEnable() {
    if (Configurator::production()) return;
    // The event tells only of changes, so the starting label has to be asked from the manager.
    VideoButtonUpdate(Manager::IsRewardedLoaded() ? Status::Ready : Status::Finished);
}

void MaxTestWindow::OnRewardedButton() {
    if (!Manager::IsRewardedLoaded()) {
        static_cast<void>(Manager::RewardedLoad());
        return;
    }
    // The callback ignores the outcome, so the next ad is requested after a failed show too.
    static_cast<void>(Manager::RewardedShow([](Status) { static_cast<void>(Manager::RewardedLoad()); }));
}

void MaxTestWindow::VideoButtonUpdate(Status status) {
    if (!_rewardedButton) return;
    switch (status) {
        case Status::Finished:
        case Status::Failed:
            _rewardedButton->SetText("Rewarded: Load");
            _rewardedButton->SetInteractable(true);
            break;
        case Status::Ready:
            _rewardedButton->SetText("Rewarded: Show");
            _rewardedButton->SetInteractable(true);
            break;
        // Loading, Showing and RewardReceived end up here, where a press would interfere with work
        // already under way.
        default:
            _rewardedButton->SetText("Rewarded: " + std::string(Engine::EnumToString(status)));
            _rewardedButton->SetInteractable(false);
            break;
    }
}

}  // namespace Vorn::Advertisement::Max
