/*
 * Exercises the JSON Lines sink end to end through real files in a temporary folder. Calls go in
 * through Send, each sink name gets a file of its own under "analytics", and the lines are read
 * back and parsed to check the event, parameters and time. A second test blocks the folder and
 * expects a logged message in place of an exception.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/desktop/jsonl_analytics/jsonl_analytics.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

std::vector<nlohmann::json> ReadLines(const std::string& path) {
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonlAnalytics, EachCallIsOneJsonLineAppendedAcrossRuns) {
    Testing::TempFolder folder;
    Engine::ValueMap parameters;
    parameters.Set("lives", 2);
    parameters.Set("type", "win");
    parameters.Set("nothing", Engine::Value());
    {
        Engine::JsonlAnalytics first(folder.str());
        first.Send("facebook", "GetLife", parameters);
        first.Send("adjust", "tok001", {});
    }
    // The first instance is destroyed by now, so finding two lines in facebook.jsonl proves that a
    // new instance appends and does not truncate.
    Engine::JsonlAnalytics second(folder.str());
    second.Send("facebook", "View", {});

    auto facebook = ReadLines((folder.path() / "analytics" / "facebook.jsonl").string());
    ASSERT_EQ(facebook.size(), 2u);
    EXPECT_EQ(facebook[0]["event"], "GetLife");
    // This comparison ignores key order, because nlohmann::json keeps object keys sorted. The raw
    // text is searched below for that reason.
    EXPECT_EQ(facebook[0]["parameters"], nlohmann::json::parse(R"({"lives": 2, "type": "win", "nothing": null})"));
    EXPECT_TRUE(facebook[0]["time"].is_string());
    // The file keeps the parameters in the order they were given.
    std::ifstream raw(second.PathOf("facebook"));
    std::string firstLine;
    std::getline(raw, firstLine);
    EXPECT_NE(firstLine.find(R"("parameters":{"lives":2,"type":"win","nothing":null})"), std::string::npos) << firstLine;
    EXPECT_EQ(facebook[1]["event"], "View");
    EXPECT_EQ(ReadLines(second.PathOf("adjust")).size(), 1u);
}

TEST(JsonlAnalytics, AnUnwritableFolderLosesTheCallWithoutThrowing) {
    Testing::LogRecorder log;
    Testing::TempFolder folder;
    // A plain file already holds the name "analytics", so no directory can be made there.
    folder.Write("analytics", "a file where the folder should be");
    Engine::JsonlAnalytics sink(folder.str());
    EXPECT_NO_THROW(sink.Send("engine", "Screen", {}));
    EXPECT_TRUE(log.Contains("JsonlAnalytics - Cannot write " + sink.PathOf("engine")));
}

}  // namespace
