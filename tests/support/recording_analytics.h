#pragma once
// An analytics provider that writes down every call, for tests of what the game reports.

#include <string>
#include <vector>

#include "framework/analytics/analytics_provider.h"
#include "framework/core/initializable.h"
#include "framework/core/utils.h"

namespace Testing {

class RecordingAnalytics : public Vorn::Provider, public Vorn::Analytics::IAnalyticsProvider {
public:
    // Every call as "name" or "name {k=v, ...}", in order; shared by all instances.
    static inline std::vector<std::string> calls;

    bool SetDataCollection(bool on) override { return Add(std::string("data collection ") + (on ? "on" : "off")); }
    bool Event(const std::string& title) override { return Add(title); }
    bool Event(const std::string& category, const std::string& title) override { return Add(category + "/" + title); }
    bool Event(const std::string& category, const std::string& title, const std::string& subtitle) override {
        return Add(category + "/" + title + "/" + subtitle);
    }
    bool Event(const std::string& title, const Engine::ValueMap& parameters) override {
        return Add(title + " {" + Vorn::Utils::ToDebugString(&parameters) + "}");
    }
    bool View(const std::string& title) override { return Add("view " + title); }
    bool Login(const std::string& provider, const std::string& id) override { return Add("login " + provider + " " + id); }
    bool Revenue(const Vorn::Analytics::PurchaseData& data) override { return Add("revenue " + data.id); }

private:
    static bool Add(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

// The configurator child that carries it, for StoryFixture::WriteConfigurator.
inline constexpr const char* kRecordingAnalyticsChild =
    R"({ "name": "Recorder", "components": [ { "type": "Test.RecordingAnalytics", "fields": { "_stores": ["Steam"] } } ] })";

}  // namespace Testing
