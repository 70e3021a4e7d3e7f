#pragma once
// What an interstitial-ad network offers the ads manager. A provider that also serves rewarded
// ads has two ads to answer for, so each role's operations have hooks of their own to override.

#include "engine/task.h"
#include "framework/ads/status.h"

namespace Vorn::Advertisement {

class IInterstitialAdsProvider {
public:
    virtual ~IInterstitialAdsProvider() = default;

    // An interstitial can be shown now.
    bool IsLoaded() { return IsInterstitialLoaded(); }
    // True when an ad is ready, false when none could be had.
    Engine::Task<bool> Load() { return LoadInterstitial(); }
    // Completes when the ad is over, with the provider's status at that moment.
    Engine::Task<Status> Show() { return ShowInterstitial(); }

protected:
    virtual bool IsInterstitialLoaded() = 0;
    virtual Engine::Task<bool> LoadInterstitial() = 0;
    virtual Engine::Task<Status> ShowInterstitial() = 0;
};

}  // namespace Vorn::Advertisement
