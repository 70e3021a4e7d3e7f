#pragma once
// The module through which everything reports analytics: each call goes, unchanged, to every
// provider that initialised. Before Init has picked them, calls are dropped. A provider that
// throws stops the call there, and the exception reaches the caller.

#include <string>
#include <vector>

#include "framework/analytics/analytics_provider.h"
#include "framework/core/initializable.h"

namespace Vorn::Analytics {

class Manager : public Module {
public:
    Engine::Task<bool> Init() override;

    static void SetDataCollection(bool dataCollection);
    static void Event(const std::string& name);
    static void Event(const std::string& category, const std::string& name);
    static void Event(const std::string& category, const std::string& name, const std::string& subname);
    static void Event(const std::string& name, const Engine::ValueMap& parameters);
    static void View(const std::string& name);
    static void Login(const std::string& authProvider, const std::string& id);
    static void Revenue(const PurchaseData& data);

    static const std::vector<IAnalyticsProvider*>& providers() { return _analytics; }

protected:
    void OnDestroy() override;

private:
    static inline std::vector<IAnalyticsProvider*> _analytics;
};

}  // namespace Vorn::Analytics
