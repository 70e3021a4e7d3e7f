/*
 * Covers JSON in two forms: records that list their members through a FieldVisitor, and the
 * free-form Value type. Progress serves the record tests for both writing and reading, since one
 * Fields method drives both directions. The Value tests check number types, key order, plain text
 * and copying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/value.h"

namespace {

struct Progress : Engine::Record {
    std::int32_t Life = 0;
    std::int64_t Lives = 0;
    std::string CurrentTwist;
    std::vector<std::string> Twists;
    float Volume = 0.25f;
    bool Muted = false;
    // The quoted names are the JSON keys, and the order of the calls is the order of the output. A
    // member left out here would be neither saved nor loaded.
    void Fields(Engine::FieldVisitor& v) override {
        v("Life", Life);
        v("Lives", Lives);
        v("CurrentTwist", CurrentTwist);
        v("Twists", Twists);
        v("Volume", Volume);
        v("Muted", Muted);
    }
};

TEST(JsonRecordTest, WritesCompactMembersInDeclarationOrder) {
    Progress p;
    p.Life = 1;
    p.Lives = 3;
    p.CurrentTwist = "Lighthouse";
    p.Twists = {"Shore", "Lighthouse"};
    // The float is written as the short 0.1, not with the extra digits it would show as a double.
    p.Volume = 0.1f;
    EXPECT_EQ(Engine::ToJson(p),
              R"({"Life":1,"Lives":3,"CurrentTwist":"Lighthouse","Twists":["Shore","Lighthouse"],"Volume":0.1,"Muted":false})");
}

TEST(JsonRecordTest, ReadsBackAndKeepsAbsentMembers) {
    Progress p;
    // Unknown keys are skipped, and members missing from the text keep the value they had, here
    // the Volume default.
    Engine::FromJson(R"({"Lives":5,"Twists":["A"],"Unknown":1})", p);
    EXPECT_EQ(p.Lives, 5);
    EXPECT_EQ(p.Twists, (std::vector<std::string>{"A"}));
    EXPECT_FLOAT_EQ(p.Volume, 0.25f);
}

TEST(JsonRecordTest, WrongKindsAndMalformedTextAreErrorsNamingTheSource) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"Life":"one"})", "player: field 'Life': expected a number"},
        {R"({"Life":1.5})", "expected a whole number"},
        {R"({"Life":4294967296})", "number out of range"},
        {R"({"Twists":[1]})", "field 'Twists[0]': expected a string"},
        {"{\"Life\":1,", "player:1:11"},
        {"[]", "expected a JSON object"},
    };
    for (auto& [text, message] : cases) {
        Progress p;
        try {
            Engine::FromJson(text, p, "player");
            // ADD_FAILURE does not end the test, so the remaining rows still run.
            ADD_FAILURE() << "no error for " << text;
        } catch (const Engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(ValueTest, ParsesNumbersByTheirSizeAndKeepsMapOrder) {
    // 5000000000 does not fit in 32 bits and becomes a long, while 1 stays an int.
    auto v = Engine::Value::ParseJson(R"({"z":1,"a":5000000000,"m":1.5,"s":"x","n":null,"l":[true]})");
    ASSERT_TRUE(v.IsMap());
    auto& map = v.AsMap();
    std::vector<std::string> keys;
    for (auto& [k, value] : map) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m", "s", "n", "l"}));
    EXPECT_TRUE(map.Find("z")->IsInt());
    EXPECT_TRUE(map.Find("a")->IsLong());
    EXPECT_TRUE(map.Find("m")->IsDouble());
    EXPECT_TRUE(map.Find("n")->IsNull());
    EXPECT_EQ(v.ToJson(), R"({"z":1,"a":5000000000,"m":1.5,"s":"x","n":null,"l":[true]})");
}

TEST(ValueTest, TextForms) {
    // Plain text differs from JSON: null is empty, true is capitalised and a string has no quotes,
    // but a list is still written as JSON.
    const std::pair<Engine::Value, const char*> cases[] = {
        {Engine::Value(), ""},          {Engine::Value(true), "True"},   {Engine::Value(12), "12"},
        {Engine::Value(0.1), "0.1"},    {Engine::Value("abc"), "abc"},   {Engine::Value(Engine::ValueList{1, "a"}), R"([1,"a"])"},
    };
    for (auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(ValueTest, CopiesAreIndependentOnceChanged) {
    Engine::Value a(Engine::ValueMap{});
    a.MutableMap().Set("k", 1);
    Engine::Value b = a;
    // Changing the copy must leave the original at 1.
    b.MutableMap().Set("k", 2);
    EXPECT_EQ(a.AsMap().Find("k")->AsInt(), 1);
    EXPECT_EQ(b.AsMap().Find("k")->AsInt(), 2);
}

}  // namespace
