/*
 * Forwards analytics events and ad revenue to the world's analytics backend under one service
 * name. Init sends the start configuration and counts as initialized at once; TrackEvent sends
 * only titles that have a configured token, and Revenue takes only advertisement records with the
 * parameters it needs. Both answer false, without sending anything, for what they do not handle.
 */
#include "framework/analytics/adjust.h"

#include "engine/errors.h"
#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/utils.h"
#include "platform/analytics_backend.h"

namespace Vorn::Analytics::Adjust {

namespace {

constexpr const char* kService = "adjust";

void Send(const std::string& event, const Engine::ValueMap& parameters) {
    Engine::World::Current().analytics().Send(kService, event, parameters);
}

}  // namespace

void Adjust::Fields(Engine::FieldVisitor& v) {
    Provider::Fields(v);
    v("_appToken", _appToken);
    v("_eventTokens", _eventTokens);
}

Engine::Task<bool> Adjust::Init() {
    if (IsInitializing()) {
        VORN_INFO(Analytics, name() + " - Init: Already initializing, so skipping");
        co_return false;
    }
    if (IsInitialized()) {
        VORN_INFO(Analytics, name() + " - Init: Already initialized");
        co_return true;
    }
    bool production = Configurator::production();
    Engine::ValueMap config;
    config.Set("appToken", _appToken);
    config.Set("environment", production ? "Production" : "Sandbox");
    config.Set("logLevel", production ? "Error" : "Verbose");
    // No answer is awaited, so Initialized means that the configuration was handed over, not that
    // the service has accepted it.
    Send("start", config);
    ChangeInitStatus(InitStatus::Initialized);
    co_return true;
}

// The first match wins if a title is listed twice. The pointer leads into _eventTokens, so it is
// good only while that list is unchanged.
const std::string* Adjust::TokenOf(const std::string& title) const {
    for (const auto& token : _eventTokens)
        if (token.key == title) return &token.value;
    return nullptr;
}

bool Adjust::TrackEvent(const std::string& title, const Engine::ValueMap* parameters) {
    const auto* token = TokenOf(title);
    if (!token) return false;
    // A none value has no text of its own and goes as an empty string, so the key stays visible.
    Engine::ValueMap callback;
    if (parameters)
        for (const auto& [key, value] : *parameters) callback.Set(key, value.ToString());
    std::string line = name() + " - Event: " + title;
    if (parameters) line += ", Parameters: " + Utils::ToDebugString(parameters);
    VORN_INFO(Analytics, line);
    // The backend gets the token as the event name, not the readable title; without parameters an
    // empty map goes along.
    Send(*token, callback);
    return true;
}

bool Adjust::Revenue(const PurchaseData& data) {
    std::string provider, placement, networkName;
    const auto* parameters = &data.item.parameters;
    // A purchase of another category, or an ad record lacking one of the three parameters, is
    // turned down before anything is logged. MaxRewarded sets all three, and its provider "Max"
    // selects MediationSource below.
    if (data.item.category != "Advertisement" || !Utils::TryGetString(parameters, "provider", provider) ||
        !Utils::TryGetString(parameters, "placement", placement) || !Utils::TryGetString(parameters, "networkName", networkName))
        return false;
    VORN_INFO(Analytics, name() + " - Revenue: AdjustAdRevenue. " + data.ToString());
    std::string source;
    // A provider other than these two is an error rather than a false answer, and it is raised
    // before anything is sent.
    if (provider == "Max") source = MediationSource;
    else if (provider == "EngineAds") source = EngineAdsSource;
    else throw Engine::ArgumentOutOfRangeError("provider", "Unsupported provider");
    Engine::ValueMap revenue;
    revenue.Set("source", source);
    revenue.Set("revenue", data.revenue.ToDouble());
    revenue.Set("currency", data.currency ? data.currency->Name : std::string());
    revenue.Set("adRevenueNetwork", networkName);
    revenue.Set("adRevenueUnit", data.item.id);
    revenue.Set("adRevenuePlacement", placement);
    Send("ad_revenue", revenue);
    return true;
}

}  // namespace Vorn::Analytics::Adjust
