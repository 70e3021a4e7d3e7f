/*
 * Runs the house ad SDK in a simulated world and checks the order of its callbacks, the overlay's
 * buttons and how settings change the outcome. Make builds a world around the SDK and turns each
 * callback into a line of text in events, so a test compares whole sequences at once. An ad goes
 * through initialise, load, show and close, and each stage needs world time before its result can
 * be seen. A show uses up the loaded ad, so another needs a new load.
 */
#include "engine/backends.h"
#include "platform/desktop/house_ads/house_ads_sdk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "platform/desktop/house_ads/house_ad_overlay.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Engine::HouseAdsSdk;

class HouseAdsSdkTest : public ::testing::Test {
protected:
    // A world whose ads SDK is the house ad with these settings; its 4-second clip is known to
    // the simulated video players.
    void Make(HouseAdsSdk::Settings settings = Defaults(), HouseAdsSdk::Overrides overrides = {}) {
        // The file is empty, because the simulated players take the clip's properties from the
        // entry set below.
        folder.Write("Ads/house_ad.mp4", "");
        // The old world goes before the next is built, so the two never exist side by side when a
        // test calls Make more than once.
        world.reset();
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{
            .resources = folder.str(),
            .customize = [&](Engine::Backends& b) { b.adsSdk = std::make_unique<HouseAdsSdk>(settings, overrides); }});
        // 120 frames at 30 per second give the 4 seconds; the picture is 640x360 and there is no
        // sound.
        world->videos().Set("Ads/house_ad.mp4", {120, 30, 4, 640, 360, false});
        events.clear();
        subscriptions.clear();
        auto& s = sdk();
        subscriptions.push_back(s.onSdkInitialized.Subscribe([this](const Engine::AdsSdkConfiguration& c) {
            events.push_back(std::string("initialized ") + (c.isSuccessfullyInitialized ? "true " : "false ") + c.countryCode);
        }));
        subscriptions.push_back(s.onRewardedAdLoaded.Subscribe([this](const std::string& u, const Engine::AdInfo&) { events.push_back("loaded " + u); }));
        subscriptions.push_back(s.onRewardedAdLoadFailed.Subscribe([this](const std::string& u, const Engine::AdErrorInfo& e) {
            events.push_back("load failed " + u + " " + std::to_string(e.code));
        }));
        subscriptions.push_back(s.onRewardedAdDisplayed.Subscribe([this](const std::string& u, const Engine::AdInfo&) { events.push_back("displayed " + u); }));
        subscriptions.push_back(s.onRewardedAdDisplayFailed.Subscribe([this](const std::string& u, const Engine::AdErrorInfo& e, const Engine::AdInfo&) {
            events.push_back("display failed " + u + " " + std::to_string(e.code));
        }));
        subscriptions.push_back(s.onRewardedAdReceivedReward.Subscribe([this](const std::string& u, const Engine::AdReward&, const Engine::AdInfo&) {
            events.push_back("reward " + u);
        }));
        subscriptions.push_back(s.onRewardedAdHidden.Subscribe([this](const std::string& u, const Engine::AdInfo&) { events.push_back("hidden " + u); }));
        subscriptions.push_back(s.onRewardedAdRevenuePaid.Subscribe([this](const std::string& u, const Engine::AdInfo& info) {
            // to_string writes six decimals, so 0.012000 is cut to 0.012.
            events.push_back("revenue " + u + " " + std::to_string(info.revenue).substr(0, 5));
        }));
    }
    // The waits in the tests follow from these values: 0.6 s outlasts the load delay of 0.5 s, and
    // 1.1 s gets past the point at 1 s where skipping is allowed.
    static HouseAdsSdk::Settings Defaults() {
        HouseAdsSdk::Settings settings;
        settings.loadDelay = 0.5;
        settings.skipAfter = 1;
        return settings;
    }
    // The cast is valid because Make installed this very type as the world's ads SDK.
    HouseAdsSdk& sdk() { return static_cast<HouseAdsSdk&>(world->world().adsSdk()); }
    // Initialised, with an ad loaded for "unit".
    void Loaded() {
        sdk().Initialize();
        world->Step(2);
        sdk().LoadRewardedAd("unit");
        world->StepSeconds(0.6);
        ASSERT_TRUE(sdk().IsRewardedAdReady("unit"));
        // Start-up and load lines are dropped, so a test's expected list begins with the show.
        events.clear();
    }
    // Leaves the ad by its skip button before the 4-second clip is over, so no reward is added to
    // events.
    void ShowAndClose() {
        sdk().ShowRewardedAd("unit");
        world->StepSeconds(1.1);
        EXPECT_TRUE(Engine::EventSystem::Click(Engine::HouseAdOverlay::SkipPath));
        world->Step(2);
    }
    // Null when no ad is on show; the overlay lives in the persistent scene.
    Engine::GameObject* Overlay() { return world->world().persistentScene().Find(Engine::HouseAdOverlay::ObjectName); }
    // False both for a button that doesn't exist and for one that is hidden, itself or through a
    // parent.
    bool Shown(const char* path) {
        auto* button = world->world().persistentScene().Find(path);
        return button && button->activeInHierarchy();
    }

    Testing::TempFolder folder;
    std::unique_ptr<Testing::TestWorld> world;
    std::vector<std::string> events;
    std::vector<Engine::Subscription> subscriptions;
};

TEST_F(HouseAdsSdkTest, TheRewardComesOnlyAfterTheClipsEndAndTheAdWaitsToBeClosed) {
    Make();
    Loaded();
    sdk().ShowRewardedAd("unit");
    world->Step(2);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(sdk().showing(), "unit");
    // The ad has just begun and skipping opens after 1 s.
    EXPECT_FALSE(Shown(Engine::HouseAdOverlay::SkipPath));
    world->StepSeconds(2);
    EXPECT_TRUE(Shown(Engine::HouseAdOverlay::SkipPath));
    EXPECT_FALSE(Shown(Engine::HouseAdOverlay::ClosePath));
    // Revenue is reported with the display and doesn't wait for the reward.
    EXPECT_EQ(events, (std::vector<std::string>{"displayed unit", "revenue unit 0.012"}));

    // About 4.5 s have now passed, more than the clip's 4 s. The reward is given, and close takes
    // the place of skip.
    world->StepSeconds(2.5);
    EXPECT_EQ(events.back(), "reward unit");
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_FALSE(Shown(Engine::HouseAdOverlay::SkipPath));
    EXPECT_TRUE(Engine::EventSystem::Click(Engine::HouseAdOverlay::ClosePath));
    world->Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed unit", "revenue unit 0.012", "reward unit", "hidden unit"}));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(sdk().showing(), "");
    // The shown ad is used up.
    EXPECT_FALSE(sdk().IsRewardedAdReady("unit"));
}

TEST_F(HouseAdsSdkTest, ClosingBeforeTheEndGivesNoReward) {
    Make();
    Loaded();
    sdk().ShowRewardedAd("unit");
    world->StepSeconds(2);
    EXPECT_FALSE(Shown(Engine::HouseAdOverlay::ClosePath));
    EXPECT_TRUE(Engine::EventSystem::Click(Engine::HouseAdOverlay::SkipPath));
    // Four more seconds would have covered the rest of the clip, so a reward that was merely
    // delayed would show up here.
    world->StepSeconds(4);
    EXPECT_EQ(events, (std::vector<std::string>{"displayed unit", "revenue unit 0.012", "hidden unit"}));
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(HouseAdsSdkTest, FillAndFailureSettingsLeadDownTheirPaths) {
    struct Case {
        const char* title;
        double fill;
        HouseAdsSdk::Failure fail;
        int loads;
        bool show;
        std::vector<std::string> events;
    };
    using F = HouseAdsSdk::Failure;
    // The expected events leave out the displayed, revenue and hidden lines, which the filter
    // below removes. With a fill of 0.5 the loads alternate: the first is filled, the second
    // fails, the third is filled.
    const std::vector<Case> cases = {
        {"every load filled", 1, F::None, 2, false, {"initialized true US", "loaded unit", "loaded unit"}},
        {"no fill", 0, F::None, 1, false, {"initialized true US", "load failed unit 204"}},
        {"half filled, from the first load on", 0.5, F::None, 3, false,
         {"initialized true US", "loaded unit", "load failed unit 204", "loaded unit"}},
        {"failed initialisation", 1, F::Init, 1, false, {"initialized false ", "load failed unit -5"}},
        {"failed load", 1, F::Load, 1, false, {"initialized true US", "load failed unit -1"}},
        {"failed display", 1, F::Show, 1, true, {"initialized true US", "loaded unit", "display failed unit -1"}},
    };
    // Each case gets a fresh world, so the fill pattern starts again from its first load.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        auto settings = Defaults();
        settings.fill = c.fill;
        settings.fail = c.fail;
        Make(settings);
        sdk().Initialize();
        world->Step(2);
        for (int i = 0; i < c.loads; ++i) {
            sdk().LoadRewardedAd("unit");
            world->StepSeconds(0.6);
            // A filled ad is used up by a show; otherwise the next load would find it ready.
            if (sdk().IsRewardedAdReady("unit") && i + 1 < c.loads) ShowAndClose();
        }
        if (c.show) sdk().ShowRewardedAd("unit");
        world->Step(2);
        // Keeps the lines that don't start with one of the three prefixes. "display failed"
        // passes, since it doesn't begin with "displayed".
        std::vector<std::string> loads;
        for (auto& e : events)
            if (e.rfind("displayed", 0) != 0 && e.rfind("revenue", 0) != 0 && e.rfind("hidden", 0) != 0) loads.push_back(e);
        EXPECT_EQ(loads, c.events);
        // A show that failed must not leave an overlay behind either.
        EXPECT_EQ(Overlay(), nullptr);
    }
}

TEST_F(HouseAdsSdkTest, ExtraParametersSetTheBackendUnlessTheCommandLineDid) {
    Make();
    // Values arrive as text and are converted to the type of their setting.
    sdk().SetExtraParameter("house_fill", "0");
    sdk().SetExtraParameter("house_load_delay", "2");
    sdk().SetExtraParameter("house_fail", "show");
    EXPECT_EQ(sdk().settings().fill, 0);
    EXPECT_EQ(sdk().settings().loadDelay, 2);
    EXPECT_EQ(sdk().settings().fail, HouseAdsSdk::Failure::Show);

    // Fill and failure are fixed here, load delay is left open. An override of None still counts
    // as given, so it blocks the later "load".
    Make(Defaults(), {.fill = 1, .loadDelay = std::nullopt, .fail = HouseAdsSdk::Failure::None});
    sdk().SetExtraParameter("house_fill", "0");
    sdk().SetExtraParameter("house_fail", "load");
    // This setting isn't overridden, but "soon" isn't a number: the delay keeps its 0.5 and the
    // attempt is logged.
    sdk().SetExtraParameter("house_load_delay", "soon");
    EXPECT_EQ(sdk().settings().fill, 1);
    EXPECT_EQ(sdk().settings().fail, HouseAdsSdk::Failure::None);
    EXPECT_EQ(sdk().settings().loadDelay, 0.5);
    EXPECT_TRUE(world->log().Contains("HouseAds - Ignored extra parameter house_load_delay: 'soon'"));
}

TEST_F(HouseAdsSdkTest, TheDebuggerShowsTheStateAndTheLastEventsUntilTapped) {
    Make();
    Loaded();
    // Loaded has emptied the test's own list, so the "loaded unit" in the report comes from the
    // history the SDK keeps itself.
    sdk().ShowMediationDebugger();
    auto* text = world->world().persistentScene().Find(std::string(HouseAdsSdk::DebuggerName) + "/Panel/Text");
    ASSERT_NE(text, nullptr);
    const auto& report = text->GetComponent<Engine::Text>()->text;
    EXPECT_NE(report.find("Initialized: yes (US)"), std::string::npos) << report;
    EXPECT_NE(report.find("Ready: unit"), std::string::npos) << report;
    EXPECT_NE(report.find("loaded unit"), std::string::npos) << report;
    // The panel's root takes the click, and one step later the object is gone.
    EXPECT_TRUE(Engine::EventSystem::Click(HouseAdsSdk::DebuggerName));
    world->Step();
    EXPECT_EQ(world->world().persistentScene().Find(HouseAdsSdk::DebuggerName), nullptr);
}

}  // namespace
