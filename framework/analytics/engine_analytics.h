#pragma once
// The engine vendor's cloud analytics: custom events with typed parameters, screen views,
// sign-ins, ad impressions, purchases and the user's analytics consent.

#include <string>

#include "engine/task.h"
#include "framework/analytics/analytics_provider.h"
#include "framework/core/initializable.h"

namespace Vorn::Analytics {

class EngineAnalytics : public Provider, public IAnalyticsProvider {
public:
    enum class Intent { Unspecified, Granted, Denied };
    struct Consent {
        Intent analyticsIntent = Intent::Unspecified;
        Intent adsIntent = Intent::Unspecified;
    };

    // The service's names of the ad providers, by the "provider" parameter.
    static constexpr const char* MediationAdProvider = "MEDIATION";
    static constexpr const char* EngineAdsAdProvider = "ENGINE_ADS";

    // Applies the stored data-collection choice once initialised.
    Engine::Task<bool> Init() override;
    void Fields(Engine::FieldVisitor& v) override;

    bool SetDataCollection(bool on) override;
    bool Event(const std::string& title) override;
    bool Event(const std::string& category, const std::string& title) override { return Event(category + " - " + title); }
    bool Event(const std::string& category, const std::string& title, const std::string& subtitle) override {
        return Event(category + " - " + title + " - " + subtitle);
    }
    bool Event(const std::string& title, const Engine::ValueMap& parameters) override;
    bool View(const std::string& title) override;
    bool Login(const std::string& provider, const std::string& id) override;
    // Ad impressions and in-app purchases; throws ArgumentOutOfRangeError on an unknown ad "provider".
    bool Revenue(const PurchaseData& data) override;

    // A custom event whose parameters keep their types; untyped ones are skipped with an error line.
    void DictEvent(const std::string& name, const Engine::ValueMap& parameters);
    const Consent& consent() const { return _consent; }
    // The id the service knows the user by: the external id once one is set.
    const std::string& analyticsUserId() const { return _externalUserId; }

private:
    Consent _consent;
    std::string _externalUserId;
    bool open = false;
};

}  // namespace Vorn::Analytics

template <>
struct Engine::EnumNames<Vorn::Analytics::EngineAnalytics::Intent> {
    using S = Vorn::Analytics::EngineAnalytics::Intent;
    static constexpr std::array<std::pair<S, std::string_view>, 3> values{{
        {S::Unspecified, "Unspecified"},
        {S::Granted, "Granted"},
        {S::Denied, "Denied"},
    }};
};
