#pragma once
// A rewarded ad unit of the mediation SDK. Loads and shows go through the SDK's rewarded
// events; every change of the unit's status is logged and raised through
// Manager::OnRewardedStatusChanged. Each paid impression becomes a revenue record for analytics.
//
// Status: Finished at first; Load: Loading -> Ready or Failed (also after 10 seconds without
// an answer, so that a later load can start); Show: Ready -> Showing -> RewardReceived ->
// Finished when closed, Failed when closed without the reward or when it can't be displayed.

#include <string>

#include "engine/event.h"
#include "framework/ads/max.h"
#include "framework/ads/rewarded_ads_provider.h"
#include "framework/ads/status.h"
#include "platform/ads_sdk.h"

namespace Vorn::Advertisement::Max {

class MaxRewarded : public Max, public IRewardedAdsProvider {
public:
    // How long a load may take.
    static constexpr double LoadTimeout = 10;

    // The answer of Max::Init; once the SDK is up this component reports its revenue.
    Engine::Task<bool> Init() override;
    // The single place where the status changes.
    void ChangeStatus(Status status);
    // Reports one paid impression of any rewarded unit to analytics.
    void OnRevenuePaid(const std::string& adUnitId, const Engine::AdInfo& adInfo);

    Status status() const { return _status; }
    void Fields(Engine::FieldVisitor& v) override;

protected:
    bool IsRewardedLoaded() override;
    Engine::Task<bool> LoadRewarded() override;
    Engine::Task<Status> ShowRewarded() override;

private:
    // Events of other ad units are not this component's business.
    bool Mine(const std::string& adUnitId) const { return adUnitId == _id; }

    std::string _id;
    Status _status = Status::Finished;
    Engine::Subscription _revenue;
};

}  // namespace Vorn::Advertisement::Max
