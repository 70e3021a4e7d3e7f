/*
 * Checks what the Facebook, Adjust and engine providers send when the manager passes them the same
 * call. SetUp starts the real providers on a simulated analytics sink, lets them settle and then
 * wipes the sink and the log, so a test sees only its own traffic. Tests call the manager's static
 * methods and read the result per service through Events and Last. A Google Analytics component
 * sits in the same hierarchy but is not among the manager's providers, and is tested for the page
 * code it generates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "framework/analytics/adjust.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/analytics/engine_analytics.h"
#include "framework/analytics/google_analytics.h"
#include "framework/core/configurator.h"
#include "platform/sim/sim_analytics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Analytics::Manager;
using Vorn::Analytics::PurchaseData;

// The three providers on Steam under the manager, Adjust knowing only "GetLife".
class AnalyticsProvidersTest : public ::testing::Test {
protected:
    // The order of the children matters, because the consent test picks a provider by its index.
    // The one token maps GetLife to tok001.
    void SetUp() override {
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json", R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
          "children": [ { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ], "children": [
            { "name": "Facebook", "components": [ { "type": "Vorn.Facebook", "fields": { "_stores": ["Steam"], "_appTestId": "fb-test", "_appProdId": "fb-prod" } } ] },
            { "name": "Adjust", "components": [ { "type": "Vorn.Analytics.Adjust.Adjust", "fields": { "_stores": ["Steam"], "_appToken": "app-token",
              "_eventTokens": [ { "key": "GetLife", "value": "tok001" } ] } } ] },
            { "name": "EngineAnalytics", "components": [ { "type": "Vorn.Analytics.EngineAnalytics", "fields": { "_stores": ["Steam"] } } ] },
            { "name": "GoogleAnalytics", "components": [ { "type": "Vorn.Analytics.GoogleAnalytics", "fields": { "_stores": ["Steam"], "debugId": "UA-debug", "releaseId": "UA-release" } } ] }
          ] } ] })");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        Vorn::Configurator::Init();
        // Gives the initialisations time to finish. The manager drops calls made before that.
        world->Step(3);
        // Starting up may itself send calls, such as the stored consent choice, and these would
        // upset the exact lists below.
        sink().calls.clear();
        world->log().Clear();
    }

    // Casting to a reference throws when the world holds another analytics object, so a wrong
    // setup fails here.
    Engine::SimAnalytics& sink() { return dynamic_cast<Engine::SimAnalytics&>(world->world().analytics()); }
    // Names of the calls one service received, oldest first. An empty list means that the provider
    // sent nothing.
    std::vector<std::string> Events(const std::string& service) {
        std::vector<std::string> events;
        for (const auto& call : sink().Of(service)) events.push_back(call.event);
        return events;
    }
    // Returns a reference to the member last, which the next call overwrites. A test has to finish
    // with one service's result before asking for another, as the old reference would then show
    // the new call.
    const Engine::SimAnalytics::Call& Last(const std::string& service) {
        static const Engine::SimAnalytics::Call none;
        auto calls = sink().Of(service);
        // With no call recorded the result is an empty one, with neither event nor parameters.
        last = calls.empty() ? none : calls.back();
        return last;
    }

    // An ad impression as a purchase record. The network name is optional, because its presence
    // decides whether Adjust and the engine service report the record at all.
    static PurchaseData AdRevenue(const std::string& provider, bool withNetwork = true) {
        PurchaseData data;
        data.id = "imp-1";
        data.revenue = Engine::Decimal::Parse("0.015");
        data.currency = &Vorn::Currency::USD;
        data.item.id = "rewarded";
        data.item.name = "REWARDED";
        data.item.category = "Advertisement";
        data.item.parameters.Set("provider", provider);
        data.item.parameters.Set("placement", "menu");
        if (withNetwork) data.item.parameters.Set("networkName", "House");
        return data;
    }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    // Holds the copy that Last hands out, since the list it is taken from is gone when the method
    // returns.
    Engine::SimAnalytics::Call last;
};

TEST_F(AnalyticsProvidersTest, ManagerTakesTheThreeAnalyticsProviders) {
    // Four components are configured, but Google Analytics is not counted.
    ASSERT_EQ(Manager::providers().size(), 3u);
}

struct EventCase {
    const char* what;
    std::function<void()> call;
    // Expected event names per service, where an empty list means that the service must stay
    // silent.
    std::vector<std::string> facebook, adjust, engine;
};

// Facebook and the engine service join the parts with " - ", while Adjust sends a token and skips
// names it has none for. A login goes to the engine service alone.
TEST_F(AnalyticsProvidersTest, EachProviderNamesTheCallsInItsOwnWay) {
    Engine::ValueMap lives;
    lives.Set("lives", 2);
    // One character over Facebook's limit: that service gets the first 40, the engine service all
    // 41.
    std::string long41(41, 'a');
    const std::vector<EventCase> cases{
        {"plain event", [] { Manager::Event("EndingRevealed"); }, {"EndingRevealed"}, {}, {"EndingRevealed"}},
        {"token event", [&] { Manager::Event("GetLife", lives); }, {"GetLife"}, {"tok001"}, {"GetLife"}},
        {"two parts", [] { Manager::Event("Menu", "Play"); }, {"Menu - Play"}, {}, {"Menu - Play"}},
        {"three parts", [] { Manager::Event("Menu", "Play", "Twice"); }, {"Menu - Play - Twice"}, {}, {"Menu - Play - Twice"}},
        {"view", [] { Manager::View("Menu"); }, {"View"}, {}, {"Screen"}},
        {"login", [] { Manager::Login("Steam", "user-7"); }, {}, {}, {"UserSignIn"}},
        {"40 characters pass", [] { Manager::Event(std::string(40, 'b')); }, {std::string(40, 'b')}, {}, {std::string(40, 'b')}},
        {"41 characters are cut", [&] { Manager::Event(long41); }, {std::string(40, 'a')}, {}, {long41}},
    };
    for (const auto& c : cases) {
        // Without this an event of an earlier row would be counted again.
        sink().calls.clear();
        c.call();
        EXPECT_EQ(Events("facebook"), c.facebook) << c.what;
        EXPECT_EQ(Events("adjust"), c.adjust) << c.what;
        EXPECT_EQ(Events("engine"), c.engine) << c.what;
    }
}

TEST_F(AnalyticsProvidersTest, ParametersKeepTheirTypesExceptForAdjust) {
    Engine::ValueMap parameters;
    parameters.Set("lives", 2);
    // A null value, which the three services treat differently.
    parameters.Set("twist", Engine::Value());
    parameters.Set("type", "win");
    Manager::Event("GetLife", parameters);

    // Facebook gets the map unchanged, null included.
    EXPECT_EQ(Last("facebook").parameters, parameters);
    const auto& adjust = Last("adjust").parameters;
    ASSERT_NE(adjust.Find("lives"), nullptr);
    // Adjust takes text only, so the number 2 becomes "2" and the null an empty string.
    EXPECT_EQ(*adjust.Find("lives"), Engine::Value("2"));
    EXPECT_EQ(*adjust.Find("twist"), Engine::Value(""));
    const auto& engine = Last("engine").parameters;
    // The engine service keeps the number as a number.
    EXPECT_EQ(*engine.Find("lives"), Engine::Value(2));
    // Here the null is left out, and the log has one line about it.
    EXPECT_FALSE(engine.Contains("twist"));
    EXPECT_EQ(*engine.Find("type"), Engine::Value("win"));
    EXPECT_EQ(world->log().Matching("Fail to parse param: key twist").size(), 1u);
}

TEST_F(AnalyticsProvidersTest, OverlongNamesAreReportedAndViewsCarryTheScreenName) {
    Manager::Event(std::string(41, 'a'));
    // The report quotes the full name, though the event itself goes out cut to 40 characters.
    EXPECT_EQ(world->log().Matching("FacebookAnalytics - Invalid event name: '" + std::string(41, 'a') + "'").size(), 1u);

    Manager::View("Menu");
    EXPECT_TRUE(world->log().Contains("Facebook - fb_mobile_content_view: Menu")) << testing::PrintToString(world->log().Lines());
    // A view is sent under a fixed event name, so the screen travels as a parameter, under a
    // different key for each service.
    EXPECT_EQ(*Last("facebook").parameters.Find("name"), Engine::Value("Menu"));
    EXPECT_EQ(*Last("engine").parameters.Find("screenName"), Engine::Value("Menu"));
}

TEST_F(AnalyticsProvidersTest, AdRevenueReachesEveryProvider) {
    Manager::Revenue(AdRevenue("Max"));
    const auto& facebook = Last("facebook");
    EXPECT_EQ(facebook.event, "fb_mobile_purchase");
    // The amount is text here, where the other two services get it as a floating-point number.
    EXPECT_EQ(*facebook.parameters.Find("purchaseAmount"), Engine::Value("0.015"));
    EXPECT_EQ(*facebook.parameters.Find("currency"), Engine::Value("USD"));
    // The item's details sit one level deeper, in a map inside the parameters.
    EXPECT_EQ(*facebook.parameters.Find("parameters")->AsMap().Find("fb_description"), Engine::Value("REWARDED"));
    EXPECT_EQ(*facebook.parameters.Find("parameters")->AsMap().Find("transactionId"), Engine::Value("imp-1"));

    // From here on the facebook reference shows Adjust's call, so its checks have to stay above.
    const auto& adjust = Last("adjust");
    EXPECT_EQ(adjust.event, "ad_revenue");
    EXPECT_EQ(*adjust.parameters.Find("source"), Engine::Value(Vorn::Analytics::Adjust::Adjust::MediationSource));
    EXPECT_EQ(*adjust.parameters.Find("revenue"), Engine::Value(0.015));
    EXPECT_EQ(*adjust.parameters.Find("adRevenueNetwork"), Engine::Value("House"));
    // The unit comes from the item's id and the placement from its parameters.
    EXPECT_EQ(*adjust.parameters.Find("adRevenueUnit"), Engine::Value("rewarded"));
    EXPECT_EQ(*adjust.parameters.Find("adRevenuePlacement"), Engine::Value("menu"));

    // An ad goes out as adImpression, not as the transaction used for in-app purchases.
    const auto& engine = Last("engine");
    EXPECT_EQ(engine.event, "adImpression");
    EXPECT_EQ(*engine.parameters.Find("adEcpmUsd"), Engine::Value(0.015));
    EXPECT_EQ(*engine.parameters.Find("adPlacementType"), Engine::Value("REWARDED"));
    EXPECT_EQ(*engine.parameters.Find("adProvider"), Engine::Value(Vorn::Analytics::EngineAnalytics::MediationAdProvider));
}

// Without a network name the record is no ad impression to Adjust and the engine service, and both
// stay silent. Facebook does not need the name and reports the purchase as usual.
TEST_F(AnalyticsProvidersTest, AdRevenueWithoutNetworkIsOnlyAPurchase) {
    Manager::Revenue(AdRevenue("Max", false));
    EXPECT_EQ(Events("facebook"), std::vector<std::string>{"fb_mobile_purchase"});
    EXPECT_TRUE(Events("adjust").empty());
    EXPECT_TRUE(Events("engine").empty());
}

TEST_F(AnalyticsProvidersTest, UnknownAdProviderIsRefused) {
    // The network name is present, so the provider name does get looked up. The exception passes
    // through the manager to the caller.
    EXPECT_THROW(Manager::Revenue(AdRevenue("Other")), Engine::ArgumentOutOfRangeError);
}

// A purchase with no ad parameters. Adjust ignores it and the engine service turns it into a
// transaction.
TEST_F(AnalyticsProvidersTest, InAppPurchaseIsATransactionWithOneHundredPremium) {
    PurchaseData data;
    data.id = "order-9";
    data.revenue = Engine::Decimal::Parse("4.99");
    data.currency = &Vorn::Currency::USD;
    data.item.name = "Gems";
    data.item.category = "In-App Purchase";
    Manager::Revenue(data);

    EXPECT_TRUE(Events("adjust").empty());
    const auto& engine = Last("engine");
    // Stops the test on another event, because the lookups below would then find no such keys and
    // follow null pointers.
    ASSERT_EQ(engine.event, "transaction");
    EXPECT_EQ(*engine.parameters.Find("transactionId"), Engine::Value("order-9"));
    EXPECT_EQ(*engine.parameters.Find("realCurrencyType"), Engine::Value("USD"));
    // In the currency's smallest unit and as text: 4.99 dollars become 499 cents.
    EXPECT_EQ(*engine.parameters.Find("realCurrencyAmount"), Engine::Value("499"));
    const auto& received = engine.parameters.Find("virtualCurrenciesReceived")->AsList();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(*received[0].AsMap().Find("virtualCurrencyType"), Engine::Value("PREMIUM"));
    // The record carries no amount of game currency, so the 100 is set by the provider and does
    // not depend on the price.
    EXPECT_EQ(*received[0].AsMap().Find("virtualCurrencyAmount"), Engine::Value(std::int64_t{100}));
}

TEST_F(AnalyticsProvidersTest, ConsentFollowsTheDataCollectionChoice) {
    // Init applied the stored choice, on by default.
    auto* engine = dynamic_cast<Vorn::Analytics::EngineAnalytics*>(Manager::providers()[2]);
    // The index relies on the order of the children in SetUp: Facebook 0, Adjust 1, engine 2. The
    // cast gives null if that order changes.
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->consent().analyticsIntent, Vorn::Analytics::EngineAnalytics::Intent::Granted);

    Manager::SetDataCollection(false);
    EXPECT_TRUE(world->log().Contains("EngineAnalytics - AnalyticsIntent: Granted >> Denied"));
    // One call for the change, as the one from the start was wiped in SetUp.
    EXPECT_EQ(Events("engine"), std::vector<std::string>{"consent"});
    EXPECT_EQ(*Last("engine").parameters.Find("analyticsIntent"), Engine::Value("Denied"));
    // The choice covers analytics only and leaves the ads intent as it was.
    EXPECT_EQ(*Last("engine").parameters.Find("adsIntent"), Engine::Value("Unspecified"));
    // The other two services send nothing when the choice changes.
    EXPECT_TRUE(Events("facebook").empty());
    EXPECT_TRUE(Events("adjust").empty());
}

TEST_F(AnalyticsProvidersTest, WebPageHeadLoadsTheTrackerAndSendsTheLoadingView) {
    // Taken from the hierarchy directly, because the manager does not list it.
    auto* google = Vorn::Configurator::Instance->gameObject()->GetComponentInChildren<Vorn::Analytics::GoogleAnalytics>();
    ASSERT_NE(google, nullptr);
    auto head = google->SetupIndexHTML_Head();
    // The debug id is used in this setting, not the release one. The quoted line also has to match
    // to the letter, as the test searches the generated text.
    EXPECT_NE(head.find("ga('create', 'UA-debug', 'auto');"), std::string::npos) << head;
    EXPECT_NE(head.find("ga('require', 'ecommerce');"), std::string::npos);
    EXPECT_NE(head.find("ga('send', 'pageview', 'Loading');"), std::string::npos);
}

}  // namespace
