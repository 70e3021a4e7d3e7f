/*
 * Runs the game's ad requests against the providers that Init has selected. Init starts the
 * providers together, hands them to Select and can begin the first loads; from then on the static
 * operations work on three static pointers, which are null until Select fills them and again once
 * the current manager is destroyed. A load or show without a provider logs an error and still
 * answers, with false or Failed, and the optional callback gets that same answer.
 */
#include "framework/ads/manager.h"

#include <algorithm>
#include <exception>
#include <string>

#include "framework/core/configurator.h"
#include "framework/core/log.h"

namespace Vorn::Advertisement {
namespace {

// The match is case-sensitive and may sit anywhere in the object name, so renaming a provider's
// object can move it between the regular and the high-eCPM slot.
bool IsProfitable(const Provider& provider) { return provider.name().find("Profitable") != std::string::npos; }

// Keeps only the part of the type name after the last dot, so "A.B.MaxRewarded" gives
// "MaxRewarded". Without a dot, rfind gives npos, npos + 1 wraps to 0 and the whole name stays.
std::string Describe(const Provider& provider) {
    auto type = std::string(provider.TypeName());
    return provider.name() + " (" + type.substr(type.rfind('.') + 1) + ")";
}

}  // namespace

void Manager::Fields(Engine::FieldVisitor& v) {
    v("_loadOnInit", _loadOnInit);
    v("InterstitialFrequency", InterstitialFrequency);
}

Engine::Task<bool> Manager::Init() {
    Instance = this;
    std::vector<Provider*> taken;
    for (auto* p : Configurator::Providers)
        if (dynamic_cast<IInterstitialAdsProvider*>(p) || dynamic_cast<IRewardedAdsProvider*>(p)) taken.push_back(p);
    if (taken.empty()) {
        VORN_INFO(Ads, name() + " - No provider for store: " + Engine::EnumToString(Configurator::Store));
        co_return true;
    }

    try {
        std::vector<Engine::Task<bool>> inits;
        for (auto* p : taken) inits.push_back(p->Init());
        auto answers = co_await Engine::WhenAll(std::move(inits));
        // A provider is chosen for what it reports now, whatever its init answered.
        Select(taken);
        // Init neither awaits these loads nor reports their outcome.
        if (_loadOnInit) {
            if (_interstitial) static_cast<void>(InterstitialLoad());
            if (_rewarded || _rewardedProfitable) static_cast<void>(RewardedLoad());
        }
        co_return std::all_of(answers.begin(), answers.end(), [](bool answer) { return answer; });
    } catch (const std::exception& e) {
        Log::Ads.Error(name() + " - Init failed: " + e.what());
        co_return false;
    }
}

void Manager::Select(const std::vector<Provider*>& providers) {
    // The roles are chosen independently, so one object that implements both interfaces can fill
    // the interstitial slot and a rewarded one. The two rewarded filters exclude each other by
    // name.
    auto* interstitial = FirstInitialized<IInterstitialAdsProvider>(providers);
    auto* rewarded = FirstInitialized(providers, [](Provider& p) { return dynamic_cast<IRewardedAdsProvider*>(&p) && !IsProfitable(p); });
    auto* profitable = FirstInitialized(providers, [](Provider& p) { return dynamic_cast<IRewardedAdsProvider*>(&p) && IsProfitable(p); });
    _interstitial = dynamic_cast<IInterstitialAdsProvider*>(interstitial);
    _rewarded = dynamic_cast<IRewardedAdsProvider*>(rewarded);
    _rewardedProfitable = dynamic_cast<IRewardedAdsProvider*>(profitable);
    if (interstitial) VORN_INFO(Ads, name() + " - Interstitial provider: " + Describe(*interstitial));
    if (rewarded) VORN_INFO(Ads, name() + " - Rewarded provider: " + Describe(*rewarded));
    if (profitable) VORN_INFO(Ads, name() + " - Rewarded High eCPM provider: " + Describe(*profitable));
}

// A manager that a later Init has replaced must not clear the pointers its successor selected.
void Manager::OnDestroy() {
    // The providers go with the configurator's object.
    if (Instance != this) return;
    Instance = nullptr;
    _interstitial = nullptr;
    _rewarded = nullptr;
    _rewardedProfitable = nullptr;
}

bool Manager::IsInterstitialLoaded() { return _interstitial && _interstitial->IsLoaded(); }

Engine::Task<bool> Manager::InterstitialLoad(std::function<void(bool)> callback) {
    auto* provider = _interstitial;
    bool result = false;
    if (!provider) Log::Ads.Error("Advertisement - InterstitialLoad - Not initialized");
    else result = co_await provider->Load();
    if (callback) callback(result);
    co_return result;
}

// With a frequency of 2 and Sessions at 0, two counted requests are refused, taking Sessions to 2.
// The third passes the check and, if an ad is loaded, resets Sessions and raises the frequency to
// 3, so three refusals precede the next ad. If nothing is loaded, the count stays and the next
// request tries again. Uncounted requests skip the check but still raise the frequency when they
// show.
Engine::Task<Status> Manager::InterstitialShow(bool considerSessions, std::function<void(Status)> callback) {
    auto* provider = _interstitial;
    auto result = Status::Failed;
    if (!provider) {
        Log::Ads.Error("Advertisement - InterstitialShow - Not initialized");
    } else if (Instance->InterstitialFrequency < 0) {
        VORN_INFO(Ads, "Advertisement - Ads is OFF - No ads served");
    } else if (considerSessions && Sessions < Instance->InterstitialFrequency) {
        VORN_INFO(Ads, "Advertisement - Too early - No ads served");
        ++Sessions;
    } else if (provider->IsLoaded()) {
        if (considerSessions) Sessions = 0;
        ++Instance->InterstitialFrequency;
        result = co_await provider->Show();
    }
    if (callback) callback(result);
    co_return result;
}

bool Manager::IsRewardedLoaded() {
    return (_rewarded && _rewarded->IsLoaded()) || (_rewardedProfitable && _rewardedProfitable->IsLoaded());
}

Engine::Task<bool> Manager::RewardedLoad(std::function<void(bool)> callback) {
    auto* regular = _rewarded;
    auto* profitable = _rewardedProfitable;
    bool result = false;
    if (!regular && !profitable) {
        Log::Ads.Error("Advertisement - RewardedLoad - Not initialized");
    } else {
        if (profitable) result = co_await profitable->Load();
        if (!result && regular) result = co_await regular->Load();
    }
    if (callback) callback(result);
    co_return result;
}

Engine::Task<Status> Manager::RewardedShow(std::function<void(Status)> callback) {
    auto* regular = _rewarded;
    auto* profitable = _rewardedProfitable;
    auto result = Status::Failed;
    // When neither ad is loaded, the result stays Failed without a log line. A high-eCPM show that
    // fails is not followed by the regular ad.
    if (!regular && !profitable) Log::Ads.Error("Advertisement - RewardedShow - Not initialized");
    else if (profitable && profitable->IsLoaded()) result = co_await profitable->Show();
    else if (regular && regular->IsLoaded()) result = co_await regular->Show();
    if (callback) callback(result);
    co_return result;
}

}  // namespace Vorn::Advertisement
