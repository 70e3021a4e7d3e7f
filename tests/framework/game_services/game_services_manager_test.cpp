/*
 * Checks a manager that passes sign-in, achievement and leaderboard requests to one chosen
 * provider per role. The fixture writes provider descriptions as JSON into a temporary folder,
 * builds a test world on it and lets the configurator create the objects. Setup stops there, while
 * Start also runs the manager's Init, which makes the choice. Scripted providers append what they
 * are asked to one static list, so a test can read who got which request and in what order. Saving
 * achievements and deciding whether one is done are tested without providers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/configurator.h"
#include "framework/game_services/manager.h"
#include "platform/prefs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Game::Manager;

// A game-service provider scripted by its authored fields; every request is written down,
// prefixed by the provider's object name.
class ScriptedServices : public Vorn::Provider,
                         public Vorn::Game::IAuthProvider,
                         public Vorn::Game::IAchievementsProvider,
                         public Vorn::Game::ILeaderboardsProvider {
public:
    // Static, so that all provider objects, including ScriptedTrophies, write to one list and
    // their relative order shows. It outlives a test, which is why Setup clears it.
    static inline std::vector<std::string> calls;

    void Fields(Engine::FieldVisitor& v) override {
        // The base class must add its own fields too. signedIn is left out below, being state that
        // changes during a run and not part of the script.
        Provider::Fields(v);
        v("becomes", becomes);
        v("signsIn", signsIn);
        v("signInFails", signInFails);
        v("avatar", avatar);
    }

    Engine::Task<bool> Init() override {
        // The result is true even if the status becomes Failed or Initializing, so a manager that
        // looked at the result alone would pick the wrong provider.
        ChangeInitStatus(becomes);
        co_return true;
    }

    Engine::Task<bool> Authenticate() override {
        Record("sign in");
        // The attempt is already recorded at this point, and signedIn keeps its old value. In a
        // coroutine the exception is stored in the task and comes out when the result is read.
        if (!signInFails.empty()) throw std::runtime_error(signInFails);
        signedIn = signsIn;
        co_return signsIn;
    }
    // The identity exists only after a successful sign-in; before that, and after a refusal, both
    // the id and the name are empty.
    std::optional<std::string> UserId() const override { return signedIn ? std::optional<std::string>("G:7") : std::nullopt; }
    std::optional<std::string> UserName() const override { return signedIn ? std::optional<std::string>("River") : std::nullopt; }
    Engine::Task<std::string> GetUserAvatar() override { co_return avatar; }
    Engine::Task<> ReportProgress(std::string achievementName, float percentage, bool showCompletionBanner) override {
        // The percentage is cut to a whole number to keep the text short: 100 with a banner is
        // recorded as "Local progress AllTwists 100 banner".
        Record("progress " + achievementName + " " + std::to_string(static_cast<int>(percentage)) + (showCompletionBanner ? " banner" : ""));
        co_return;
    }
    Engine::Task<> ReportScore(std::string id, std::int64_t score, std::int64_t context) override {
        Record("score " + id + " " + std::to_string(score) + " " + std::to_string(context));
        co_return;
    }

protected:
    Engine::Task<> ShowAchievements() override {
        Record("show achievements");
        co_return;
    }
    Engine::Task<> ShowLeaderboards() override {
        Record("show leaderboards");
        co_return;
    }
    void Record(const std::string& call) { calls.push_back(name() + " " + call); }

    // The defaults describe a provider that is ready and signs in, so Service("Local") needs no
    // further fields.
    InitStatus becomes = InitStatus::Initialized;
    bool signsIn = true;
    // If not empty, Authenticate throws with this text.
    std::string signInFails;
    std::string avatar;
    bool signedIn = false;
};

// A provider of the achievements role alone.
class ScriptedTrophies : public Vorn::Provider, public Vorn::Game::IAchievementsProvider {
public:
    // Percentage and banner flag are ignored, so lines from here are shorter than those of
    // ScriptedServices.
    Engine::Task<> ReportProgress(std::string achievementName, float, bool) override {
        ScriptedServices::calls.push_back(name() + " progress " + achievementName);
        co_return;
    }

protected:
    Engine::Task<> ShowAchievements() override {
        ScriptedServices::calls.push_back(name() + " show achievements");
        co_return;
    }
};

// Fills the test hooks of an achievement from outside. An empty function stands for a hook that is
// not set.
class TestAchievement : public Vorn::Game::Achievement {
public:
    TestAchievement(std::function<bool()> check, std::function<std::int32_t()> current, std::int32_t target) : Achievement("Test") {
        _check = std::move(check);
        _current = std::move(current);
        _target = target;
    }
};

// Builds the JSON of one child object with a single provider component. The fields text is pasted
// in unescaped right after the _stores entry, so it must begin with a comma, as in , "becomes":
// "Failed". The type gets the prefix "Test." and has to be one that Setup registers. The store is
// the same one that the configurator is given.
std::string Service(const std::string& name, const std::string& type = "ScriptedServices", const std::string& fields = "") {
    return R"({ "name": ")" + name + R"(", "components": [ { "type": "Test.)" + type + R"(", "fields": { "_stores": ["Steam"])" + fields +
           " } } ] }";
}

class GameServicesManagerTest : public ::testing::Test {
protected:
    // The configurator and its providers, without starting the manager.
    void Setup(const std::vector<std::string>& providers) {
        std::string children;
        // Joins the objects with commas; an empty list leaves an empty children array, which is
        // valid JSON.
        for (auto& p : providers) children += (children.empty() ? "" : ", ") + p;
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json",
                     R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
                          "children": [ { "name": "Achievements", "components": [ { "type": "Vorn.Game.Manager" } ], "children": [ )" +
                         children + "] } ] }");
        // The old world goes first. The assignment alone would build the new one while the old one
        // still exists.
        world.reset();
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        // The types must be known before Configurator::Setup creates components from the JSON that
        // names them.
        world->world().types().RegisterComponent<ScriptedServices>("Test.ScriptedServices");
        world->world().types().RegisterComponent<ScriptedTrophies>("Test.ScriptedTrophies");
        ScriptedServices::calls.clear();
        manager = Vorn::Configurator::Setup()->gameObject()->GetComponentInChildren<Manager>();
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Start(const std::vector<std::string>& providers) {
        Setup(providers);
        auto init = manager->Init();
        // Complete and true at once: the providers are not waited for.
        ASSERT_TRUE(init.IsCompleted());
        EXPECT_TRUE(init.Result());
    }

    // Declared before the world, so the folder is removed only after the world that reads from it
    // is gone.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    // Borrowed from the current world; the next Setup replaces it, so a copy must not be kept
    // across calls.
    Manager* manager = nullptr;
};

// The roles are filled independently, in the order of the children. In the last case Slow and
// Broken are not initialised, Trophies comes first among the ready ones but has only the
// achievements role, so Local takes the other two and Second gets nothing.
TEST_F(GameServicesManagerTest, InitPicksTheFirstInitialisedProviderPerRole) {
    struct Case {
        const char* title;
        std::vector<std::string> providers;
        std::string auth, achievements, leaderboards;
    };
    const std::vector<Case> cases = {
        {"no provider for the store", {}, "None", "None", "None"},
        {"one provider fills all three roles", {Service("Local")}, "Local (ScriptedServices)", "Local (ScriptedServices)", "Local (ScriptedServices)"},
        {"not ready when its Init returns, failed, or of another role: passed over",
         {Service("Slow", "ScriptedServices", R"(, "becomes": "Initializing")"), Service("Broken", "ScriptedServices", R"(, "becomes": "Failed")"),
          Service("Trophies", "ScriptedTrophies"), Service("Local"), Service("Second")},
         "Local (ScriptedServices)",
         "Trophies (ScriptedTrophies)",
         "Local (ScriptedServices)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // Start builds a new world with its own log, so lines of the previous case can't match.
        Start(c.providers);
        EXPECT_EQ(world->log().Matching(" provider: "),
                  (std::vector<std::string>{"Achievements - Auth provider: " + c.auth, "Achievements - Achievements provider: " + c.achievements,
                                            "Achievements - Leaderboards provider: " + c.leaderboards}));
        // Finding no provider still counts as a finished initialisation.
        EXPECT_TRUE(manager->IsInitialized());
    }
}

// Init not yet run and Init run without providers must look the same to a caller: one error line,
// no exception and a neutral result.
TEST_F(GameServicesManagerTest, RequestsWithoutAProviderLogNotInitializedAndGiveNeutralResults) {
    struct Request {
        const char* line;
        std::function<void(std::vector<std::string>&)> run;  // writes down results and callback arguments
    };
    auto text = [](const std::optional<std::string>& s) { return s ? *s : std::string("none"); };
    const std::vector<Request> requests = {
        {"Game - Authenticate - Not initialized",
         [&](auto& seen) {
             // The callback runs even without a provider, with both arguments empty, and its entry
             // comes before that of the result.
             auto done = Manager::Authenticate([&](const auto& id, const auto& user) { seen.push_back(text(id) + "/" + text(user)); });
             seen.push_back(done.Result() ? "true" : "false");
         }},
        {"Game - GetUserAvatar - Not initialized",
         [](auto& seen) { seen.push_back("[" + Manager::GetUserAvatar([&](const std::string& p) { seen.push_back("[" + p + "]"); }).Result() + "]"); }},
        {"Game - ShowAchievements - Not initialized", [](auto&) { Manager::ShowAchievements().Result(); }},
        {"Game - ReportAchievement - Not initialized", [](auto&) { Manager::ReportAchievement("Twists", 100).Result(); }},
        {"Game - ShowLeaderboard - Not initialized", [](auto&) { Manager::ShowLeaderboard().Result(); }},
        {"Game - ReportLeaderboard - Not initialized", [](auto&) { Manager::ReportLeaderboard("Best", 5, 0).Result(); }},
    };
    // Matched to requests by index, so both lists must keep the same order. Where there are two
    // entries, the first comes from the callback and the second from the task's result.
    const std::vector<std::vector<std::string>> neutral = {{"none/none", "false"}, {"[]", "[]"}, {}, {}, {}, {}};
    for (bool initialised : {false, true}) {
        SCOPED_TRACE(initialised ? "after Init without providers" : "before Init");
        // The pass before Init does have a provider, which shows that being present is not enough
        // until Init has chosen it.
        if (initialised) Start({});
        else Setup({Service("Local")});
        for (std::size_t i = 0; i < requests.size(); ++i) {
            SCOPED_TRACE(requests[i].line);
            // Drops lines from the start and from the previous request, since exactly one error
            // line is expected.
            world->log().Clear();
            std::vector<std::string> seen;
            requests[i].run(seen);
            EXPECT_EQ(seen, neutral[i]);
            EXPECT_EQ(world->log().Lines(Engine::LogLevel::Error), std::vector<std::string>{requests[i].line});
        }
        EXPECT_TRUE(ScriptedServices::calls.empty());
    }
}

TEST_F(GameServicesManagerTest, RequestsGoToTheProviderOfTheirRole) {
    // Trophies stands first and takes achievements; the roles it lacks fall to Local.
    Start({Service("Trophies", "ScriptedTrophies"), Service("Local", "ScriptedServices", R"(, "avatar": "Avatars/me.png")")});
    std::vector<std::string> signedIn;
    // Dereferencing is valid because the scripted sign-in succeeds, which fills both optionals.
    EXPECT_TRUE(Manager::Authenticate([&](const auto& id, const auto& user) { signedIn = {*id, *user}; }).Result());
    EXPECT_EQ(signedIn, (std::vector<std::string>{"G:7", "River"}));
    EXPECT_EQ(Manager::GetUserAvatar().Result(), "Avatars/me.png");
    Manager::ShowAchievements().Result();
    Manager::ReportAchievement("AllTwists", 100).Result();
    Manager::ShowLeaderboard().Result();
    Manager::ReportLeaderboard("Best", 42, 7).Result();
    // The avatar request is missing from the list because GetUserAvatar does not record itself.
    EXPECT_EQ(ScriptedServices::calls, (std::vector<std::string>{"Local sign in", "Trophies show achievements", "Trophies progress AllTwists",
                                                                 "Local show leaderboards", "Local score Best 42 7"}));
    EXPECT_TRUE(world->log().Lines(Engine::LogLevel::Error).empty());
}

TEST_F(GameServicesManagerTest, ReportAchievementAlwaysAsksForTheCompletionBanner) {
    Start({Service("Local")});
    // The caller passes no banner flag, so the word in the recorded line comes from the manager.
    Manager::ReportAchievement("AllTwists", 100).Result();
    EXPECT_EQ(ScriptedServices::calls, std::vector<std::string>{"Local progress AllTwists 100 banner"});
}

TEST_F(GameServicesManagerTest, AFailedSignInGivesNoneTwiceAndAFaultSkipsTheCallback) {
    Start({Service("Refusing", "ScriptedServices", R"(, "signsIn": false)")});
    std::vector<std::string> seen;
    auto record = [&](const std::optional<std::string>& id, const std::optional<std::string>& user) {
        seen.push_back(id.value_or("none") + "/" + user.value_or("none"));
    };
    // A refusal is an ordinary outcome: the callback runs once with neither id nor name, and the
    // result is false.
    EXPECT_FALSE(Manager::Authenticate(record).Result());
    EXPECT_EQ(seen, std::vector<std::string>{"none/none"});

    Start({Service("Crashing", "ScriptedServices", R"(, "signInFails": "plugin crashed")")});
    // Start renews the world but not this local list.
    seen.clear();
    // The call itself does not throw; the fault appears only when the result is read, and the
    // callback has not run by then.
    auto signIn = Manager::Authenticate(record);
    EXPECT_THROW(signIn.Result(), std::runtime_error);
    EXPECT_TRUE(seen.empty());
}

TEST_F(GameServicesManagerTest, AchievementSaveStoresOneOnceUnderTheName) {
    // Saving needs no Init and no provider, only the world's preferences.
    Setup({});
    auto& prefs = world->world().prefs();
    // A value other than 1 reveals an overwrite: saving must leave a key that already exists
    // alone.
    prefs.SetInt("Earlier", 5);
    Vorn::Game::Achievement twists("AllTwists"), earlier("Earlier");
    Manager::AchievementSave(twists);
    Manager::AchievementSave(twists);
    Manager::AchievementSave(earlier);
    // The default -1 tells a missing key from a stored number.
    EXPECT_EQ(prefs.GetInt("AllTwists", -1), 1);
    EXPECT_EQ(prefs.GetInt("Earlier"), 5);
}

// A check, if set, has the last word in both directions. Without one, current must be at least the
// target, so 3 passes for targets 3 and 2 but not for 4. With neither, the achievement is not
// done, even though its target is 0.
TEST(AchievementTest, CheckDecidesAloneOtherwiseProgressMustReachTheTarget) {
    struct Case {
        const char* title;
        std::function<bool()> check;
        std::function<std::int32_t()> current;
        std::int32_t target;
        bool done;
    };
    auto yes = [] { return true; };
    auto no = [] { return false; };
    auto three = [] { return std::int32_t{3}; };
    const std::vector<Case> cases = {
        {"check true", yes, nullptr, 0, true},
        {"check false despite progress at the target", no, three, 3, false},
        {"check true despite progress short of the target", yes, three, 4, true},
        {"progress equal to the target", nullptr, three, 3, true},
        {"progress past the target", nullptr, three, 2, true},
        {"progress short of the target", nullptr, three, 4, false},
        {"no test at all", nullptr, nullptr, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        EXPECT_EQ(TestAchievement(c.check, c.current, c.target).IsDone(), c.done);
    }
}

}  // namespace
