/*
 * Moves the initialization status that modules and providers share, and tests whether a provider
 * fits the store that Configurator settled.
 */
#include "framework/core/initializable.h"

#include <algorithm>

#include "framework/core/configurator.h"
#include "framework/core/log.h"

namespace Vorn {

void Initializable::ChangeInitStatus(InitStatus initStatus) {
    if (initStatus == _initStatus) {
        VORN_INFO(Init, name() + " - Init status: " + Engine::EnumToString(initStatus) + " (no change)");
        return;
    }
    VORN_INFO(Init, name() + " - Init status: " + Engine::EnumToString(initStatus) + " (" + Engine::EnumToString(_initStatus) + " before)");
    _initStatus = initStatus;
}

// A value ends Init at once with that result. The empty answer covers Failed as well as None, so a
// failed object may be initialized again.
std::optional<bool> Initializable::InitGuard() {
    if (IsInitializing()) {
        VORN_INFO(Init, name() + " - Init: Already initializing");
        return false;
    }
    if (IsInitialized()) {
        VORN_INFO(Init, name() + " - Init: Already initialized");
        return true;
    }
    return std::nullopt;
}

Engine::Task<bool> Initializable::Init() {
    if (auto settled = InitGuard()) co_return *settled;
    ChangeInitStatus(InitStatus::Initialized);
    co_return true;
}

bool Provider::IsValid() const {
    // An empty _stores list matches no store, so such a provider is never valid here.
    return enabled() && std::find(_stores.begin(), _stores.end(), Configurator::Store) != _stores.end();
}

}  // namespace Vorn
