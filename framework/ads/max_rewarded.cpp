/*
 * Drives one rewarded ad unit through load, show and reward, and reports paid impressions to
 * analytics. Load and show share a pattern: subscribe to the SDK's events, set the status, call
 * the SDK, then wait on a completion source that an event handler resolves. Their handlers ignore
 * other units' events, and _status decides what may come next: a show needs Ready, and a load is
 * turned away while Loading or Ready.
 */
#include "framework/ads/max_rewarded.h"

#include <exception>

#include "engine/date_time.h"
#include "engine/decimal.h"
#include "framework/ads/manager.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/purchase_data.h"
#include "framework/core/log.h"
#include "framework/net/currency.h"

namespace Vorn::Advertisement::Max {

void MaxRewarded::Fields(Engine::FieldVisitor& v) {
    Max::Fields(v);
    v("_id", _id);
}

Engine::Task<bool> MaxRewarded::Init() {
    bool initialized = co_await Max::Init();
    // The subscription is a field because it must last beyond Init, unlike the local ones in load
    // and show. A component that found the SDK still starting gets false here and subscribes to
    // nothing.
    if (initialized)
        _revenue = Sdk().onRewardedAdRevenuePaid.Subscribe(
            [this](const std::string& adUnitId, const Engine::AdInfo& adInfo) { OnRevenuePaid(adUnitId, adInfo); });
    co_return initialized;
}

void MaxRewarded::ChangeStatus(Status status) {
    if (status == _status) {
        VORN_INFO(Ads, name() + " - Status: " + Engine::EnumToString(status) + " (no change)");
        return;
    }
    VORN_INFO(Ads, name() + " - Status: " + Engine::EnumToString(status) + " (" + Engine::EnumToString(_status) + " before)");
    // Set before the event is raised, so a listener that asks the manager whether an ad is loaded
    // is answered from the new status.
    _status = status;
    Manager::OnRewardedStatusChanged.Raise(status);
}

// The component's own status and the SDK must both say that the ad is ready; an SDK error counts
// as not loaded.
bool MaxRewarded::IsRewardedLoaded() {
    if (_status != Status::Ready) return false;
    try {
        return Sdk().IsRewardedAdReady(_id);
    } catch (const std::exception& e) {
        Log::Ads.Error(name() + " - IsLoaded failed: " + e.what());
        return false;
    }
}

Engine::Task<bool> MaxRewarded::LoadRewarded() {
    if (_status == Status::Loading) {
        Log::Ads.Error(name() + " - Load: The ad is already loading");
        co_return false;
    }
    if (_status == Status::Ready) {
        Log::Ads.Error(name() + " - Load: The ad is already ready");
        co_return true;
    }
    Engine::TaskCompletionSource<bool> source;
    try {
        auto& sdk = Sdk();
        auto loaded = sdk.onRewardedAdLoaded.Subscribe([this, source](const std::string& adUnitId, const Engine::AdInfo&) mutable {
            if (!Mine(adUnitId)) return;
            ChangeStatus(Status::Ready);
            source.TrySetResult(true);
        });
        auto failed = sdk.onRewardedAdLoadFailed.Subscribe(
            [this, source](const std::string& adUnitId, const Engine::AdErrorInfo& error) mutable {
                if (!Mine(adUnitId)) return;
                VORN_INFO(Ads, name() + " - OnRewardedAdFailedEvent. " + error.ToString());
                ChangeStatus(Status::Failed);
                source.TrySetResult(false);
            });
        // Loading is set after subscribing but before the SDK call. Set after the call, it would
        // overwrite an answer raised inside LoadRewardedAd.
        ChangeStatus(Status::Loading);
        sdk.LoadRewardedAd(_id);
        auto first = co_await AnswerOrTimeout(source.task(), LoadTimeout);
        if (first == 0) co_return source.task().Result();
        // A late answer is not seen; Failed lets the next load start.
        Log::Ads.Error(name() + " - Load: No answer within " + std::to_string(static_cast<int>(LoadTimeout)) + " seconds");
        ChangeStatus(Status::Failed);
        co_return false;
    } catch (const std::exception& e) {
        Log::Ads.Error(name() + " - Load failed: " + e.what());
        ChangeStatus(Status::Failed);
        co_return false;
    }
}

Engine::Task<Status> MaxRewarded::ShowRewarded() {
    if (_status != Status::Ready) {
        Log::Ads.Error(name() + " - Show: Rewarded ad not ready");
        co_return Status::Failed;
    }
    Engine::TaskCompletionSource<> source;
    try {
        auto& sdk = Sdk();
        auto displayFailed = sdk.onRewardedAdDisplayFailed.Subscribe(
            [this, source](const std::string& adUnitId, const Engine::AdErrorInfo& error, const Engine::AdInfo& adInfo) mutable {
                if (!Mine(adUnitId)) return;
                Log::Ads.Error(name() + " - OnRewardedAdFailedToDisplayEvent. " + error.ToString() + " " + adInfo.ToString());
                ChangeStatus(Status::Failed);
                source.TrySetResult();
            });
        auto displayed = sdk.onRewardedAdDisplayed.Subscribe([this](const std::string& adUnitId, const Engine::AdInfo& adInfo) {
            if (Mine(adUnitId)) VORN_INFO(Ads, name() + " - OnRewardedAdDisplayedEvent. " + adInfo.ToString());
        });
        auto clicked = sdk.onRewardedAdClicked.Subscribe([this](const std::string& adUnitId, const Engine::AdInfo&) {
            if (Mine(adUnitId)) VORN_INFO(Ads, name() + " - OnRewardedAdClickedEvent");
        });
        auto rewarded = sdk.onRewardedAdReceivedReward.Subscribe(
            [this](const std::string& adUnitId, const Engine::AdReward& reward, const Engine::AdInfo& adInfo) {
                if (!Mine(adUnitId)) return;
                VORN_INFO(Ads, name() + " - OnRewardedAdReceivedRewardEvent. " + reward.ToString() + " " + adInfo.ToString());
                // The reward does not end the show; the wait goes on until the ad is hidden.
                ChangeStatus(Status::RewardReceived);
            });
        auto hidden = sdk.onRewardedAdHidden.Subscribe([this, source](const std::string& adUnitId, const Engine::AdInfo& adInfo) mutable {
            if (!Mine(adUnitId)) return;
            VORN_INFO(Ads, name() + " - OnRewardedAdDismissedEvent. " + adInfo.ToString());
            // Showing at this point means that no reward has come, so the show counts as Failed;
            // with a reward the path is Showing, RewardReceived, Finished. The status changes
            // before the source is resolved, so the value returned after the wait already reflects
            // the closing.
            if (_status == Status::Showing) ChangeStatus(Status::Failed);
            else if (_status == Status::RewardReceived) ChangeStatus(Status::Finished);
            source.TrySetResult();
        });
        ChangeStatus(Status::Showing);
        sdk.ShowRewardedAd(_id);
        // Unlike a load, this wait has no timeout: an ad may stay open for as long as it is
        // watched, and it takes the hidden event or a display failure to end it.
        co_await source.task();
        co_return _status;
    } catch (const std::exception& e) {
        Log::Ads.Error(name() + " - Show failed: " + e.what());
        ChangeStatus(Status::Failed);
        co_return _status;
    }
}

// The unit id is not compared with _id, so an impression of a unit other than this component's is
// reported as well.
void MaxRewarded::OnRevenuePaid(const std::string&, const Engine::AdInfo& adInfo) {
    VORN_INFO(Ads, name() + " - OnRewardedAdRevenuePaidEvent. " + adInfo.ToString());
    Analytics::PurchaseData data;
    try {
        data.revenue = Engine::Decimal(adInfo.revenue);
    } catch (const std::exception& e) {
        // A revenue that is no number is not worth reporting as 0.
        Log::Ads.Error(name() + " - OnRewardedAdRevenuePaidEvent: Unusable revenue: " + e.what());
        return;
    }
    data.currency = &Currency::USD;
    data.date = Engine::DateTime::UtcNow();
    data.item.id = adInfo.adUnitIdentifier;
    data.item.name = "REWARDED";
    // Adjust::Revenue accepts a record as ad revenue by this category and by the keys provider,
    // placement and networkName, so a rename here has to be made there too. The provider value
    // also picks the revenue source, and one unknown to Adjust::Revenue makes it throw.
    data.item.category = "Advertisement";
    data.item.parameters.Set("provider", "Max");
    data.item.parameters.Set("countryCode", Sdk().GetSdkConfiguration().countryCode);
    data.item.parameters.Set("placement", adInfo.placement);
    data.item.parameters.Set("networkName", adInfo.networkName);
    data.item.parameters.Set("creativeIdentifier", adInfo.creativeIdentifier);
    Analytics::Manager::Revenue(data);
}

}  // namespace Vorn::Advertisement::Max
