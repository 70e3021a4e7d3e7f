#pragma once
// An ads SDK that a test scripts: it writes down every call, answers the initialisation and
// the loads as told (or withholds the answer until the test gives it), and raises any show
// event in any order. Like the real SDK it delivers each event at the start of the next frame.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads_sdk.h"

namespace Engine {

class SimAdsSdk : public AdsSdk {
public:
    // Every call in order: "SetExtraParameter <key> <value>", "SetVerboseLogging true", "Initialize", "LoadRewardedAd <unit>",
    // "ShowRewardedAd <unit>", "ShowMediationDebugger".
    std::vector<std::string> calls;
    // How Initialize answers: success or failure, or none to withhold the answer.
    std::optional<bool> initAnswer = true;
    std::string countryCode = "US";

    // How loads of `unit` answer: filled or failed; units without an answer are withheld.
    void SetFill(const std::string& unit, bool filled) { _fill[unit] = filled; }
    void Withhold(const std::string& unit) { _fill.erase(unit); }
    // The answers a test gives by hand.
    void FinishInitialization(bool success);
    void FinishLoad(const std::string& unit, bool filled);
    // The SDK drops or regains the ad of `unit` without a load.
    void SetReady(const std::string& unit, bool ready);

    // Show events, raised at the start of the next frame. The ad record names `unit`.
    void Displayed(const std::string& unit);
    void DisplayFailed(const std::string& unit, AdErrorInfo error = {-1, "Display failed"});
    void Clicked(const std::string& unit);
    void ReceivedReward(const std::string& unit, AdReward reward = {"life", 1});
    void Hidden(const std::string& unit);
    void RevenuePaid(const std::string& unit, AdInfo info);
    // The record the events carry for `unit`.
    static AdInfo InfoOf(const std::string& unit);

    void SetVerboseLogging(bool verbose) override;
    void SetExtraParameter(const std::string& key, const std::string& value) override { calls.push_back("SetExtraParameter " + key + " " + value); }
    void Initialize() override;
    AdsSdkConfiguration GetSdkConfiguration() const override { return _configuration; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return _ready.count(adUnitId) > 0; }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement, const std::string& customData) override;
    void ShowMediationDebugger() override { calls.push_back("ShowMediationDebugger"); }

private:
    AdsSdkConfiguration _configuration;
    std::map<std::string, bool> _fill;
    std::set<std::string> _ready;
};

}  // namespace Engine
