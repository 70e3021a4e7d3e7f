/*
 * Drives Vorn::Configurator and Vorn::Environments against JSON files that the tests write into a
 * temporary resources folder, then reads back their static state, the world's log and its
 * preferences. For the configurator, Start writes the template, builds a TestWorld over the folder
 * and registers the test component types; after that a test calls Init, Setup or another static
 * entry point. Test modules report their calls through one shared event list, which the fixture
 * empties before each test. The closing tests use a world with default options instead, so they
 * exercise the project's own configurator asset.
 */
#include <gtest/gtest.h>

#include "engine/ui/graphic.h"
#include "framework/ui/style.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "framework/core/configurator.h"
#include "framework/core/environments.h"
#include "platform/prefs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

// Lives at namespace scope, so it outlasts both the world and the fixture. One list for all
// modules lets a test compare the order of calls across them.
std::vector<std::string> g_events;

// Finishes at once, as a module without outside work does.
class QuickModule : public Vorn::Module {
public:
    std::string define;
    void Fields(Engine::FieldVisitor& v) override { v("define", define); }
    // Hidden in the template leaves define out, so this can return an empty string.
    std::string Define() override { return define; }
    void Clear() override { g_events.push_back(name() + ".Clear"); }
    Engine::Task<bool> Init() override {
        // Recorded before the base call, so an entry means that Init was entered, not that it
        // succeeded. The status change and its log line come from the base.
        g_events.push_back(name() + ".Init");
        return Vorn::Module::Init();
    }
};

class TestProvider : public Vorn::Provider {
public:
    std::string define;
    void Fields(Engine::FieldVisitor& v) override {
        // This class declares only define, so the template's _stores list reaches a provider
        // through the base visit. Without it the store filter would have nothing from the template
        // to match.
        Vorn::Provider::Fields(v);
        v("define", define);
    }
    // Editor Provider sets no define, though it is valid for Steam. The expected response files
    // hold no line for it, so an empty define must add nothing.
    std::string Define() override { return define; }
};

// QA is the current environment, which is why the completion log line ends in QA. Dev is present
// but not selected.
constexpr const char* kEnvironments = R"({ "CurrentName": "QA", "QA": { "ApiUrl": "https://qa.example" },
  "Dev": { "ApiUrl": "https://dev.example" } })";

// Builds the configurator template. The store goes inside JSON quotes, while extra is pasted as it
// stands after the LogTags array, so it must start with a comma and hold whole members, as in ,
// "Debug": true. The children cover the ways an entry can drop out: a disabled component, an
// inactive object, a store list that does not match, and a disabled provider whose list does.
// LOG_INIT appears twice in LogTags, and the response file test expects it once.
std::string Template(const std::string& store, const std::string& extra = "") {
    return R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": {
      "_store": ")" + store + R"(", "appInfo": "AppInfo", "LogTags": ["LOG_INIT", "LOG_ADS", "LOG_INIT"] )" + extra + R"( } } ],
  "children": [
    { "name": "Clipboard", "components": [ { "type": "Test.QuickModule", "fields": { "define": "MOD_A" } } ] },
    { "name": "Switched Off", "components": [ { "type": "Test.QuickModule", "enabled": false, "fields": { "define": "MOD_OFF" } } ] },
    { "name": "Hidden", "active": false, "components": [ { "type": "Test.QuickModule" } ] },
    { "name": "Steam Provider", "components": [ { "type": "Test.Provider", "fields": { "_stores": ["Steam"], "define": "STEAM_SDK" } } ] },
    { "name": "Phone Provider", "components": [ { "type": "Test.Provider", "fields": { "_stores": ["GooglePlay", "AppStore"], "define": "PHONE_SDK" } } ] },
    { "name": "Editor Provider", "components": [ { "type": "Test.Provider", "fields": { "_stores": ["Editor", "Steam"] } } ] },
    { "name": "Disabled Provider", "components": [ { "type": "Test.Provider", "enabled": false, "fields": { "_stores": ["Steam", "Editor"] } } ] }
  ] })";
}

class ConfiguratorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GoogleTest makes a new fixture object for each test, but the event list is not part of
        // it and would carry over entries from the test before.
        g_events.clear();
        folder.Write("Environments.json", kEnvironments);
        folder.Write("AppInfo.json", R"({ "title": "Kelvo", "version": "1.4.27" })");
    }
    // Prepares a world but does not initialise the configurator, so a test can still subscribe to
    // events or expect Init to fail. The caller has to hold the returned world for as long as it
    // reads configurator state. With the default platform, the Auto store becomes Steam.
    std::unique_ptr<Testing::TestWorld> Start(const std::string& configurator,
                                              Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxPlayer) {
        folder.Write("Configurator.json", configurator);
        auto world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str(), .platform = platform});
        // The template names these two types as strings, so they have to be registered before Init
        // or Setup loads it.
        world->world().types().RegisterComponent<QuickModule>("Test.QuickModule");
        world->world().types().RegisterComponent<TestProvider>("Test.Provider");
        return world;
    }
    // Keeps the order of the list, so comparing the result checks order as well as membership.
    static std::vector<std::string> Names(const auto& list) {
        std::vector<std::string> names;
        for (auto* item : list) names.push_back(item->name());
        return names;
    }

    // Being a fixture member, the folder outlives the worlds that tests hold as locals and that
    // read from it.
    Testing::TempFolder folder;
};

// Auto on a Linux player gives Steam. Steam Provider and Editor Provider both list it, Phone
// Provider does not, and Disabled Provider lists it but is switched off. Of the modules, Clipboard
// alone is left, since Switched Off has a disabled component and Hidden sits on an inactive
// object.
TEST_F(ConfiguratorTest, StartsEnabledModulesAndKeepsProvidersValidForTheStore) {
    auto world = Start(Template("Auto"));
    std::vector<std::string> order;
    auto sub = Vorn::Configurator::onSetuped.Subscribe([&](const Vorn::Result<>& r) { order.push_back(r.IsSuccess ? "onSetuped" : "?"); });
    Vorn::Configurator::Init([&](const Vorn::Result<>& r) {
        EXPECT_TRUE(r.IsSuccess);
        ASSERT_NE(r.Data, nullptr);
        order.push_back("callback");
    });

    // Checked without stepping the world: with modules that finish at once, Init completes before
    // it returns, and it raises the event before it calls the callback.
    EXPECT_EQ(order, (std::vector<std::string>{"onSetuped", "callback"}));
    EXPECT_EQ(Vorn::Configurator::Store, Vorn::Store::Steam);
    EXPECT_EQ(Names(Vorn::Configurator::Modules), (std::vector<std::string>{"Clipboard"}));
    EXPECT_EQ(Names(Vorn::Configurator::Providers), (std::vector<std::string>{"Steam Provider", "Editor Provider"}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Clipboard.Init"}));
    EXPECT_TRUE(world->log().Contains("Clipboard - Init status: Initialized (None before)"));
    EXPECT_TRUE(world->log().Contains("Configurator - Initialization Complete: QA"));
    ASSERT_NE(Vorn::Configurator::Instance, nullptr);
    // The instance has to sit in the persistent scene rather than in an ordinary one.
    EXPECT_EQ(Vorn::Configurator::Instance->gameObject()->scene(), &world->world().persistentScene());
    // 27 is the last part of version 1.4.27 in AppInfo.json.
    EXPECT_EQ(Vorn::Configurator::Instance->appInfo->CurrentMinorVersion(), 27);
}

// Auto on this same platform throws, so passing here shows that an explicit store skips the
// platform lookup. Disabled Provider also lists Editor and must still be left out.
TEST_F(ConfiguratorTest, ExplicitStoreIsUsedUnchanged) {
    auto world = Start(Template("Editor"), Engine::RuntimePlatform::LinuxEditor);
    Vorn::Configurator::Init();
    EXPECT_EQ(Vorn::Configurator::Store, Vorn::Store::Editor);
    EXPECT_EQ(Names(Vorn::Configurator::Providers), (std::vector<std::string>{"Editor Provider"}));
}

TEST_F(ConfiguratorTest, AutoStoreFollowsTheRunningPlatform) {
    const std::pair<Engine::RuntimePlatform, Vorn::Store> cases[] = {
        {Engine::RuntimePlatform::WindowsPlayer, Vorn::Store::Steam},  {Engine::RuntimePlatform::OSXPlayer, Vorn::Store::Steam},
        {Engine::RuntimePlatform::IPhonePlayer, Vorn::Store::AppStore}, {Engine::RuntimePlatform::Android, Vorn::Store::GooglePlay},
        {Engine::RuntimePlatform::WebGLPlayer, Vorn::Store::OwnWebsite},
    };
    for (auto [platform, store] : cases) {
        // Each pass rewrites the template and gets its own world, which ends with the pass. Init
        // therefore has to work out the store afresh instead of keeping the one from the previous
        // platform.
        auto world = Start(Template("Auto"), platform);
        Vorn::Configurator::Init();
        EXPECT_EQ(Vorn::Configurator::Store, store);
    }
}

// The Linux editor has no store under Auto. The exception must leave Init before any module starts
// and before the callback runs, which the flag and the empty event list confirm.
TEST_F(ConfiguratorTest, AutoStoreOnAnUnknownPlatformEndsInitBeforeAnythingStarts) {
    auto world = Start(Template("Auto"), Engine::RuntimePlatform::LinuxEditor);
    bool called = false;
    try {
        Vorn::Configurator::Init([&](const Vorn::Result<>&) { called = true; });
        // Reached only when Init does not throw; without it the test would pass silently.
        ADD_FAILURE() << "Init went through";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Auto Store - Unknown platform");
    }
    EXPECT_FALSE(called);
    EXPECT_TRUE(g_events.empty());
}

// Clear looks at the component's enabled flag, not at whether its object is active. Hidden is
// therefore cleared although Init never started it, while Switched Off is listed again but gets no
// call.
TEST_F(ConfiguratorTest, ClearRefillsWithEveryModuleAndClearsOnlyEnabledOnes) {
    auto world = Start(Template("Auto"));
    Vorn::Configurator::Init();
    Vorn::Configurator::Instance->Clear();
    EXPECT_EQ(Names(Vorn::Configurator::Modules), (std::vector<std::string>{"Clipboard", "Switched Off", "Hidden"}));
    EXPECT_EQ(g_events, (std::vector<std::string>{"Clipboard.Init", "Clipboard.Clear", "Hidden.Clear"}));
}

TEST_F(ConfiguratorTest, DestroyingTheConfiguratorClearsInstance) {
    auto world = Start(Template("Auto"));
    Vorn::Configurator::Init();
    Engine::GameObject::Destroy(Vorn::Configurator::Instance->gameObject());
    // The static state is read after a step, so the test does not depend on Destroy taking effect
    // at once.
    world->Step();
    EXPECT_EQ(Vorn::Configurator::Instance, nullptr);
    EXPECT_TRUE(Vorn::Configurator::Modules.empty());
}

TEST_F(ConfiguratorTest, MissingOrBrokenTemplateIsAClearError) {
    {
        // Stem is not a store name. The error has to name both the file and the bad value so that
        // the template can be corrected from the message alone. The enclosing block ends this
        // world before the second one is built.
        auto world = Start(R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Stem" } } ] })");
        try {
            Vorn::Configurator::Init();
            ADD_FAILURE();
        } catch (const Engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find("Configurator.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("Stem"), std::string::npos) << e.what();
        }
        // A failed load must not leave a half-built configurator behind as the instance.
        EXPECT_EQ(Vorn::Configurator::Instance, nullptr);
    }
    // Removes the file written by Start, so the next world has no template to load at all.
    std::filesystem::remove(folder.path() / "Configurator.json");
    Testing::TestWorld world({.resources = folder.str()});
    EXPECT_THROW(Vorn::Configurator::Init(), std::runtime_error);
}

// The expected text fixes the order of the file: LOG_DEBUG, the log tags in template order without
// repeats, the render pipeline and UI text defines, then the providers and last the modules. With
// Debug on, each tag is followed by its _DEBUG twin, so LOG_ADS gives LOG_ADS and LOG_ADS_DEBUG.
// PHONE_SDK is missing because the store is Steam, and MOD_OFF because its component is disabled.
TEST_F(ConfiguratorTest, SetupDefinesWritesTheResponseFile) {
    struct Case {
        std::string extra;
        std::string expected;
    };
    const Case cases[] = {
        {"", "-langversion:latest\n\n-define:LOG_INIT\n-define:LOG_ADS\n-define:STEAM_SDK\n-define:MOD_A\n"},
        {R"(, "Debug": true, "RenderPipeline": "Universal", "EngineUiText": true)",
         "-langversion:latest\n\n-define:LOG_DEBUG\n-define:LOG_INIT\n-define:LOG_INIT_DEBUG\n-define:LOG_ADS\n-define:LOG_ADS_DEBUG\n"
         "-define:URP\n-define:ENGINE_UI_TEXT\n-define:STEAM_SDK\n-define:MOD_A\n"},
    };
    Testing::TempFolder project;
    auto previous = std::filesystem::current_path();
    // SetupDefines writes to the relative path Assets/csc.rsp, so the working directory decides
    // where the file lands. Pointing it at a temporary folder keeps the real project file
    // untouched.
    std::filesystem::current_path(project.path());
    for (auto& c : cases) {
        auto world = Start(Template("Auto", c.extra));
        Vorn::Configurator::Setup()->SetupDefines();
        // The whole file is compared and both cases write to the same path, so the second case
        // also shows that old content is replaced rather than appended to.
        EXPECT_EQ(project.Read("Assets/csc.rsp"), c.expected);
        EXPECT_TRUE(world->log().Contains("Data saved to Assets/csc.rsp"));
    }
    // The working directory belongs to the whole process. It is put back before the temporary
    // project folder goes away, because later tests may use relative paths.
    std::filesystem::current_path(previous);
}

TEST_F(ConfiguratorTest, DeleteSavedValuesEmptiesTheStore) {
    auto world = Start(Template("Auto"));
    world->world().prefs().SetString("player", "{}");
    world->world().prefs().SetInt("EndingDawn", 1);
    // Called without a prior Init: it needs a current world, not a running configurator. The two
    // keys hold a string and an int, so both kinds of value have to go.
    Vorn::Configurator::DeleteSavedValues();
    EXPECT_FALSE(world->world().prefs().HasKey("player"));
    EXPECT_FALSE(world->world().prefs().HasKey("EndingDawn"));
    EXPECT_TRUE(world->log().Contains("SavedValues.DeleteAll"));
}

// ---- environments

class EnvironmentsTest : public ::testing::Test {
protected:
    // Starts empty, so each test decides which of the two environment assets exists.
    Testing::TempFolder folder;
};

TEST_F(EnvironmentsTest, FallsBackToDefaultEnvironmentsAndCachesIt) {
    folder.Write("DefaultEnvironments.json", R"({ "CurrentName": "Dev", "Dev": { "ApiUrl": "https://dev.example" } })");
    Testing::TestWorld world({.resources = folder.str()});
    auto* first = Vorn::Environments::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "DefaultEnvironments");
    EXPECT_EQ(Vorn::Environments::Current().ApiUrl, "https://dev.example");
    // Environments.json would be preferred over the default asset if the lookup ran again. The
    // same pointer and a false production() show that the first result is kept within one world.
    folder.Write("Environments.json", R"({ "CurrentName": "Prod" })");
    EXPECT_EQ(Vorn::Environments::Instance(), first);
    EXPECT_FALSE(Vorn::Configurator::production());
}

// The third case separates two questions: TestProd turns production on, yet the current record is
// still QA. The empty object shows that a missing CurrentName is not production and that Current
// still returns a record, with an empty ApiUrl.
TEST_F(EnvironmentsTest, ProductionFollowsTheCurrentNameOrTestProd) {
    struct Case {
        const char* json;
        bool production;
        const char* currentApi;
    };
    const Case cases[] = {
        {R"({ "CurrentName": "QA", "QA": { "ApiUrl": "qa" } })", false, "qa"},
        {R"({ "CurrentName": "Prod", "Prod": { "ApiUrl": "prod" } })", true, "prod"},
        {R"({ "CurrentName": "QA", "TestProd": true, "QA": { "ApiUrl": "qa" } })", true, "qa"},
        {R"({ })", false, ""},
    };
    for (auto& c : cases) {
        folder.Write("Environments.json", c.json);
        // A new world for each case, since the asset found first is cached and would otherwise
        // answer for the later cases too.
        Testing::TestWorld world({.resources = folder.str()});
        EXPECT_EQ(Vorn::Configurator::production(), c.production) << c.json;
        EXPECT_EQ(Vorn::Environments::Current().ApiUrl, c.currentApi) << c.json;
    }
}

TEST_F(EnvironmentsTest, GetReturnsTheNamedRecordAndRejectsOtherValues) {
    folder.Write("Environments.json", R"({ "CurrentName": "QA", "Dev": { "ApiUrl": "dev", "WsUrl": "ws-dev" } })");
    Testing::TestWorld world({.resources = folder.str()});
    // Dev is fetched by name while CurrentName is QA, so Get does not depend on the current
    // choice.
    EXPECT_EQ(Vorn::Environments::Get(Vorn::Environment::Name::Dev).WsUrl, "ws-dev");
    try {
        // The cast makes a value that names no environment; it has to be rejected with the
        // parameter's name rather than mapped to some record.
        Vorn::Environments::Get(static_cast<Vorn::Environment::Name>(9));
        ADD_FAILURE();
    } catch (const Engine::ArgumentOutOfRangeError& e) {
        EXPECT_EQ(e.paramName, "env");
        EXPECT_NE(std::string(e.what()).find("Unsupported environment"), std::string::npos);
    }
}

// Instance reports a missing asset as null, while production() throws because it needs a record to
// answer.
TEST_F(EnvironmentsTest, WithNeitherAssetReadersFail) {
    Testing::TestWorld world({.resources = folder.str()});
    EXPECT_EQ(Vorn::Environments::Instance(), nullptr);
    EXPECT_THROW(Vorn::Configurator::production(), Engine::InvalidOperationError);
    // A failed lookup is not cached: once the file exists, the same world finds it. This differs
    // from a successful lookup, which is kept.
    folder.Write("Environments.json", R"({ "CurrentName": "Prod" })");
    EXPECT_TRUE(Vorn::Configurator::production());
}

}  // namespace

namespace {

TEST(ShippedConfiguratorTest, StartsFromTheResourcesFolder) {
    // Default options, with no temporary folder, so the template and app info come from the
    // project's own resources.
    Testing::TestWorld world;
    Vorn::Configurator::Init();
    ASSERT_NE(Vorn::Configurator::Instance, nullptr);
    ASSERT_NE(Vorn::Configurator::Instance->appInfo, nullptr);
    EXPECT_EQ(Vorn::Configurator::Instance->appInfo->title, "Kelvo");
    EXPECT_EQ(Vorn::Configurator::Store, Vorn::Store::Steam);
    EXPECT_FALSE(Vorn::Configurator::production());
    // Managers that only choose providers keep their own status; none of them fails.
    for (auto* module : Vorn::Configurator::Modules) EXPECT_FALSE(module->IsInitFailed()) << module->name();
    EXPECT_TRUE(world.log().Contains("Configurator - Initialization Complete: QA"));
    // Checks the whole error log, so a failure in any part that logs during start-up shows up
    // here, not just one in the configurator.
    EXPECT_TRUE(world.log().Lines(Engine::LogLevel::Error).empty());
}

TEST(ShippedConfiguratorTest, AppliesItsStyleOnDemandAndFindsIconsInItsAtlases) {
    Testing::TestWorld world;
    Vorn::Configurator::Init();
    auto& configurator = *Vorn::Configurator::Instance;
    ASSERT_NE(configurator.Style, nullptr);
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::Text>();
    // A colour set by hand after the label was created; UpdateStyle has to replace it with the
    // style's normal text colour.
    label->color = {0, 0, 0, 1};
    configurator.UpdateStyle();
    EXPECT_EQ(label->color, configurator.Style->Text.normalColor);

    EXPECT_EQ(configurator.GetIconWhite("gear"), "Sprites/gear.png");
    // An unknown icon gives an empty path instead of an error. The white and colour sets are
    // looked up separately, so gear is found in the first and not in the second.
    EXPECT_EQ(configurator.GetIconWhite("nothing"), "");
    EXPECT_EQ(configurator.GetIconColor("gear"), "");
}

}  // namespace
