#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/analytics/analytics_manager.h"
#include "framework/core/configurator.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Testing::RecordingAnalytics;

// A recording provider whose initialisation answers when the test says so.
class SlowAnalytics : public RecordingAnalytics {
public:
    static inline Engine::TaskCompletionSource<bool>* answer = nullptr;
    Engine::Task<bool> Init() override {
        if (auto settled = InitGuard()) co_return *settled;
        ChangeInitStatus(InitStatus::Initializing);
        bool ok = co_await answer->task();
        ChangeInitStatus(ok ? InitStatus::Initialized : InitStatus::Failed);
        co_return ok;
    }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    void Start(const std::string& providers) {
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
          "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ] } )" + providers + "] }");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        world->world().types().RegisterComponent<RecordingAnalytics>("Test.Recording");
        world->world().types().RegisterComponent<SlowAnalytics>("Test.Slow");
        RecordingAnalytics::calls.clear();
        SlowAnalytics::answer = &answer;
        Vorn::Configurator::Init();
        manager = Vorn::Configurator::Instance->gameObject()->GetComponentInChildren<Vorn::Analytics::Manager>();
    }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    Engine::TaskCompletionSource<bool> answer;
    Vorn::Analytics::Manager* manager = nullptr;
};

TEST_F(AnalyticsManagerTest, WithoutProvidersInitSucceedsQuietlyAndCallsGoNowhere) {
    Start("");
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(world->log().Matching("Provider:").empty());
    Vorn::Analytics::Manager::Event("GetLife");
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
}

TEST_F(AnalyticsManagerTest, OnlyProvidersThatInitialisedReceiveCallsAndEarlierCallsAreLost) {
    Start(R"(, { "name": "Quick", "components": [ { "type": "Test.Recording", "fields": { "_stores": ["Steam"] } } ] },
              { "name": "Slow", "components": [ { "type": "Test.Slow", "fields": { "_stores": ["Steam"] } } ] },
              { "name": "Elsewhere", "components": [ { "type": "Test.Recording", "fields": { "_stores": ["GooglePlay"] } } ] })");
    Vorn::Analytics::Manager::Event("too early");
    answer.TrySetResult(false);
    world->Step(3);
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(world->log().Contains("Analytics - Provider: Recording")) << testing::PrintToString(world->log().Lines());

    Engine::ValueMap parameters;
    parameters.Set("lives", 2);
    Vorn::Analytics::Manager::Event("GetLife", parameters);
    Vorn::Analytics::Manager::View("Menu");
    Vorn::Analytics::Manager::Event("Game", "Start");
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"GetLife {lives=2}", "view Menu", "Game/Start"}));
}

}  // namespace
