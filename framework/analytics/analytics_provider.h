#pragma once
// What every analytics back end offers the manager. Each operation answers whether the
// provider handled the call; the manager ignores the answer.

#include <string>

#include "engine/value.h"
#include "framework/analytics/purchase_data.h"

namespace Vorn::Analytics {

class IAnalyticsProvider {
public:
    virtual ~IAnalyticsProvider() = default;
    virtual bool SetDataCollection(bool dataCollection) = 0;
    virtual bool Event(const std::string& title) = 0;
    virtual bool Event(const std::string& category, const std::string& title) = 0;
    virtual bool Event(const std::string& category, const std::string& title, const std::string& subtitle) = 0;
    virtual bool Event(const std::string& title, const Engine::ValueMap& parameters) = 0;
    virtual bool View(const std::string& title) = 0;
    virtual bool Login(const std::string& provider, const std::string& id) = 0;
    virtual bool Revenue(const PurchaseData& data) = 0;
};

}  // namespace Vorn::Analytics
