#pragma once
// Facebook app events and purchases. Names longer than the service accepts are cut to 40
// characters, with an error line; the call itself is never refused.

#include <string>

#include "engine/task.h"
#include "framework/analytics/analytics_provider.h"
#include "framework/core/initializable.h"

namespace Vorn {

class Facebook : public Provider, public Analytics::IAnalyticsProvider {
public:
    static constexpr std::size_t MaxNameLength = 40;

    Engine::Task<bool> Init() override;
    std::string Define() override { return "FACEBOOK"; }
    void Fields(Engine::FieldVisitor& v) override;

    bool SetDataCollection(bool) override { return false; }
    bool Event(const std::string& title) override;
    bool Event(const std::string& category, const std::string& title) override;
    bool Event(const std::string& category, const std::string& title, const std::string& subtitle) override;
    bool Event(const std::string& title, const Engine::ValueMap& parameters) override;
    bool View(const std::string& title) override;
    bool Login(const std::string&, const std::string&) override { return false; }
    bool Revenue(const Analytics::PurchaseData& data) override;

    // The production app's id in a production build, else the test app's.
    const std::string& _appId() const;
    // The name as the service accepts it: at most 40 characters.
    static std::string FixName(const std::string& name);

private:
    bool LogAppEvent(const std::string& name, const Engine::ValueMap* parameters);
    void Send(const std::string& event, const Engine::ValueMap& parameters);

    std::string _appProdId;
    std::string _appTestId;
    bool openDashboard = false;
};

}  // namespace Vorn
