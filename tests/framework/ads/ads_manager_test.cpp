/*
 * Exercises the ad manager with providers whose behaviour is written in the configurator's JSON.
 * The fixture writes that JSON to a temporary folder, builds a world on it, registers the scripted
 * provider types and lets the configurator create the manager. Tests then call the manager's
 * static requests and compare results, callbacks, log lines and the shared list of provider calls.
 * They cover which provider fills which role, the order in which rewarded providers are asked, how
 * faults travel, and how sessions and frequency pace interstitials.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/ads/manager.h"
#include "framework/core/configurator.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Advertisement::Manager;
using Vorn::Advertisement::Status;

// An ad provider scripted by its authored fields; every load and show is written down as
// "<object name> load" or "<object name> show".
class ScriptedAds : public Vorn::Provider {
public:
    // One list for the providers together, so the order of calls between them can be checked.
    // Setup empties it.
    static inline std::vector<std::string> calls;

    void Fields(Engine::FieldVisitor& v) override {
        // The base visits its own fields first; without this call they would not be read from the
        // JSON.
        Provider::Fields(v);
        v("becomes", becomes);
        v("answers", answers);
        v("initFails", initFails);
        v("loadFails", loadFails);
        v("loads", loads);
        v("loaded", loaded);
        v("shows", shows);
    }

    // Status and answer are set independently, so a provider can be initialised and still answer
    // false. A scripted fault comes before the status change and leaves the status alone. Because
    // this is a coroutine, the exception ends up in the returned task and is not thrown at the
    // caller.
    Engine::Task<bool> Init() override {
        if (!initFails.empty()) throw std::runtime_error(initFails);
        ChangeInitStatus(becomes);
        co_return answers;
    }

protected:
    Engine::Task<bool> ScriptedLoad() {
        // Recorded before a possible fault, so a load that fails still shows up as asked for.
        calls.push_back(name() + " load");
        if (!loadFails.empty()) throw std::runtime_error(loadFails);
        loaded = loads;
        co_return loads;
    }
    // Showing neither requires a loaded ad nor uses it up: the loaded flag stays as it is, so one
    // provider can be shown again and again without a new load.
    Engine::Task<Status> ScriptedShow() {
        calls.push_back(name() + " show");
        co_return shows;
    }

    // The defaults describe a provider that initialises, loads and shows without trouble but
    // starts with no ad loaded. A test writes just the fields that differ.
    InitStatus becomes = InitStatus::Initialized;
    bool answers = true;
    std::string initFails;
    std::string loadFails;
    bool loads = true;
    bool loaded = false;
    Status shows = Status::Finished;
};

class ScriptedRewarded : public ScriptedAds, public Vorn::Advertisement::IRewardedAdsProvider {
protected:
    bool IsRewardedLoaded() override { return loaded; }
    Engine::Task<bool> LoadRewarded() override { return ScriptedLoad(); }
    Engine::Task<Status> ShowRewarded() override {
        // Both statuses are raised during the call itself, before the task with the result exists.
        // Subscribers therefore hear of them before the manager can see the show's outcome.
        Manager::OnRewardedStatusChanged.Raise(Status::Showing);
        Manager::OnRewardedStatusChanged.Raise(shows);
        return ScriptedShow();
    }
};

class ScriptedInterstitial : public ScriptedAds, public Vorn::Advertisement::IInterstitialAdsProvider {
protected:
    bool IsInterstitialLoaded() override { return loaded; }
    Engine::Task<bool> LoadInterstitial() override { return ScriptedLoad(); }
    Engine::Task<Status> ShowInterstitial() override { return ScriptedShow(); }
};

// The two roles share one loaded flag, so loading either makes both report an ad.
class ScriptedBoth : public ScriptedAds,
                     public Vorn::Advertisement::IRewardedAdsProvider,
                     public Vorn::Advertisement::IInterstitialAdsProvider {
protected:
    bool IsRewardedLoaded() override { return loaded; }
    Engine::Task<bool> LoadRewarded() override { return ScriptedLoad(); }
    Engine::Task<Status> ShowRewarded() override { return ScriptedShow(); }
    bool IsInterstitialLoaded() override { return loaded; }
    Engine::Task<bool> LoadInterstitial() override { return ScriptedLoad(); }
    Engine::Task<Status> ShowInterstitial() override { return ScriptedShow(); }
};

// One provider object of the configurator template; `fields` continues its field list.
std::string Ad(const std::string& name, const std::string& type, const std::string& fields = "", const std::string& store = "Steam") {
    // The extra fields follow "_stores" directly, so a non-empty `fields` must begin with a comma,
    // as in `, "loads": false`. The type name gets the "Test." prefix under which Setup registers
    // the classes.
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Test.)" + type + R"(", "fields": { "_stores": [")" + store + "\"]" +
           fields + " } } ] }";
}

std::string Join(const std::vector<std::string>& items) {
    std::string joined;
    for (auto& item : items) joined += (joined.empty() ? "" : ", ") + item;
    return joined;
}

class AdsManagerTest : public ::testing::Test {
protected:
    // The configurator and its providers, without starting the manager.
    void Setup(const std::vector<std::string>& providers, const std::string& managerFields = "") {
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json",
                     R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
                          "children": [ { "name": "Ads", "components": [ { "type": "Vorn.Advertisement.Manager", "fields": { )" +
                         managerFields + R"( } } ], "children": [ )" + Join(providers) + "] } ] }");
        // The old world is destroyed before the new one is built; assigning alone would construct
        // the second while the first was still alive.
        world.reset();
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        // The template names these types, so they must be registered before Configurator::Setup
        // creates the objects.
        world->world().types().RegisterComponent<ScriptedRewarded>("Test.ScriptedRewarded");
        world->world().types().RegisterComponent<ScriptedInterstitial>("Test.ScriptedInterstitial");
        world->world().types().RegisterComponent<ScriptedBoth>("Test.ScriptedBoth");
        ScriptedAds::calls.clear();
        // A static counter, which would otherwise carry over from the previous case.
        Manager::Sessions = 0;
        manager = Vorn::Configurator::Setup()->gameObject()->GetComponentInChildren<Manager>();
    }
    // Sets up and runs the manager's Init; its answer.
    bool Start(const std::vector<std::string>& providers, const std::string& managerFields = "") {
        Setup(providers, managerFields);
        auto init = manager->Init();
        // Init is a task, and two frames are enough for it to finish with these providers. The
        // check below it catches one that is still pending before its result is read.
        world->Step(2);
        EXPECT_TRUE(init.IsCompleted());
        return init.Result();
    }
    std::vector<std::string> AdsLines() const { return world->log().Matching("Ads - "); }
    std::vector<std::string> ManagerLines() const { return world->log().Matching("Advertisement - "); }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    Manager* manager = nullptr;
};

struct SelectionCase {
    const char* title;
    std::vector<std::string> providers;
    bool initAnswer;
    std::vector<std::string> lines;
};

TEST_F(AdsManagerTest, InitSelectsOneProviderPerRoleAmongTheInitialisedOnes) {
    // A capitalised "Profitable" in the name puts a rewarded provider in the high-eCPM role and
    // keeps it out of the regular one. Selection goes by status and the return value by the
    // providers' answers: one that is initialised but answered false is selected while Init gives
    // false, and one still initialising is passed over while Init gives true. Having no provider
    // for the store counts as success, whereas a fault is caught, logged and turned into false.
    const std::vector<SelectionCase> cases = {
        {"no provider for the store", {Ad("Elsewhere", "ScriptedRewarded", "", "GooglePlay")}, true, {"Ads - No provider for store: Steam"}},
        {"every role filled, logged in role order",
         {Ad("Rewarded Profitable", "ScriptedRewarded"), Ad("Rewarded", "ScriptedRewarded"), Ad("Interstitial", "ScriptedInterstitial")},
         true,
         {"Ads - Interstitial provider: Interstitial (ScriptedInterstitial)", "Ads - Rewarded provider: Rewarded (ScriptedRewarded)",
          "Ads - Rewarded High eCPM provider: Rewarded Profitable (ScriptedRewarded)"}},
        {"one provider serves both roles",
         {Ad("Both", "ScriptedBoth")},
         true,
         {"Ads - Interstitial provider: Both (ScriptedBoth)", "Ads - Rewarded provider: Both (ScriptedBoth)"}},
        {"the first initialised in order wins",
         {Ad("Pending", "ScriptedRewarded", R"(, "becomes": "Initializing")"), Ad("First", "ScriptedRewarded"), Ad("Second", "ScriptedRewarded")},
         true,
         {"Ads - Rewarded provider: First (ScriptedRewarded)"}},
        {"a failed provider is left out, the other roles are filled",
         {Ad("Broken", "ScriptedRewarded", R"(, "becomes": "Failed", "answers": false)"), Ad("Interstitial", "ScriptedInterstitial")},
         false,
         {"Ads - Interstitial provider: Interstitial (ScriptedInterstitial)"}},
        {"an initialised provider that answered false is still selected",
         {Ad("Rewarded", "ScriptedRewarded", R"(, "answers": false)")},
         false,
         {"Ads - Rewarded provider: Rewarded (ScriptedRewarded)"}},
        {"the high-eCPM name is case-sensitive",
         {Ad("Rewarded profitable", "ScriptedRewarded")},
         true,
         {"Ads - Rewarded provider: Rewarded profitable (ScriptedRewarded)"}},
        {"a provider whose init faults", {Ad("Rewarded", "ScriptedRewarded", R"(, "initFails": "no network")")}, false, {"Ads - Init failed: no network"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(Start(c.providers), c.initAnswer);
        EXPECT_EQ(Manager::Instance, manager);
        // Init leaves the manager's own status untouched, so its return value is what tells a
        // caller how it went.
        EXPECT_EQ(manager->initStatus(), Vorn::Initializable::InitStatus::None);
        EXPECT_EQ(AdsLines(), c.lines);
    }
}

TEST_F(AdsManagerTest, WithoutProvidersEveryRequestIsRefusedAsNotInitialized) {
    struct Request {
        const char* line;
        std::function<std::string(std::vector<std::string>&)> run;  // the outcome; callbacks write to the list
    };
    auto boolean = [](bool b) { return std::string(b ? "true" : "false"); };
    const std::vector<Request> requests = {
        {"Advertisement - RewardedLoad - Not initialized",
         [&](auto& seen) { return boolean(Manager::RewardedLoad([&](bool r) { seen.push_back(boolean(r)); }).Result()); }},
        {"Advertisement - RewardedShow - Not initialized",
         [](auto& seen) {
             return Engine::EnumToString(Manager::RewardedShow([&](Status s) { seen.push_back(Engine::EnumToString(s)); }).Result());
         }},
        {"Advertisement - InterstitialLoad - Not initialized",
         [&](auto& seen) { return boolean(Manager::InterstitialLoad([&](bool r) { seen.push_back(boolean(r)); }).Result()); }},
        {"Advertisement - InterstitialShow - Not initialized",
         [](auto& seen) {
             return Engine::EnumToString(Manager::InterstitialShow(true, [&](Status s) { seen.push_back(Engine::EnumToString(s)); }).Result());
         }},
    };
    // Two ways to have no selected provider: the first pass has providers with ads loaded but
    // never runs Init, the second runs Init with none. The loaded ads must not be visible in the
    // first.
    for (bool initialised : {false, true}) {
        SCOPED_TRACE(initialised ? "after Init without providers" : "before Init");
        if (initialised) Start({});
        else Setup({Ad("Rewarded", "ScriptedRewarded", R"(, "loaded": true)"), Ad("Interstitial", "ScriptedInterstitial", R"(, "loaded": true)")});
        EXPECT_FALSE(Manager::IsRewardedLoaded());
        EXPECT_FALSE(Manager::IsInterstitialLoaded());
        for (const auto& request : requests) {
            SCOPED_TRACE(request.line);
            // Cleared for each request, so the error list compared below must hold that request's
            // line and nothing else.
            world->log().Clear();
            std::vector<std::string> seen;
            // The result is read without stepping the world, so a refusal has to be complete when
            // the call returns.
            auto outcome = request.run(seen);
            EXPECT_TRUE(outcome == "false" || outcome == "Failed") << outcome;
            // The callback runs exactly once and gets the same outcome as the task: false for a
            // load, Failed for a show.
            EXPECT_EQ(seen, std::vector<std::string>{outcome});
            EXPECT_EQ(world->log().Lines(Engine::LogLevel::Error), std::vector<std::string>{request.line});
        }
        // A refused InterstitialShow(true) must not count as a session.
        EXPECT_EQ(Manager::Sessions, 0);
        EXPECT_TRUE(ScriptedAds::calls.empty());
    }
}

TEST_F(AdsManagerTest, LoadOnInitStartsTheLoadsOfTheSelectedRoles) {
    const std::vector<std::string> providers = {Ad("Rewarded", "ScriptedRewarded"), Ad("Rewarded Profitable", "ScriptedRewarded"),
                                                Ad("Interstitial", "ScriptedInterstitial")};
    Start(providers, R"("_loadOnInit": true)");
    // The regular rewarded provider is not asked, because the high-eCPM one loads successfully and
    // one rewarded ad is enough.
    EXPECT_EQ(ScriptedAds::calls, (std::vector<std::string>{"Interstitial load", "Rewarded Profitable load"}));
    EXPECT_TRUE(Manager::IsRewardedLoaded());
    EXPECT_TRUE(Manager::IsInterstitialLoaded());

    // Without the flag Init loads nothing. Setup has emptied the call list and built new
    // providers, so nothing is left from the first start.
    Start(providers);
    EXPECT_TRUE(ScriptedAds::calls.empty());
    EXPECT_FALSE(Manager::IsRewardedLoaded());
}

TEST_F(AdsManagerTest, RewardedLoadAsksTheHighEcpmProviderFirst) {
    struct Case {
        const char* title;
        std::vector<std::string> providers;
        bool result;
        std::vector<std::string> calls;
    };
    // The regular provider is asked only after the high-eCPM one gives false, and its answer then
    // becomes the result. With no regular provider to fall back on, the false stands.
    const std::vector<Case> cases = {
        {"the high-eCPM provider loads",
         {Ad("Rewarded", "ScriptedRewarded"), Ad("Rewarded Profitable", "ScriptedRewarded")},
         true,
         {"Rewarded Profitable load"}},
        {"the high-eCPM load gives false, the regular one's answer stands",
         {Ad("Rewarded", "ScriptedRewarded"), Ad("Rewarded Profitable", "ScriptedRewarded", R"(, "loads": false)")},
         true,
         {"Rewarded Profitable load", "Rewarded load"}},
        {"neither loads",
         {Ad("Rewarded", "ScriptedRewarded", R"(, "loads": false)"), Ad("Rewarded Profitable", "ScriptedRewarded", R"(, "loads": false)")},
         false,
         {"Rewarded Profitable load", "Rewarded load"}},
        {"only a high-eCPM provider, and it gives false",
         {Ad("Rewarded Profitable", "ScriptedRewarded", R"(, "loads": false)")},
         false,
         {"Rewarded Profitable load"}},
        {"only a regular provider", {Ad("Rewarded", "ScriptedRewarded")}, true, {"Rewarded load"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Start(c.providers);
        std::vector<bool> seen;
        auto load = Manager::RewardedLoad([&](bool r) { seen.push_back(r); });
        world->Step();
        EXPECT_EQ(load.Result(), c.result);
        // The braces make a list with one element, so this also checks that the callback ran once
        // for the whole request and not once per provider asked.
        EXPECT_EQ(seen, std::vector<bool>{c.result});
        EXPECT_EQ(ScriptedAds::calls, c.calls);
        EXPECT_EQ(Manager::IsRewardedLoaded(), c.result);
    }
}

TEST_F(AdsManagerTest, RewardedShowPrefersTheLoadedHighEcpmAd) {
    struct Case {
        const char* title;
        bool regularLoaded, profitableLoaded;
        Status result;
        std::vector<std::string> calls;
    };
    // The profitable provider is scripted to return RewardReceived and the regular one Finished,
    // so the result tells which ad was shown. With nothing loaded the request fails without
    // starting a load or writing a log line.
    const std::vector<Case> cases = {
        {"both loaded", true, true, Status::RewardReceived, {"Rewarded Profitable show"}},
        {"only the regular one loaded", true, false, Status::Finished, {"Rewarded show"}},
        {"nothing loaded", false, false, Status::Failed, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto loaded = [](bool on) { return std::string(R"(, "loaded": )") + (on ? "true" : "false"); };
        Start({Ad("Rewarded", "ScriptedRewarded", loaded(c.regularLoaded)),
               Ad("Rewarded Profitable", "ScriptedRewarded", loaded(c.profitableLoaded) + R"(, "shows": "RewardReceived")")});
        EXPECT_EQ(Manager::RewardedShow().Result(), c.result);
        EXPECT_EQ(ScriptedAds::calls, c.calls);
        EXPECT_TRUE(ManagerLines().empty());
    }
}

TEST_F(AdsManagerTest, ProviderStatusChangesReachSubscribersBeforeTheShowCallback) {
    Start({Ad("Rewarded", "ScriptedRewarded", R"(, "loaded": true)")});
    std::vector<std::string> seen;
    auto subscription = Manager::OnRewardedStatusChanged.Subscribe([&](Status s) { seen.push_back(Engine::EnumToString(s)); });
    auto show = Manager::RewardedShow([&](Status s) { seen.push_back("callback " + Engine::EnumToString(s)); });
    world->Step();
    EXPECT_EQ(show.Result(), Status::Finished);
    // The first two come from the provider's own events, the last from the manager once the show
    // has its result.
    EXPECT_EQ(seen, (std::vector<std::string>{"Showing", "Finished", "callback Finished"}));
}

TEST_F(AdsManagerTest, AProviderFaultFaultsTheRequestWithoutItsCallback) {
    Start({Ad("Rewarded", "ScriptedRewarded", R"(, "loadFails": "sdk gone")")});
    bool called = false;
    auto load = Manager::RewardedLoad([&](bool) { called = true; });
    world->Step();
    ASSERT_TRUE(load.IsFaulted());
    // Reading the result rethrows the provider's exception. A fault thus differs from a load that
    // gives false, which does reach the callback.
    EXPECT_THROW(load.Result(), std::runtime_error);
    EXPECT_FALSE(called);
}

TEST_F(AdsManagerTest, InterstitialRequestsArePacedBySessionsAndFrequency) {
    struct Case {
        const char* title;
        int frequency, sessions;
        bool considerSessions, loaded;
        Status result;
        int sessionsAfter, frequencyAfter;
        std::vector<std::string> lines;
    };
    const std::string off = "Advertisement - Ads is OFF - No ads served";
    const std::string early = "Advertisement - Too early - No ads served";
    // A frequency of -1 turns ads off, leaving both numbers alone. Otherwise, when sessions are
    // considered, the count is compared before it is raised: 1 is below 2, so the request is early
    // and the count becomes 2; at 2 it is due. A show then resets the count to 0 and raises the
    // frequency from 2 to 3. If no ad is loaded, both stay, so the next request is due again. When
    // sessions are not considered, the count is neither checked nor changed, but a show still
    // raises the frequency.
    const std::vector<Case> cases = {
        {"off with an ad loaded", -1, 0, true, true, Status::Failed, 0, -1, {off}},
        {"off, not counting sessions", -1, 0, false, false, Status::Failed, 0, -1, {off}},
        {"too early without an ad still counts", 2, 1, true, false, Status::Failed, 2, 2, {early}},
        {"due and loaded", 2, 2, true, true, Status::Finished, 0, 3, {}},
        {"due but not loaded", 2, 2, true, false, Status::Failed, 2, 2, {}},
        {"not counting sessions, loaded", 2, 1, false, true, Status::Finished, 1, 3, {}},
        {"not counting sessions, not loaded", 2, 1, false, false, Status::Failed, 1, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Start({Ad("Interstitial", "ScriptedInterstitial", std::string(R"(, "loaded": )") + (c.loaded ? "true" : "false"))});
        // Set after Start, which creates a new manager and resets the session count.
        manager->InterstitialFrequency = c.frequency;
        Manager::Sessions = c.sessions;
        EXPECT_EQ(Manager::InterstitialShow(c.considerSessions).Result(), c.result);
        EXPECT_EQ(Manager::Sessions, c.sessionsAfter);
        EXPECT_EQ(manager->InterstitialFrequency, c.frequencyAfter);
        EXPECT_EQ(ManagerLines(), c.lines);
        // The provider is asked to show just when the request succeeds; a refusal never reaches
        // it.
        EXPECT_EQ(ScriptedAds::calls.size(), c.result == Status::Finished ? 1u : 0u);
    }
}

TEST_F(AdsManagerTest, EachInterstitialShownWidensTheGapBeforeTheNext) {
    Start({Ad("Interstitial", "ScriptedInterstitial", R"(, "loaded": true)")});
    std::string pattern;
    // The scripted ad stays loaded after each show, so a dash can only come from the pacing.
    for (int request = 0; request < 12; ++request)
        pattern += Manager::InterstitialShow(true).Result() == Status::Finished ? 'S' : '-';
    // From a starting frequency of 2, two requests are refused and the third is shown, then three
    // are refused, then four: 3 + 4 + 5 = 12 requests. Three shows bring the frequency to 5, and
    // the last one leaves the session count at 0.
    EXPECT_EQ(pattern, "--S---S----S");
    EXPECT_EQ(manager->InterstitialFrequency, 5);
    EXPECT_EQ(Manager::Sessions, 0);
}

}  // namespace
