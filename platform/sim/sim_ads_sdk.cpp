/*
 * Answers ad requests from a script: requests are logged in `calls`, while answers and show events
 * are closures handed to Deliver. Initialize and LoadRewardedAd answer through the same Finish
 * methods that a test calls by hand after withholding. A filled load makes a unit ready and a show
 * uses it up, but showing raises no event, so the test raises each one itself.
 */
#include "platform/sim/sim_ads_sdk.h"

#include <utility>

namespace Engine {

AdInfo SimAdsSdk::InfoOf(const std::string& unit) { return {unit, "", "Sim", "sim-creative", 0}; }

void SimAdsSdk::SetVerboseLogging(bool verbose) { calls.push_back(std::string("SetVerboseLogging ") + (verbose ? "true" : "false")); }

void SimAdsSdk::Initialize() {
    calls.push_back("Initialize");
    if (initAnswer) FinishInitialization(*initAnswer);
}

void SimAdsSdk::FinishInitialization(bool success) {
    Deliver([this, success] {
        // Written before the raise, so listeners already find the new configuration. `countryCode`
        // is read at delivery, so a change made before then still counts.
        _configuration = {success, success ? countryCode : ""};
        onSdkInitialized.Raise(_configuration);
    });
}

void SimAdsSdk::LoadRewardedAd(const std::string& adUnitId) {
    calls.push_back("LoadRewardedAd " + adUnitId);
    // The scripted answer is copied now; a SetFill or Withhold after this request affects only
    // later loads.
    if (auto fill = _fill.find(adUnitId); fill != _fill.end()) FinishLoad(adUnitId, fill->second);
}

void SimAdsSdk::FinishLoad(const std::string& unit, bool filled) {
    // Captures by value because the caller's string may be gone when the closure runs.
    Deliver([this, unit, filled] {
        if (filled) {
            _ready.insert(unit);
            onRewardedAdLoaded.Raise(unit, InfoOf(unit));
        } else {
            // A failed load also takes away an ad that was ready before it.
            _ready.erase(unit);
            onRewardedAdLoadFailed.Raise(unit, AdErrorInfo{204, "No fill"});
        }
    });
}

// Takes effect at once and raises nothing, unlike FinishLoad.
void SimAdsSdk::SetReady(const std::string& unit, bool ready) {
    if (ready) _ready.insert(unit);
    else _ready.erase(unit);
}

void SimAdsSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) {
    calls.push_back("ShowRewardedAd " + adUnitId + (placement.empty() ? "" : " " + placement) + (customData.empty() ? "" : " " + customData));
    // A shown ad is used up.
    _ready.erase(adUnitId);
}

void SimAdsSdk::Displayed(const std::string& unit) {
    Deliver([this, unit] { onRewardedAdDisplayed.Raise(unit, InfoOf(unit)); });
}

void SimAdsSdk::DisplayFailed(const std::string& unit, AdErrorInfo error) {
    Deliver([this, unit, error = std::move(error)] { onRewardedAdDisplayFailed.Raise(unit, error, InfoOf(unit)); });
}

void SimAdsSdk::Clicked(const std::string& unit) {
    Deliver([this, unit] { onRewardedAdClicked.Raise(unit, InfoOf(unit)); });
}

void SimAdsSdk::ReceivedReward(const std::string& unit, AdReward reward) {
    Deliver([this, unit, reward = std::move(reward)] { onRewardedAdReceivedReward.Raise(unit, reward, InfoOf(unit)); });
}

void SimAdsSdk::Hidden(const std::string& unit) {
    Deliver([this, unit] { onRewardedAdHidden.Raise(unit, InfoOf(unit)); });
}

void SimAdsSdk::RevenuePaid(const std::string& unit, AdInfo info) {
    // Makes the record agree with the event's unit whatever the caller filled in; it has to happen
    // before the record is moved into the closure.
    info.adUnitIdentifier = unit;
    Deliver([this, unit, info = std::move(info)] { onRewardedAdRevenuePaid.Raise(unit, info); });
}

}  // namespace Engine
