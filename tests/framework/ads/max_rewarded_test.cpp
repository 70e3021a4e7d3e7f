/*
 * Drives the rewarded ad provider inside a simulated world, from SDK start through load and show
 * to the revenue record. Start builds the configurator from JSON, initialises analytics before ads
 * and subscribes to the manager's status changes. A test then plays the SDK's part through sdk()
 * and steps the world so that the provider can react. Results are read from the returned task, the
 * recorded statuses, the SDK's call list and the log. The captured revenues are static and outlive
 * a world, so Start empties them along with the statuses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "framework/ads/manager.h"
#include "framework/ads/max_rewarded.h"
#include "framework/analytics/analytics_manager.h"
#include "framework/core/configurator.h"
#include "framework/net/currency.h"
#include "framework/ui/button.h"
#include "platform/sim/sim_ads_sdk.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Advertisement::Manager;
using Vorn::Advertisement::Status;
using Vorn::Advertisement::Max::MaxRewarded;
using InitStatus = Vorn::Initializable::InitStatus;

// Keeps every revenue record it is given.
class CapturingAnalytics : public Testing::RecordingAnalytics {
public:
    // Static because the world creates the component from its type name and the tests hold no
    // pointer to it.
    static inline std::vector<Vorn::Analytics::PurchaseData> revenues;
    // The base method is not called, so revenue taken here does not show up in the base recorder's
    // call list.
    bool Revenue(const Vorn::Analytics::PurchaseData& data) override {
        revenues.push_back(data);
        return true;
    }
};

// One rewarded unit for Start to write. The name becomes the game object's name, which Rewarded()
// later uses to find it under "Ads/", and the id is what the SDK calls carry.
struct Unit {
    std::string name;
    std::string id;
    // Pasted straight after the quoted _id, so text that is not empty has to begin with a comma.
    std::string fields = "";  // continues the field list
};

class MaxRewardedTest : public ::testing::Test {
protected:
    // The configurator with an analytics recorder and these rewarded units under the ads
    // manager; both managers initialised.
    bool Start(const std::vector<Unit>& units, bool sdkAnswers = true, bool sdkSucceeds = true) {
        // Tests that loop over cases call Start repeatedly. The old world goes before the list is
        // cleared, so a status published during its teardown would be dropped as well.
        world.reset();
        statuses.clear();
        std::string children;
        // Objects are joined with a comma only when one is already there: two units give "{...},
        // {...}", one unit gives no comma. Their order here is the order of the children under
        // Ads.
        for (auto& unit : units)
            children += std::string(children.empty() ? "" : ", ") + R"({ "name": ")" + unit.name +
                        R"(", "components": [ { "type": "Vorn.Advertisement.Max.MaxRewarded", "fields": { "_stores": ["Steam"], "_id": ")" +
                        unit.id + "\"" + unit.fields + " } } ] }";
        // The folder is the new world's resource folder, so both files are written before the
        // world is made.
        folder.Write("Environments.json", "{}");
        folder.Write("Configurator.json",
                     R"({ "name": "Configurator", "components": [ { "type": "Vorn.Configurator", "fields": { "_store": "Steam" } } ],
                          "children": [
                            { "name": "Analytics", "components": [ { "type": "Vorn.Analytics.Manager" } ],
                              "children": [ { "name": "Recorder", "components": [ { "type": "Test.CapturingAnalytics", "fields": { "_stores": ["Steam"] } } ] } ] },
                            { "name": "Ads", "components": [ { "type": "Vorn.Advertisement.Manager" } ], "children": [ )" +
                         children + "] } ] }");
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        // The hierarchy refers to this type by name, so it has to be registered before Setup
        // builds the objects.
        world->world().types().RegisterComponent<CapturingAnalytics>("Test.CapturingAnalytics");
        CapturingAnalytics::revenues.clear();
        // An empty optional stands for an SDK that stays silent, in which case sdkSucceeds has no
        // effect. It is set before the ads manager's Init, which is what starts the SDK.
        sdk().initAnswer = sdkAnswers ? std::optional<bool>(sdkSucceeds) : std::nullopt;
        auto* configurator = Vorn::Configurator::Setup();
        // Analytics comes first because its manager drops calls made before it is ready. Its
        // result is discarded, though Await still checks that it finished.
        static_cast<void>(Await(configurator->gameObject()->GetComponentInChildren<Vorn::Analytics::Manager>()->Init()));
        // Subscribed before the ads manager's Init, so a status published during initialisation
        // would land in the list too. Names are stored instead of enum values, which lets the
        // expected lists be plain strings.
        statusChanges = Manager::OnRewardedStatusChanged.Subscribe([this](Status s) { statuses.push_back(Engine::EnumToString(s)); });
        // Past the SDK's time limit when it does not answer.
        return Await(configurator->gameObject()->GetComponentInChildren<Manager>()->Init(), sdkAnswers ? 5 : 660);
    }

    // Belongs to the current world: a reference kept across another Start would dangle.
    Engine::SimAdsSdk& sdk() { return static_cast<Engine::SimAdsSdk&>(world->world().adsSdk()); }
    // Nothing is checked for null on the way, so the name has to be one of the units given to
    // Start.
    MaxRewarded& Rewarded(const std::string& name) {
        return *Vorn::Configurator::Instance->gameObject()->Find("Ads/" + name)->GetComponent<MaxRewarded>();
    }
    // Steps until the task is done, at most a few frames unless told.
    template <class T>
    T Await(Engine::Task<T> task, int frames = 5) {
        // The completion check comes before each step. With frames set to 0 nothing is stepped, so
        // the task must already be done, which is how tests show that a call was refused or
        // answered on the spot.
        for (int i = 0; i < frames && !task.IsCompleted(); ++i) world->Step();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
    // Tests compare the whole list, so an unexpected extra error fails them as well.
    std::vector<std::string> Errors() const { return world->log().Lines(Engine::LogLevel::Error); }

    // Declared before the world and therefore destroyed after it, so the folder is there for as
    // long as the world is.
    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    std::vector<std::string> statuses;
    Engine::Subscription statusChanges;
};

// The first unit starts the SDK and the second finds the start under way and skips its own. The
// manager's Init then answers false, yet both units are usable and both are selected.
TEST_F(MaxRewardedTest, TwoUnitsInitialisedTogetherStartTheSdkOnceAndAreBothSelected) {
    EXPECT_FALSE(Start({{"MaxRewarded Profitable", "high"}, {"MaxRewarded", "regular"}}));
    // One pair of calls for two units shows that the start is shared.
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"SetVerboseLogging true", "Initialize"}));
    EXPECT_TRUE(world->log().Contains("MaxRewarded - Init: Already initializing, so skipping"));
    EXPECT_TRUE(Rewarded("MaxRewarded").IsInitialized());
    EXPECT_TRUE(Rewarded("MaxRewarded Profitable").IsInitialized());
    // The two queries differ. IsInitialized is true for both units once the SDK is up, while
    // initStatus is a unit's own and stays None for the one that skipped.
    EXPECT_EQ(Rewarded("MaxRewarded Profitable").initStatus(), InitStatus::Initialized);
    EXPECT_EQ(Rewarded("MaxRewarded").initStatus(), InitStatus::None);
    EXPECT_TRUE(world->log().Contains("Ads - Rewarded provider: MaxRewarded (MaxRewarded)"));
    EXPECT_TRUE(world->log().Contains("Ads - Rewarded High eCPM provider: MaxRewarded Profitable (MaxRewarded)"));

    // Revenue of either unit reaches analytics once, through the first unit's handler.
    sdk().RevenuePaid("regular", Engine::SimAdsSdk::InfoOf("regular"));
    world->Step();
    ASSERT_EQ(CapturingAnalytics::revenues.size(), 1u);
    // The record names the unit that earned the money, even though the other unit's handler passed
    // it on.
    EXPECT_EQ(CapturingAnalytics::revenues[0].item.id, "regular");
    // A second line here would mean that both units had subscribed and the same revenue was
    // counted twice.
    EXPECT_EQ(world->log().Matching("OnRewardedAdRevenuePaidEvent").size(), 1u);
}

TEST_F(MaxRewardedTest, TheSdkGetsItsExtraParametersBeforeItStarts) {
    // With a single unit nothing is skipped, so Init answers true, unlike in the two-unit test.
    EXPECT_TRUE(Start({{"MaxRewarded", "regular", R"(, "_extraParameters": [ { "key": "house_fill", "value": "0.5" } ])"}}));
    // The whole list is compared, so the position counts: the parameter has to come before
    // Initialize.
    EXPECT_EQ(sdk().calls, (std::vector<std::string>{"SetExtraParameter house_fill 0.5", "SetVerboseLogging true", "Initialize"}));
}

TEST_F(MaxRewardedTest, AnSdkThatFailsOrNeverAnswersLeavesNoRewardedProvider) {
    struct Case {
        const char* title;
        bool answers;
    };
    // sdkSucceeds is false in both rows. The first row gets that answer from the SDK, the second
    // gets none and has to wait for the time limit.
    for (const Case& c : {Case{"initialisation without success", true}, Case{"no answer within 10 seconds", false}}) {
        SCOPED_TRACE(c.title);
        EXPECT_FALSE(Start({{"MaxRewarded", "regular"}}, c.answers, false));
        auto& rewarded = Rewarded("MaxRewarded");
        EXPECT_TRUE(rewarded.IsInitFailed());
        EXPECT_EQ(rewarded.initStatus(), InitStatus::Failed);
        // Asked through the manager, not the unit: with no provider selected it answers false
        // instead of waiting or throwing.
        EXPECT_FALSE(Await(Manager::RewardedLoad()));
        EXPECT_TRUE(world->log().Contains("Advertisement - RewardedLoad - Not initialized"));
    }
}

struct LoadCase {
    const char* title;
    std::optional<bool> fill;  // none: the SDK does not answer
    // Added to the usual five frames. The silent case steps up to 5 + 660 = 665 frames, which
    // takes the simulated clock past the ten seconds.
    int extraFrames;
    bool result;
    // The exact sequence, where lines below only have to appear somewhere in the log.
    std::vector<std::string> statuses;
    std::vector<std::string> lines;
};

TEST_F(MaxRewardedTest, LoadMovesTheStatusByTheSdksAnswer) {
    const std::vector<LoadCase> cases = {
        {"filled", true, 0, true, {"Loading", "Ready"}, {"MaxRewarded - Status: Ready (Loading before)"}},
        {"no fill", false, 0, false, {"Loading", "Failed"}, {"MaxRewarded - OnRewardedAdFailedEvent. ErrorInfo - code: 204, message: No fill"}},
        {"no answer within 10 seconds", std::nullopt, 660, false, {"Loading", "Failed"}, {"MaxRewarded - Load: No answer within 10 seconds"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // A new world for each case, so that no status, log line or fill setting carries over.
        Start({{"MaxRewarded", "regular"}});
        if (c.fill) sdk().SetFill("regular", *c.fill);
        EXPECT_EQ(Await(Rewarded("MaxRewarded").Load(), 5 + c.extraFrames), c.result);
        EXPECT_EQ(statuses, c.statuses);
        // IsLoaded has to agree with the answer of the load itself.
        EXPECT_EQ(Rewarded("MaxRewarded").IsLoaded(), c.result);
        for (auto& line : c.lines) EXPECT_TRUE(world->log().Contains(line)) << line;
    }
}

TEST_F(MaxRewardedTest, RefusedLoadsLeaveTheStatusAlone) {
    Start({{"MaxRewarded", "regular"}});
    auto& rewarded = Rewarded("MaxRewarded");
    // No fill is set, so this load stays open until FinishLoad below and the next call meets it
    // half way.
    auto first = rewarded.Load();
    // Zero frames: the refusal is immediate. It is logged as an error but publishes no status, and
    // the first load goes on undisturbed.
    EXPECT_FALSE(Await(rewarded.Load(), 0));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"MaxRewarded - Load: The ad is already loading"}));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading"}));

    sdk().FinishLoad("regular", true);
    EXPECT_TRUE(Await(first));
    // Loading while an ad is ready counts as success and answers at once, without a new request to
    // the SDK.
    EXPECT_TRUE(Await(rewarded.Load(), 0));
    EXPECT_TRUE(world->log().Contains("MaxRewarded - Load: The ad is already ready"));
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading", "Ready"}));
    EXPECT_EQ(sdk().calls.back(), "LoadRewardedAd regular");
    // Three calls to Load led to one request.
    EXPECT_EQ(std::count(sdk().calls.begin(), sdk().calls.end(), "LoadRewardedAd regular"), 1);

    // The SDK lost its ad: not loaded though the status says Ready.
    sdk().SetReady("regular", false);
    EXPECT_FALSE(rewarded.IsLoaded());
}

TEST_F(MaxRewardedTest, ALoadAfterATimeoutStartsAgainAndALateAnswerIsNotSeen) {
    Start({{"MaxRewarded", "regular"}});
    auto& rewarded = Rewarded("MaxRewarded");
    EXPECT_FALSE(Await(rewarded.Load(), 660));
    // The fill arrives after the load has given up. The status stays Failed, so a late ad does not
    // turn into Ready behind the caller's back.
    sdk().FinishLoad("regular", true);
    world->Step(2);
    EXPECT_EQ(rewarded.status(), Status::Failed);

    // From here the SDK answers by itself, so the retry needs no FinishLoad.
    sdk().SetFill("regular", true);
    EXPECT_TRUE(Await(rewarded.Load()));
    // No Ready between the first Failed and the second Loading, which is where the late answer
    // would have shown.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading", "Failed", "Loading", "Ready"}));
}

struct ShowCase {
    const char* title;
    std::vector<std::string> events;  // what the SDK raises after the show starts
    // What the task returned by Show ends with.
    Status outcome;
    std::vector<std::string> statuses;
};

// Closing the ad ends the show, and whether a reward came first decides between Finished and
// Failed. A display failure ends it without any closing event.
TEST_F(MaxRewardedTest, ShowEndsByTheSdksEvents) {
    const std::vector<ShowCase> cases = {
        {"closed before the reward", {"displayed", "hidden"}, Status::Failed, {"Showing", "Failed"}},
        {"reward, then closed", {"displayed", "clicked", "reward", "hidden"}, Status::Finished, {"Showing", "RewardReceived", "Finished"}},
        {"display failure", {"display failed"}, Status::Failed, {"Showing", "Failed"}},
        {"another unit's events are not this one's", {"other hidden", "reward", "hidden"}, Status::Finished,
         {"Showing", "RewardReceived", "Finished"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        Start({{"MaxRewarded", "regular"}});
        auto& rewarded = Rewarded("MaxRewarded");
        sdk().SetFill("regular", true);
        ASSERT_TRUE(Await(rewarded.Load()));
        // Drops Loading and Ready from the preparation, so the expected lists begin at Showing.
        statuses.clear();
        // The task is kept open while the loop raises the events that settle it.
        auto show = rewarded.Show();
        EXPECT_EQ(sdk().calls.back(), "ShowRewardedAd regular");
        // A name that matches no branch raises nothing and only costs a step, so the strings in
        // the table must match these exactly.
        for (auto& event : c.events) {
            if (event == "displayed") sdk().Displayed("regular");
            else if (event == "clicked") sdk().Clicked("regular");
            else if (event == "reward") sdk().ReceivedReward("regular");
            else if (event == "hidden") sdk().Hidden("regular");
            else if (event == "other hidden") sdk().Hidden("other");
            else if (event == "display failed") sdk().DisplayFailed("regular");
            // One step per event, so that each is handled before the next is raised.
            world->Step();
        }
        EXPECT_EQ(Await(show), c.outcome);
        // Being displayed or clicked publishes no status: the second case raises four events and
        // expects three statuses.
        EXPECT_EQ(statuses, c.statuses);
    }
}

TEST_F(MaxRewardedTest, ShowWithoutAReadyAdIsRefused) {
    Start({{"MaxRewarded", "regular"}});
    // Refused without a step, and the answer is Failed although no Failed status is published.
    EXPECT_EQ(Await(Rewarded("MaxRewarded").Show(), 0), Status::Failed);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"MaxRewarded - Show: Rewarded ad not ready"}));
    EXPECT_TRUE(statuses.empty());
    // The last SDK call is still the one from the start, so the show never reached the SDK.
    EXPECT_EQ(sdk().calls.back(), "Initialize");
}

TEST_F(MaxRewardedTest, RevenueReachesAnalyticsAsAPurchaseInUsDollars) {
    Start({{"MaxRewarded", "regular"}});
    auto info = Engine::SimAdsSdk::InfoOf("regular");
    info.revenue = 0.0125;
    info.placement = "menu";
    info.networkName = "Sim Network";
    info.creativeIdentifier = "creative-7";
    // Taken before the event, as the lower bound for the record's date.
    auto before = Engine::DateTime::UtcNow();
    sdk().RevenuePaid("regular", info);
    world->Step();

    ASSERT_EQ(CapturingAnalytics::revenues.size(), 1u);
    const auto& data = CapturingAnalytics::revenues[0];
    // The SDK gives a double, and the record must hold exactly the decimal 0.0125 without binary
    // rounding noise.
    EXPECT_EQ(data.revenue, Engine::Decimal::Parse("0.0125"));
    // Compares addresses: the record points at the shared currency object.
    EXPECT_EQ(data.currency, &Vorn::Currency::USD);
    EXPECT_GE(data.date, before);
    EXPECT_EQ(data.date.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(data.item.id, "regular");
    EXPECT_EQ(data.item.name, "REWARDED");
    EXPECT_EQ(data.item.category, "Advertisement");
    std::vector<std::pair<std::string, std::string>> parameters;
    for (auto& [key, value] : data.item.parameters) parameters.emplace_back(key, value.AsString());
    // Order counts in this comparison. The country code was not set above, so it comes from
    // InfoOf's defaults.
    EXPECT_EQ(parameters, (std::vector<std::pair<std::string, std::string>>{
                              {"provider", "Max"}, {"countryCode", "US"}, {"placement", "menu"}, {"networkName", "Sim Network"},
                              {"creativeIdentifier", "creative-7"}}));
    // An ad has no order or parties to name, so these fields stay empty.
    for (auto* empty : {&data.id, &data.buyer, &data.beneficiary, &data.seller, &data.referrer}) EXPECT_EQ(*empty, "");
    EXPECT_EQ(data.income, Engine::Decimal());
}

// A window with the two buttons, as the game scene places it.
constexpr const char* kTestWindow = R"({ "name": "Window", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Canvas" },
    { "type": "Engine.GraphicRaycaster" },
    { "type": "Vorn.Advertisement.Max.MaxTestWindow", "fields": { "_rewardedButton": "Rewarded", "_debuggerButton": "Debugger" } } ],
  "children": [
    { "name": "Rewarded", "components": [ { "type": "Engine.RectTransform", "fields": { "anchoredPosition": { "x": -200, "y": 0 } } },
        { "type": "Engine.Image" }, { "type": "Vorn.UI.Button", "fields": { "buttonText": { "mainText": "Rewarded/Text" } } } ],
      "children": [ { "name": "Text", "components": [ { "type": "Engine.RectTransform" }, { "type": "Engine.Text" } ] } ] },
    { "name": "Debugger", "components": [ { "type": "Engine.RectTransform", "fields": { "anchoredPosition": { "x": 200, "y": 0 } } },
        { "type": "Engine.Image" }, { "type": "Vorn.UI.Button" } ] } ] })";

TEST_F(MaxRewardedTest, TheTestWindowsButtonFollowsEveryStatus) {
    // Start rewrites only its own two files, so the window can be stored before it.
    folder.Write("TestWindow.json", kTestWindow);
    Start({{"MaxRewarded", "regular"}});
    auto* window = Engine::GameObject::Instantiate(*world->world().assets().LoadHierarchy("TestWindow"));
    window->SetActive(true);
    auto* button = window->Find("Rewarded")->GetComponent<Vorn::UI::Button>();
    // Joins the text and the clickable state, so that one comparison checks both.
    auto label = [&] { return button->buttonText.mainText->text + (button->IsInteractable() ? "" : " (off)"); };
    // The click goes through the event system, so it fails when the button cannot be hit. Two
    // steps follow to let the window react.
    auto click = [&](const char* path) {
        EXPECT_TRUE(Engine::EventSystem::Click(std::string("Window/") + path));
        world->Step(2);
    };
    EXPECT_EQ(label(), "Rewarded: Load");

    click("Rewarded");
    EXPECT_EQ(label(), "Rewarded: Loading (off)");
    sdk().FinishLoad("regular", true);
    world->Step(2);
    EXPECT_EQ(label(), "Rewarded: Show");

    click("Rewarded");
    EXPECT_EQ(label(), "Rewarded: Showing (off)");
    sdk().ReceivedReward("regular");
    world->Step();
    EXPECT_EQ(label(), "Rewarded: RewardReceived (off)");
    sdk().Hidden("regular");
    world->Step(2);
    // The next ad is asked for at once.
    EXPECT_EQ(label(), "Rewarded: Loading (off)");
    // The last Loading was requested by the window after Finished, not by a click. No fill is set,
    // so it stays open and the label rests on Loading.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Loading", "Ready", "Showing", "RewardReceived", "Finished", "Loading"}));

    // The debugger button works even while an ad is loading.
    click("Debugger");
    EXPECT_EQ(sdk().calls.back(), "ShowMediationDebugger");
}

}  // namespace
