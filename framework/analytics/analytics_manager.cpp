/*
 * Gathers the analytics back ends from the configurator's providers, initialises them together and
 * keeps those that came up in one static list. The reporting methods walk that list in the
 * configurator's order and pass the call on, ignoring the answers. Init fills the list in a single
 * step once the providers have answered, and OnDestroy empties it.
 */
#include "framework/analytics/analytics_manager.h"

#include <exception>

#include "framework/core/configurator.h"
#include "framework/core/log.h"

namespace Vorn::Analytics {

Engine::Task<bool> Manager::Init() {
    // A value from InitGuard ends the call at once with that answer.
    if (auto settled = InitGuard()) co_return *settled;
    std::vector<Provider*> taken;
    // A provider without the interface, such as GoogleAnalytics, fails the cast and is left out.
    for (auto* p : Configurator::Providers)
        if (dynamic_cast<IAnalyticsProvider*>(p)) taken.push_back(p);
    if (taken.empty()) {
        ChangeInitStatus(InitStatus::Initialized);
        co_return true;
    }

    ChangeInitStatus(InitStatus::Initializing);
    try {
        std::vector<Engine::Task<bool>> inits;
        for (auto* p : taken) inits.push_back(p->Init());
        auto answers = co_await Engine::WhenAll(std::move(inits));

        std::vector<IAnalyticsProvider*> ready;
        std::string names;
        for (auto* p : taken) {
            // The provider's status decides, not its answer: one that answered false but is
            // initialised still gets calls.
            if (!p->IsInitialized()) continue;
            ready.push_back(dynamic_cast<IAnalyticsProvider*>(p));
            auto type = std::string(p->TypeName());
            if (!names.empty()) names += ", ";
            // "Vorn.Analytics.EngineAnalytics" is logged as "EngineAnalytics". Without a dot rfind
            // gives npos, npos + 1 wraps to 0 and the whole name stays.
            names += type.substr(type.rfind('.') + 1);
        }
        _analytics = std::move(ready);
        Log::Info(name() + " - Provider: " + names);
        // The manager is usable with whichever providers are ready.
        ChangeInitStatus(InitStatus::Initialized);
        bool all = true;
        // One false answer makes Init answer false, although the status is already Initialized.
        for (bool answer : answers) all = all && answer;
        co_return all;
    } catch (const std::exception& e) {
        Log::Error(std::string("Analytics - Init failed: ") + e.what());
        ChangeInitStatus(InitStatus::Failed);
        co_return false;
    }
}

void Manager::OnDestroy() {
    // The providers go with the configurator's object.
    _analytics.clear();
}

void Manager::SetDataCollection(bool dataCollection) {
    for (auto* p : _analytics) p->SetDataCollection(dataCollection);
}

void Manager::Event(const std::string& name) {
    for (auto* p : _analytics) p->Event(name);
}

void Manager::Event(const std::string& category, const std::string& name) {
    for (auto* p : _analytics) p->Event(category, name);
}

void Manager::Event(const std::string& category, const std::string& name, const std::string& subname) {
    for (auto* p : _analytics) p->Event(category, name, subname);
}

void Manager::Event(const std::string& name, const Engine::ValueMap& parameters) {
    for (auto* p : _analytics) p->Event(name, parameters);
}

void Manager::View(const std::string& name) {
    for (auto* p : _analytics) p->View(name);
}

void Manager::Login(const std::string& authProvider, const std::string& id) {
    for (auto* p : _analytics) p->Login(authProvider, id);
}

void Manager::Revenue(const PurchaseData& data) {
    for (auto* p : _analytics) p->Revenue(data);
}

}  // namespace Vorn::Analytics
