#pragma once
// The module through which the game asks for advertisements. It knows no ad network: Init
// takes the configurator's valid ad providers, initialises them together and picks one
// interstitial provider and up to two rewarded ones, a regular one and a high-eCPM one (the
// provider whose object name contains "Profitable"). The static operations then load and show
// through them; interstitials are paced by a session counter and a frequency.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/event.h"
#include "engine/task.h"
#include "framework/ads/interstitial_ads_provider.h"
#include "framework/ads/rewarded_ads_provider.h"
#include "framework/ads/status.h"
#include "framework/core/initializable.h"

namespace Vorn::Advertisement {

class Manager : public Module {
public:
    // Set when Init starts.
    static inline Manager* Instance = nullptr;
    // Every change of the rewarded ad's status, raised by the rewarded providers; only Finished
    // grants a life.
    static inline Engine::Event<Status> OnRewardedStatusChanged;
    // For banner and interstitial providers; none of this system's providers raises them.
    static inline Engine::Event<Status> OnBannerStatusChanged;
    static inline Engine::Event<Status> OnInterstitialStatusChanged;
    // Interstitial requests refused as too early since the last interstitial shown.
    static inline std::int32_t Sessions = 0;

    // Requests counting sessions that are refused before an interstitial is shown; negative
    // switches interstitials off. Grows by one at every interstitial shown.
    std::int32_t InterstitialFrequency = 2;

    // Selects the providers once. The manager's own init status stays as it is: readiness is
    // told by the selected providers.
    Engine::Task<bool> Init() override;
    void Fields(Engine::FieldVisitor& v) override;

    static bool IsInterstitialLoaded();
    static Engine::Task<bool> InterstitialLoad(std::function<void(bool)> callback = nullptr);
    // Paced: with considerSessions, `InterstitialFrequency` requests are refused before one is shown.
    static Engine::Task<Status> InterstitialShow(bool considerSessions, std::function<void(Status)> callback = nullptr);
    // The regular provider is asked first, then the high-eCPM one.
    static bool IsRewardedLoaded();
    // The high-eCPM provider first; the regular one only when that gives no ad.
    static Engine::Task<bool> RewardedLoad(std::function<void(bool)> callback = nullptr);
    // The high-eCPM provider's ad when it is loaded, else the regular one's.
    static Engine::Task<Status> RewardedShow(std::function<void(Status)> callback = nullptr);

protected:
    void OnDestroy() override;

private:
    void Select(const std::vector<Provider*>& providers);

    static inline IInterstitialAdsProvider* _interstitial = nullptr;
    static inline IRewardedAdsProvider* _rewarded = nullptr;
    static inline IRewardedAdsProvider* _rewardedProfitable = nullptr;

    bool _loadOnInit = false;
};

}  // namespace Vorn::Advertisement
