/*
 * Checks how the analytics manager starts its providers and fans calls out to them. The recording
 * providers are created by name from the configurator's JSON, so they talk to the tests through
 * static members that MakeWorld resets or points at the fixture. Start launches the modules at
 * once, while Prepare leaves Init to the test, which can then inspect its task. Tests settle a
 * slow provider through answer, step the world and compare the shared call list.
 */
#include <gtest/gtest.h>

#include <stdexcept>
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
    // Points at the fixture's source and is set by MakeWorld. It must not be null when Init runs.
    static inline Engine::TaskCompletionSource<bool>* answer = nullptr;
    Engine::Task<bool> Init() override {
        // A value from the guard is returned as it is, so such a call does not wait for the answer
        // again.
        if (auto settled = InitGuard()) co_return *settled;
        // Set before the wait, so the provider counts as under way until the test answers.
        ChangeInitStatus(InitStatus::Initializing);
        bool ok = co_await answer->task();
        ChangeInitStatus(ok ? InitStatus::Initialized : InitStatus::Failed);
        co_return ok;
    }
};

// A recording provider that also notes which objects it was handed.
class TrackingAnalytics : public RecordingAnalytics {
public:
    // Addresses kept for comparison only and never followed.
    static inline std::vector<const void*> seen;
    bool Event(const std::string& title, const Engine::ValueMap& parameters) override {
        // Noted before the base class records the call, so both lists grow together.
        seen.push_back(&parameters);
        return RecordingAnalytics::Event(title, parameters);
    }
    bool Revenue(const Vorn::Analytics::PurchaseData& data) override {
        seen.push_back(&data);
        return RecordingAnalytics::Revenue(data);
    }
};

// A provider whose events fail with an exception, and whose init task faults when asked.
class ThrowingAnalytics : public RecordingAnalytics {
public:
    // Static, since the flag has to be set before the component exists. A test that sets it must
    // also clear it.
    static inline bool failInit = false;
    Engine::Task<bool> Init() override {
        // Init is a coroutine, so the exception ends up in its task and surfaces where that task
        // is awaited.
        if (failInit) throw std::runtime_error("no network");
        co_return co_await RecordingAnalytics::Init();
    }
    // Only the overload with a single string throws. Other calls, View among them, are still
    // recorded by the base class.
    bool Event(const std::string&) override { throw std::runtime_error("provider broke"); }
};

class AnalyticsManagerTest : public ::testing::Test {
protected:
    // Sets the configurator up with the given provider children and starts its modules.
    void Start(const std::string& providers) {
        MakeWorld(providers);
        Vorn::Configurator::Init();
        FindManager();
    }

    // Sets the configurator up without starting any module, for tests that run Init themselves.
    void Prepare(const std::string& providers) {
        MakeWorld(providers);
        Vorn::Configurator::Setup();
        FindManager();
    }

    // The providers text is pasted right behind the Analytics object, so it has to begin with a
    // comma or be empty. The providers thus sit beside the manager, not under it.
    void MakeWorld(const std::string& providers) {
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
          "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ] } )" + providers + "] }");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        // Registered before the configurator is set up, as the hierarchy refers to these names.
        world->world().types().RegisterComponent<RecordingAnalytics>("Test.Recording");
        world->world().types().RegisterComponent<SlowAnalytics>("Test.Slow");
        world->world().types().RegisterComponent<TrackingAnalytics>("Test.Tracking");
        world->world().types().RegisterComponent<ThrowingAnalytics>("Test.Throwing");
        // Static lists outlive the world, so leftovers of an earlier one are removed here.
        RecordingAnalytics::calls.clear();
        TrackingAnalytics::seen.clear();
        SlowAnalytics::answer = &answer;
    }

    // Valid only after Setup or Init has created the configurator. The pointer belongs to that
    // world and has to be fetched again for the next one.
    void FindManager() {
        manager = Vorn::Configurator::Instance->gameObject()->GetComponentInChildren<Vorn::Analytics::Manager>();
    }

    // Starts with the comma that MakeWorld needs, so results can simply be added together:
    // Child("A", ...) + Child("B", ...) gives ", {...}, {...}".
    static std::string Child(const std::string& name, const std::string& type) {
        return R"(, { "name": ")" + name + R"(", "components": [ { "type": ")" + type + R"(", "fields": { "_stores": ["Steam"] } } ] })";
    }

    // Declared first and so destroyed last, after the world that uses it.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    Engine::TaskCompletionSource<bool> answer;
    Vorn::Analytics::Manager* manager = nullptr;
};

// Having no provider is a normal state: no provider line is logged and an event is dropped without
// an error.
TEST_F(AnalyticsManagerTest, WithoutProvidersInitSucceedsQuietlyAndCallsGoNowhere) {
    Start("");
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(world->log().Matching("Provider:").empty());
    Vorn::Analytics::Manager::Event("GetLife");
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
}

// Three providers, of which one answers quickly, one fails and one belongs to another store and is
// left out.
TEST_F(AnalyticsManagerTest, OnlyProvidersThatInitialisedReceiveCallsAndEarlierCallsAreLost) {
    Start(R"(, { "name": "Quick", "components": [ { "type": "Test.Recording", "fields": { "_stores": ["Steam"] } } ] },
              { "name": "Slow", "components": [ { "type": "Test.Slow", "fields": { "_stores": ["Steam"] } } ] },
              { "name": "Elsewhere", "components": [ { "type": "Test.Recording", "fields": { "_stores": ["GooglePlay"] } } ] })");
    // Quick does not get this event either, because the manager hands out nothing while Slow is
    // still undecided.
    Vorn::Analytics::Manager::Event("too early");
    answer.TrySetResult(false);
    world->Step(3);
    // True in spite of Slow's failure: the manager is usable with the providers that remain.
    EXPECT_TRUE(manager->IsInitialized());
    // Names in this line come from the provider's type without "Analytics", which is why the
    // object called Quick appears as Recording.
    EXPECT_TRUE(world->log().Contains("Analytics - Provider: Recording")) << testing::PrintToString(world->log().Lines());

    Engine::ValueMap parameters;
    parameters.Set("lives", 2);
    Vorn::Analytics::Manager::Event("GetLife", parameters);
    Vorn::Analytics::Manager::View("Menu");
    Vorn::Analytics::Manager::Event("Game", "Start");
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"GetLife {lives=2}", "view Menu", "Game/Start"}));
}

TEST_F(AnalyticsManagerTest, EveryReadyProviderReceivesEveryCallInOrderWithTheSameObjects) {
    Start(Child("First", "Test.Recording") + Child("Second", "Test.Tracking"));
    world->Step(3);
    EXPECT_TRUE(world->log().Contains("Analytics - Provider: Recording, Tracking")) << testing::PrintToString(world->log().Lines());

    Engine::ValueMap parameters;
    parameters.Set("clip", "intro");
    Vorn::Analytics::PurchaseData data;
    data.id = "imp-1";
    data.currency = &Vorn::Currency::USD;
    Vorn::Analytics::Manager::SetDataCollection(false);
    Vorn::Analytics::Manager::Event("full complete");
    Vorn::Analytics::Manager::Event("Game", "Ending", "Good");
    Vorn::Analytics::Manager::Event("video", parameters);
    Vorn::Analytics::Manager::View("MainScreen");
    Vorn::Analytics::Manager::Login("GooglePlay", "42");
    Vorn::Analytics::Manager::Revenue(data);
    // Seven calls to two providers make fourteen entries. They come in pairs, so a call reaches
    // both before the next one starts.
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{
        "data collection off", "data collection off", "full complete", "full complete", "Game/Ending/Good", "Game/Ending/Good",
        "video {clip=intro}", "video {clip=intro}", "view MainScreen", "view MainScreen", "login GooglePlay 42",
        "login GooglePlay 42", "revenue imp-1", "revenue imp-1"}));
    // The same addresses as the caller's objects, so nothing was copied on the way. Two entries,
    // since the tracking provider notes only events with parameters and revenue.
    EXPECT_EQ(TrackingAnalytics::seen, (std::vector<const void*>{&parameters, &data}));
}

TEST_F(AnalyticsManagerTest, RevenueBeforeInitIsLostAndNotDeliveredLater) {
    Start(Child("Slow", "Test.Slow"));
    Vorn::Analytics::PurchaseData data;
    data.id = "early";
    Vorn::Analytics::Manager::Revenue(data);
    Vorn::Analytics::Manager::View("Menu");
    // The provider succeeds this time, so the early calls are missing because they were not
    // queued, not because nobody could take them.
    answer.TrySetResult(true);
    world->Step(3);
    EXPECT_TRUE(world->log().Contains("Analytics - Provider: Slow"));
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
    data.id = "late";
    Vorn::Analytics::Manager::Revenue(data);
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"revenue late"}));
}

// Init's own result is stricter than IsInitialized: one failed provider makes it false, while the
// others are still put to use.
TEST_F(AnalyticsManagerTest, InitAnswersWhetherEveryProviderSucceeded) {
    struct Row { bool slowAnswer; const char* line; };
    for (const Row& row : {Row{true, "Analytics - Provider: Recording, Slow"}, Row{false, "Analytics - Provider: Recording"}}) {
        Prepare(Child("Quick", "Test.Recording") + Child("Slow", "Test.Slow"));
        // Stays open until Slow is answered on the next line.
        auto init = manager->Init();
        answer.TrySetResult(row.slowAnswer);
        world->Step(3);
        ASSERT_TRUE(init.IsCompleted());
        EXPECT_EQ(init.Result(), row.slowAnswer);
        EXPECT_EQ(world->log().Matching("Provider:"), (std::vector<std::string>{row.line}));
        // A completion source settles once, so the next row needs a new one. Assigning to the same
        // member keeps SlowAnalytics::answer pointing at it.
        answer = Engine::TaskCompletionSource<bool>();
        // The manager lives in the world that is destroyed next.
        manager = nullptr;
        world.reset();
    }
}

TEST_F(AnalyticsManagerTest, AProviderInitThatThrowsFailsInitAndLeavesNoProviders) {
    ThrowingAnalytics::failInit = true;
    Prepare(Child("Quick", "Test.Recording") + Child("Broken", "Test.Throwing"));
    auto init = manager->Init();
    world->Step(3);
    // Cleared before the assertions, because a failed ASSERT leaves the test at once and the
    // static flag would then reach later tests.
    ThrowingAnalytics::failInit = false;
    ASSERT_TRUE(init.IsCompleted());
    // The exception becomes a false answer and one error line, and does not reach whoever awaits
    // Init.
    EXPECT_FALSE(init.Result());
    EXPECT_EQ(world->log().Lines(Engine::LogLevel::Error), (std::vector<std::string>{"Analytics - Init failed: no network"}));
    EXPECT_TRUE(world->log().Matching("Provider:").empty());
    Vorn::Analytics::Manager::Event("lost");
    // Quick started without trouble but gets nothing either. A provider that throws costs the
    // whole set, unlike one that answers false.
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
}

TEST_F(AnalyticsManagerTest, AProviderThatThrowsStopsTheFanOutAndTheCallerSeesIt) {
    // Broken has to come first, otherwise Quick would have its event before the exception.
    Start(Child("Broken", "Test.Throwing") + Child("Quick", "Test.Recording"));
    world->Step(3);
    EXPECT_THROW(Vorn::Analytics::Manager::Event("GetLife"), std::runtime_error);
    EXPECT_TRUE(RecordingAnalytics::calls.empty());
    Vorn::Analytics::Manager::View("Menu");
    // Both providers record the view, so the earlier exception did not remove Broken from the set.
    EXPECT_EQ(RecordingAnalytics::calls, (std::vector<std::string>{"view Menu", "view Menu"}));
}

}  // namespace
