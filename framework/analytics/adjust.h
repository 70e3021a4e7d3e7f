#pragma once
// Adjust attribution: only events with an authored event token are sent, plus ad revenue.

#include <string>
#include <vector>

#include "engine/task.h"
#include "framework/analytics/analytics_provider.h"
#include "framework/core/initializable.h"

namespace Vorn::Analytics::Adjust {

class Adjust : public Provider, public IAnalyticsProvider {
public:
    // One authored event name and the Adjust token it is sent under.
    struct EventToken {
        std::string key;
        std::string value;
        void Fields(Engine::FieldVisitor& v) {
            v("key", key);
            v("value", value);
        }
    };

    // The source identifiers of ad revenue, by the "provider" parameter.
    static constexpr const char* MediationSource = "mediation_sdk";
    static constexpr const char* EngineAdsSource = "engine_ads_sdk";

    Engine::Task<bool> Init() override;
    std::string Define() override { return "ADJUST"; }
    void Fields(Engine::FieldVisitor& v) override;

    bool SetDataCollection(bool) override { return false; }
    bool Event(const std::string& title) override { return TrackEvent(title, nullptr); }
    bool Event(const std::string& category, const std::string& title) override { return Event(category + " - " + title); }
    bool Event(const std::string& category, const std::string& title, const std::string& subtitle) override {
        return Event(category + " - " + title + " - " + subtitle);
    }
    bool Event(const std::string& title, const Engine::ValueMap& parameters) override { return TrackEvent(title, &parameters); }
    bool View(const std::string&) override { return false; }
    bool Login(const std::string&, const std::string&) override { return false; }
    // Ad revenue only; throws ArgumentOutOfRangeError on an unknown "provider".
    bool Revenue(const PurchaseData& data) override;

private:
    bool TrackEvent(const std::string& title, const Engine::ValueMap* parameters);
    const std::string* TokenOf(const std::string& title) const;

    std::string _appToken;
    std::vector<EventToken> _eventTokens;
};

}  // namespace Vorn::Analytics::Adjust
