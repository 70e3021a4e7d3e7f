#pragma once
// An ad mediation SDK for rewarded ads: initialisation, per-ad-unit load, readiness and show,
// the rewarded-ad events and the mediation debugger. Calls come from the main thread; every
// event reaches the main thread at the start of a later frame (World::Post), whatever thread
// or moment the backend produced it on.

#include <functional>
#include <string>

#include "engine/event.h"

namespace Engine {

// What the SDK knows once its initialisation has ended.
struct AdsSdkConfiguration {
    bool isSuccessfullyInitialized = false;
    // The user's country, ISO 3166 alpha-2 ("US"); empty when unknown.
    std::string countryCode;

    // "SdkConfiguration - success: true, countryCode: US"
    std::string ToString() const;
};

// One ad as the network served it.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string placement;
    std::string networkName;
    std::string creativeIdentifier;
    // What the impression earned, in US dollars.
    double revenue = 0;

    // "AdInfo - adUnitIdentifier: …, placement: …, networkName: …, creativeIdentifier: …, revenue: …"
    std::string ToString() const;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;

    // "ErrorInfo - code: 204, message: No fill"
    std::string ToString() const;
};

struct AdReward {
    std::string label;
    int amount = 0;

    // "Reward - label: life, amount: 1"
    std::string ToString() const;
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;

    Event<const AdsSdkConfiguration&> onSdkInitialized;
    Event<const std::string&, const AdInfo&> onRewardedAdLoaded;
    Event<const std::string&, const AdErrorInfo&> onRewardedAdLoadFailed;
    Event<const std::string&, const AdInfo&> onRewardedAdDisplayed;
    Event<const std::string&, const AdErrorInfo&, const AdInfo&> onRewardedAdDisplayFailed;
    Event<const std::string&, const AdInfo&> onRewardedAdClicked;
    // The ad was closed.
    Event<const std::string&, const AdInfo&> onRewardedAdHidden;
    Event<const std::string&, const AdReward&, const AdInfo&> onRewardedAdReceivedReward;
    Event<const std::string&, const AdInfo&> onRewardedAdRevenuePaid;

    virtual void SetVerboseLogging(bool verbose) = 0;
    // A backend-specific setting, given before Initialize; unknown keys are ignored.
    virtual void SetExtraParameter(const std::string& key, const std::string& value) = 0;
    // Starts the initialisation; onSdkInitialized tells how it ended.
    virtual void Initialize() = 0;
    // The configuration as it stands (not successful before the initialisation has ended).
    virtual AdsSdkConfiguration GetSdkConfiguration() const = 0;

    // onRewardedAdLoaded or onRewardedAdLoadFailed follows.
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // The show events follow; empty placement and custom data for none.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {}) = 0;

    virtual void ShowMediationDebugger() = 0;

protected:
    // Runs `raise` on the main thread at the start of the next frame.
    static void Deliver(std::function<void()> raise);
};

}  // namespace Engine
