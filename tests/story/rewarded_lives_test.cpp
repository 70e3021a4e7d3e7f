// The game's whole loop on the simulated backends: a run ends, the player watches a rewarded
// ad to its end from the menu, gets a life and plays again, with what analytics hears of it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/input.h"
#include "platform/sim/sim_ads_sdk.h"
#include "story/core.h"
#include "tests/support/game_launch.h"
#include "tests/support/paths.h"
#include "tests/support/recording_analytics.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using Vorn::Kelvo::Core;

const std::string kMenu = "Game/Canvas/Screens/Menu";
const std::string kMain = "Game/Canvas/Screens/Main Screen";

// The shipped resources, with a recording analytics provider beside the configurator's others.
void WriteResources(const Testing::TempFolder& folder) {
    const fs::path shipped = Testing::Resources();
    for (auto& entry : fs::directory_iterator(shipped))
        if (entry.path().filename() != "Configurator.json") fs::create_symlink(entry.path(), folder.path() / entry.path().filename());
    auto configurator = nlohmann::ordered_json::parse(std::ifstream(shipped / "Configurator.json"));
    for (auto& child : configurator["children"])
        if (child["name"] == "Analytics") child["children"].push_back(nlohmann::ordered_json::parse(Testing::kRecordingAnalyticsChild));
    folder.Write("Configurator.json", configurator.dump());
}

// The calls that tell the loop's story, in order: the end of each run, the ad's show and its
// reward, and the new life; the loads between them are left out.
std::vector<std::string> Story(const std::vector<std::string>& calls) {
    std::vector<std::string> told;
    for (auto& call : calls) {
        const auto name = call.substr(0, call.find(" {"));
        if (name == "RewardedStatusChanged") {
            const auto from = call.find("status=") + 7;
            const auto status = call.substr(from, call.find('}', from) - from);
            if (status == "Showing" || status == "RewardReceived" || status == "Finished") told.push_back("status " + status);
        } else if (name == "GetLife" || name == "advertisement" || name == "EndingRevealed" || name.rfind("try num", 0) == 0) {
            told.push_back(name);
        } else if (name.rfind("revenue", 0) == 0) {
            told.push_back("revenue");
        }
    }
    return told;
}

TEST(RewardedLivesTest, ThreeRunsWithTwoAdsWatchedToTheEndBetweenThem) {
    Testing::TempFolder resources, data;
    WriteResources(resources);
    Testing::RecordingAnalytics::calls.clear();
    Engine::SimAdsSdk* sdk = nullptr;
    Testing::GameLaunch game(data.str() + "/prefs.sqlite", resources.str(), [&](Testing::TestWorld& world) {
        world.world().types().RegisterComponent<Testing::RecordingAnalytics>("Test.RecordingAnalytics");
        sdk = &dynamic_cast<Engine::SimAdsSdk&>(world.world().adsSdk());
        sdk->SetFill("rewarded", true);
        sdk->SetFill("rewarded-high", false);
    });
    ASSERT_TRUE(game.Active(kMenu));

    auto playToResult = [&] {
        const std::string result = kMain + "/Result";
        for (int step = 0; step < 40 && !game.Active(result); ++step) {
            if (!game.StepUntil([&] { return game.Active(kMain + "/Choices/Choice 1") || game.Active(result); }, 180)) return false;
            if (game.Active(kMain + "/Choices/Choice 1")) Engine::EventSystem::Click(kMain + "/Choices/Choice 1");
            game.world.Step();
        }
        return game.Active(result) && Engine::EventSystem::Click(result + "/Continue") &&
               game.StepUntil([&] { return game.Active(kMenu + "/Video"); }, 5);
    };
    auto watchAd = [&] {
        auto* icon = game.Find(kMenu + "/Video/Icon")->GetComponent<Engine::Image>();
        EXPECT_FLOAT_EQ(icon->color.a, 1) << "a loaded ad brightens the icon";
        sdk->calls.clear();
        if (!Engine::EventSystem::Click(kMenu + "/Video")) return false;
        game.world.Step(2);
        if (sdk->calls.empty() || sdk->calls[0] != "ShowRewardedAd rewarded") return false;
        sdk->Displayed("rewarded");
        sdk->RevenuePaid("rewarded", Engine::SimAdsSdk::InfoOf("rewarded"));
        game.world.Step(2);
        sdk->ReceivedReward("rewarded");
        game.world.Step(2);
        sdk->Hidden("rewarded");
        // The new life starts the new run at once.
        return game.StepUntil([&] { return game.Active(kMain); }, 5);
    };

    ASSERT_TRUE(Engine::EventSystem::Click(kMenu + "/Play"));
    ASSERT_TRUE(playToResult());
    for (int ad = 0; ad < 2; ++ad) {
        ASSERT_TRUE(watchAd()) << "ad " << ad;
        ASSERT_TRUE(playToResult()) << "run " << ad + 2;
    }
    EXPECT_EQ(Core::Player->Lives, 3);
    EXPECT_FALSE(Core::Player->CanPlay());

    // Always the first choice: every run ends at the same ending, new only the first time.
    const std::vector<std::string> ad{"status Showing", "advertisement", "revenue", "status RewardReceived", "status Finished", "GetLife"};
    std::vector<std::string> expected{"try num 01", "EndingRevealed"};
    expected.insert(expected.end(), ad.begin(), ad.end());
    expected.push_back("try num 02");
    expected.insert(expected.end(), ad.begin(), ad.end());
    expected.push_back("try num 03");
    EXPECT_EQ(Story(Testing::RecordingAnalytics::calls), expected) << testing::PrintToString(Testing::RecordingAnalytics::calls);
}

}  // namespace
