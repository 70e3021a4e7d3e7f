#pragma once
// What a rewarded-ad network offers the ads manager. A provider that also serves interstitials
// has two ads to answer for, so each role's operations have hooks of their own to override.

#include "engine/task.h"
#include "framework/ads/status.h"

namespace Vorn::Advertisement {

class IRewardedAdsProvider {
public:
    virtual ~IRewardedAdsProvider() = default;

    // A rewarded ad can be shown now.
    bool IsLoaded() { return IsRewardedLoaded(); }
    // True when an ad is ready, false when none could be had.
    Engine::Task<bool> Load() { return LoadRewarded(); }
    // Completes when the ad is over, with the provider's status at that moment.
    Engine::Task<Status> Show() { return ShowRewarded(); }

protected:
    virtual bool IsRewardedLoaded() = 0;
    virtual Engine::Task<bool> LoadRewarded() = 0;
    virtual Engine::Task<Status> ShowRewarded() = 0;
};

}  // namespace Vorn::Advertisement
