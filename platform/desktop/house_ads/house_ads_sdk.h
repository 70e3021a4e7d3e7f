#pragma once
// The ads SDK of the desktop build: a house ad served locally. A load takes a moment and fills
// by the fill rate; a show plays the ad clip full screen over the game (HouseAdOverlay), grants
// the reward when the clip has played to its end and reports the impression's small revenue
// in US dollars. The fill rate, the load delay and a deliberate failure are settings, so that a
// developer can walk the no-fill and failure paths by hand. The player may skip the ad after a
// few seconds and go without the reward. The debugger shows the SDK's state
// and its last events on a panel over the game, closed by a tap.

#include <cstddef>
#include <deque>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/task.h"
#include "platform/ads_sdk.h"

namespace Engine {

class HouseAdsSdk : public AdsSdk {
public:
    // What fails on purpose.
    enum class Failure { None, Init, Load, Show };

    struct Settings {
        // Share of loads that get an ad, 0 to 1, spread evenly from the first load on (0.5
        // fills the first, third, fifth… load).
        double fill = 1;
        // Seconds a load takes.
        double loadDelay = 1;
        Failure fail = Failure::None;
        // The ad clip in the resources folder.
        std::string clip = "Ads/house_ad.mp4";
        // Seconds before the skip button (closing without the reward) appears.
        double skipAfter = 2;
        // What one impression earns, in US dollars.
        double revenue = 0.012;
        std::string countryCode = "US";
    };
    // Settings given on the command line; they win over the SDK's extra parameters.
    struct Overrides {
        std::optional<double> fill;
        std::optional<double> loadDelay;
        std::optional<Failure> fail;
    };

    static constexpr const char* DebuggerName = "HouseAdsDebugger";
    static constexpr std::size_t DebuggerEvents = 12;

    // "none", "init", "load" or "show".
    static std::optional<Failure> ParseFailure(std::string_view text);
    static std::string_view FailureName(Failure failure);

    HouseAdsSdk(Settings settings, Overrides overrides);
    const Settings& settings() const { return _settings; }
    // The unit whose ad is on screen; empty when none.
    const std::string& showing() const { return _showing; }

    void SetVerboseLogging(bool verbose) override { _verbose = verbose; }
    // "house_fill", "house_load_delay" and "house_fail", unless overridden.
    void SetExtraParameter(const std::string& key, const std::string& value) override;
    void Initialize() override;
    AdsSdkConfiguration GetSdkConfiguration() const override { return _configuration; }
    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return _ready.count(adUnitId) > 0; }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {}) override;
    void ShowMediationDebugger() override;

private:
    Task<void> FinishLoad(std::string unit);
    bool NextLoadFills();
    AdInfo InfoOf(const std::string& unit) const;
    void FailDisplay(const std::string& unit, AdErrorInfo error);
    // Writes the event down for the debugger and raises it on the next frame.
    void Send(const std::string& what, std::function<void()> raise);
    std::string Report() const;

    Settings _settings;
    Overrides _overrides;
    AdsSdkConfiguration _configuration;
    bool _verbose = false;
    bool _initializing = false;
    std::size_t _loads = 0;
    std::set<std::string> _loading;
    std::set<std::string> _ready;
    std::string _showing;
    std::deque<std::string> _events;
};

}  // namespace Engine
