/*
 * Turns analytics calls into named events with parameter maps and hands them to the platform's
 * analytics back end under one service name. Init announces the environment, then the consent, and
 * only then marks the provider initialised. Plain events go out directly, while events with
 * parameters, screen views and sign-ins pass through DictEvent, which drops values of unsupported
 * kinds. Revenue picks between an ad impression and a transaction by the item's category and
 * answers false when neither fits.
 */
#include "framework/analytics/engine_analytics.h"

#include "engine/big_integer.h"
#include "engine/enum_names.h"
#include "engine/errors.h"
#include "engine/world.h"
#include "framework/core/configurator.h"
#include "framework/core/log.h"
#include "framework/core/settings.h"
#include "framework/core/utils.h"
#include "framework/net/currency.h"
#include "platform/analytics_backend.h"

namespace Vorn::Analytics {

namespace {

constexpr const char* kService = "engine";

void Send(const std::string& event, const Engine::ValueMap& parameters) {
    Engine::World::Current().analytics().Send(kService, event, parameters);
}

// An item name outside the three known ad formats becomes "OTHER", so the impression is sent
// whatever the name. The comparison is case-sensitive: "Banner" gives "OTHER".
std::string PlacementType(const std::string& itemName) {
    if (itemName == "INTERSTITIAL" || itemName == "REWARDED" || itemName == "BANNER") return itemName;
    return "OTHER";
}

}  // namespace

void EngineAnalytics::Fields(Engine::FieldVisitor& v) {
    Provider::Fields(v);
    v("open", open);
}

// A call that finds initialisation under way answers false, one that finds it done answers true,
// and neither sends anything again.
Engine::Task<bool> EngineAnalytics::Init() {
    if (IsInitializing()) {
        VORN_INFO(Analytics, "EngineAnalytics - Init: Already initializing");
        co_return false;
    }
    if (IsInitialized()) {
        VORN_INFO(Analytics, "EngineAnalytics - Init: Already initialized");
        co_return true;
    }
    // The editor counts as "qa" even with the production flag set; "production" needs both that
    // flag and a platform other than the editor.
    std::string environment = Utils::IsPlatformEditor() || !Configurator::production() ? "qa" : "production";
    ChangeInitStatus(InitStatus::Initializing);
    Engine::ValueMap services;
    services.Set("environment", environment);
    Send("initialize", services);
    // Without a configurator object or its settings, collection defaults to true, so the consent
    // sent is Granted.
    bool collection = Configurator::Instance && Configurator::Instance->Settings ? Configurator::Instance->Settings->AnalyticsCollection : true;
    SetDataCollection(collection);
    ChangeInitStatus(InitStatus::Initialized);
    co_return IsInitialized();
}

bool EngineAnalytics::SetDataCollection(bool on) {
    auto next = on ? Intent::Granted : Intent::Denied;
    // Logged before the assignment, so the line shows the old and the new intent, such as
    // "Unspecified >> Granted".
    VORN_INFO(Analytics, "EngineAnalytics - AnalyticsIntent: " + Engine::EnumToString(_consent.analyticsIntent) + " >> " +
                             Engine::EnumToString(next));
    _consent.analyticsIntent = next;
    Engine::ValueMap consent;
    consent.Set("analyticsIntent", Engine::EnumToString(_consent.analyticsIntent));
    consent.Set("adsIntent", Engine::EnumToString(_consent.adsIntent));
    Send("consent", consent);
    return true;
}

bool EngineAnalytics::Event(const std::string& title) {
    VORN_INFO(Analytics, "EngineAnalytics - Event: " + title);
    Send(title, {});
    return true;
}

bool EngineAnalytics::Event(const std::string& title, const Engine::ValueMap& parameters) {
    VORN_INFO(Analytics, "EngineAnalytics - Event: " + title + ", Parameters: " + Utils::ToDebugString(&parameters));
    DictEvent(title, parameters);
    return true;
}

void EngineAnalytics::DictEvent(const std::string& name, const Engine::ValueMap& parameters) {
    using Kind = Engine::Value::Kind;
    Engine::ValueMap typed;
    for (const auto& [key, value] : parameters) {
        switch (value.kind()) {
            case Kind::Bool:
            case Kind::String:
            case Kind::Long:
            case Kind::Int:
            case Kind::Double: typed.Set(key, value); break;
            // A value of another kind costs only itself: it is logged and left out, and the event
            // still goes out with the remaining parameters.
            default: Log::Analytics.Error("Fail to parse param: key " + key + ", value " + value.ToString());
        }
    }
    Send(name, typed);
}

bool EngineAnalytics::View(const std::string& title) {
    Engine::ValueMap parameters;
    parameters.Set("screenName", title);
    return Event("Screen", parameters);
}

bool EngineAnalytics::Login(const std::string& provider, const std::string& id) {
    // Stored first, since the log line below reads it back through analyticsUserId(). The event
    // itself carries just the sign-in provider.
    _externalUserId = id;
    Engine::ValueMap parameters;
    parameters.Set("signInProvider", provider);
    Event("UserSignIn", parameters);
    VORN_INFO(Analytics, "EngineAnalytics - UserID: " + analyticsUserId());
    return true;
}

bool EngineAnalytics::Revenue(const PurchaseData& data) {
    std::string provider, placement, networkName;
    const auto* parameters = &data.item.parameters;
    // The && chain stops at the first lookup that fails. An advertisement lacking one of the three
    // parameters then matches neither branch and ends in the false at the bottom, with nothing
    // sent.
    if (data.item.category == "Advertisement" && Utils::TryGetString(parameters, "provider", provider) &&
        Utils::TryGetString(parameters, "placement", placement) && Utils::TryGetString(parameters, "networkName", networkName)) {
        VORN_INFO(Analytics, name() + " - Revenue: AdImpressionEvent. " + data.ToString());
        std::string adProvider;
        // The throw comes before the impression is built, so an unknown provider sends nothing.
        if (provider == "Max") adProvider = MediationAdProvider;
        else if (provider == "EngineAds") adProvider = EngineAdsAdProvider;
        else throw Engine::ArgumentOutOfRangeError("provider", "Unsupported provider");
        Engine::ValueMap impression;
        impression.Set("adCompletionStatus", "COMPLETED");
        impression.Set("adProvider", adProvider);
        impression.Set("adEcpmUsd", data.revenueUSD().ToDouble());
        impression.Set("adPlacementId", data.item.id);
        impression.Set("adPlacementName", placement);
        impression.Set("adPlacementType", PlacementType(data.item.name));
        impression.Set("adSource", networkName);
        Send("adImpression", impression);
        return true;
    }
    if (data.item.category == "In-App Purchase") {
        VORN_INFO(Analytics, name() + " - Revenue: TransactionEvent. " + data.ToString());
        const auto& usd = Currency::USD;
        Engine::ValueMap received;
        received.Set("virtualCurrencyName", data.item.name);
        received.Set("virtualCurrencyType", "PREMIUM");
        received.Set("virtualCurrencyAmount", std::int64_t{100});
        Engine::ValueMap transaction;
        transaction.Set("transactionId", data.id);
        transaction.Set("transactionName", data.item.name);
        transaction.Set("transactionType", "PURCHASE");
        // The currency is fixed to US dollars because the amount below starts from revenueUSD(),
        // whatever currency the purchase was made in.
        transaction.Set("realCurrencyType", usd.ToString());
        transaction.Set("realCurrencyAmount", Engine::ToString(usd.ToMin(Engine::Decimal(data.revenueUSD().ToDouble()))));
        transaction.Set("virtualCurrenciesReceived", Engine::ValueList{Engine::Value(received)});
        Send("transaction", transaction);
        return true;
    }
    return false;
}

}  // namespace Vorn::Analytics
