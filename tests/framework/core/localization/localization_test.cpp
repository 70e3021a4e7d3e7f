/*
 * Checks the Localization module from loading its tables to formatting text: choice of language,
 * fallbacks, plural forms, durations, table errors and a second Init. Start builds a world, sets
 * the device language and any stored choice, creates one source object per table and runs Init, so
 * all of that has to be ready before the call. Tests then work through the static Localization
 * interface and read the log and preferences of the world. The last fixture leaves the small test
 * table aside and starts the module through the configurator with the project's own tables.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "framework/core/configurator.h"
#include "framework/core/localization/localization.h"
#include "framework/core/localization/localization_source.h"
#include "platform/prefs.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_world.h"

namespace {

using Vorn::Language;
using Vorn::Localization;
using namespace std::chrono_literals;

// Each odd row serves a test: start has no Russian text, title appears twice, one row has an empty
// key, broken has a plural group with two forms, and same has texts equal to its key. Notes in the
// header is not a language and must not become one.
constexpr const char* kMain =
    "Key,English,Russian,Notes\n"
    "start,Start,\n"
    "title,Title,Заголовок\n"
    "title,Second title,Второй\n"
    ",Orphan,Сирота\n"
    "lives,{0} [lives|life|lives] left,Осталось {0} [жизней|жизнь|жизни]\n"
    "broken,[a|b] {0},[а|б] {0}\n"
    "same,same,same\n"
    "daysShort,d,д\nhoursShort,h,ч\nminutesShort,m,м\nsecondsShort,s,с\n"
    "lessThanOneMinute,under a minute,меньше минуты\n";

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Static state outlives the world of the previous test, so it is reset before a new module
        // starts.
        Localization::Instance = nullptr;
        folder.Write("Localization/Main.csv", kMain);
    }

    // A module with the given sources and Russian for Ukrainian and Belarusian devices, started.
    Localization* Start(std::vector<std::string> sources = {"Main"}, const std::string& device = "English") {
        world = std::make_unique<Testing::TestWorld>(Testing::TestWorldOptions{.resources = folder.str()});
        // The device language and the stored choice below are read during Init, so both have to be
        // set before it.
        world->app().SetSystemLanguage(device);
        // An empty member means that no choice was stored, so the preference is left absent
        // instead of being written as an empty string.
        if (!storedLanguage.empty()) world->world().prefs().SetString("language", storedLanguage);
        auto* object = Engine::GameObject::Create("Localization");
        auto* module = object->AddComponent<Localization>();
        module->otherLanguages = {{Language::Russian, {Language::Ukrainian, Language::Belarusian}}};
        // The object name gives the file: Main stands for Localization/Main.csv. Sources load in
        // the order in which they are created here.
        for (auto& name : sources) Engine::GameObject::Create(name, object)->AddComponent<Vorn::LocalizationSource>();
        auto done = module->Init();
        // Init must finish without a world step, as the tests read texts straight after Start.
        EXPECT_TRUE(done.IsCompleted());
        return module;
    }

    Testing::TempFolder folder;
    // Has to be set before Start, which copies it into the preferences of the new world.
    std::string storedLanguage;
    std::unique_ptr<Testing::TestWorld> world;
};

// The row for start ends after its comma, so the reader gives no Russian cell; the dictionary pads
// it with an empty text and Get falls back to English. For the repeated title the first row wins,
// which is why Заголовок is returned and not Второй. Keys are case-sensitive, and the row without
// a key is left out.
TEST_F(LocalizationTest, HeaderGivesTheLanguagesAndEmptyTextsFallBackToTheFirstLanguage) {
    Start();
    EXPECT_EQ(Localization::languages(), (std::vector<Language>{Language::English, Language::Russian}));
    EXPECT_EQ(Localization::dictionary().at("start"), (std::vector<std::string>{"Start", ""}));
    Localization::SetLanguage(Language::Russian);
    EXPECT_EQ(Localization::Get("start"), "Start");
    EXPECT_EQ(Localization::Get("title"), "Заголовок");
    EXPECT_TRUE(Localization::IsKey("title"));
    EXPECT_FALSE(Localization::IsKey("Title"));
    EXPECT_TRUE(world->log().Contains("Localization - Unable to add 'title' to the dictionary / duplicate keyword"));
    EXPECT_FALSE(Localization::IsKey(""));
}

TEST_F(LocalizationTest, MissingKeysAndUnsupportedLanguagesShowTheKey) {
    Start();
    EXPECT_EQ(Localization::Get("nothing"), "nothing");
    EXPECT_TRUE(world->log().Contains("Localization - Key 'nothing' not found"));
    // Cleared so that the check below covers only the empty key, which returns an empty text
    // without logging anything.
    world->log().Clear();
    EXPECT_EQ(Localization::Get(""), "");
    EXPECT_TRUE(world->log().Lines().empty());
    Localization::SetLanguage(Language::German);
    // German is in no table, so the index becomes -1 instead of the old language staying in use.
    // Even a key that exists is then shown as the key itself.
    EXPECT_EQ(Localization::languageIndex(), -1);
    EXPECT_EQ(Localization::Get("title"), "title");
    EXPECT_TRUE(world->log().Contains("Localization - Language index -1 is wrong"));
}

struct DeviceCase {
    std::string device;
    std::string stored;
    Language chosen;
};

// The base fixture is already a GoogleTest test class, so only the parameter interface is added.
// Deriving from TestWithParam would bring in a second test base.
class LocalizationDeviceTest : public LocalizationTest, public ::testing::WithParamInterface<DeviceCase> {};

TEST_P(LocalizationDeviceTest, StoredChoiceElseDeviceMappingElseDefault) {
    storedLanguage = GetParam().stored;
    Start({"Main"}, GetParam().device);
    EXPECT_EQ(Localization::language(), GetParam().chosen);
    // The choice is written back in the enum's own spelling: a stored russian or 30 both end up as
    // Russian.
    EXPECT_EQ(world->world().prefs().GetString("language"), Engine::EnumToString(GetParam().chosen));
}

// Ukrainian and Belarusian devices get Russian through the module's mapping, and German has no
// mapping, so it gets the default, English. A stored value beats the device in any case or as a
// number. Klingon cannot be parsed, so the device language decides as if nothing had been stored.
INSTANTIATE_TEST_SUITE_P(Languages, LocalizationDeviceTest,
                         ::testing::Values(DeviceCase{"Ukrainian", "", Language::Russian}, DeviceCase{"Belarusian", "", Language::Russian},
                                           DeviceCase{"Russian", "", Language::Russian}, DeviceCase{"German", "", Language::English},
                                           DeviceCase{"Unknown", "", Language::English}, DeviceCase{"Russian", "English", Language::English},
                                           DeviceCase{"English", "russian", Language::Russian}, DeviceCase{"English", "30", Language::Russian},
                                           DeviceCase{"Ukrainian", "Klingon", Language::Russian}));

TEST_F(LocalizationTest, SwitchingStoresTheChoiceAndCyclesThroughTheTableLanguages) {
    auto* module = Start();
    std::vector<Language> raised;
    // Subscribed after Start, so the language picked during Init is not among the recorded ones.
    auto subscription = Localization::onLanguageChanged.Subscribe([&](Language l) { raised.push_back(l); });
    Localization::SetNextLanguage();
    EXPECT_EQ(Localization::language(), Language::Russian);
    EXPECT_EQ(world->world().prefs().GetString("language"), "Russian");
    // With two languages, stepping past the last wraps to the first, and stepping back from the
    // first wraps to the last.
    Localization::SetNextLanguage();
    EXPECT_EQ(Localization::language(), Language::English);
    Localization::SetPreviousLanguage();
    EXPECT_EQ(Localization::language(), Language::Russian);
    Localization::SetLanguageIndex(0);
    EXPECT_EQ(module->GetLanguageIndex(), 0);
    EXPECT_EQ(raised, (std::vector<Language>{Language::Russian, Language::English, Language::Russian, Language::English}));
}

struct PluralCase {
    int number;
    std::string english;
    std::string russian;
};

class LocalizationPluralTest : public LocalizationTest, public ::testing::WithParamInterface<PluralCase> {};

// The three forms in a Russian group are used for many, one and few, in that order. 21 ends in 1
// and takes the second, 23 takes the third, and 12, 111 and 114 take the first because their last
// two digits lie between 11 and 14. English uses its second form for 1 but not for 21.
TEST_P(LocalizationPluralTest, PicksTheFormOfTheNumber) {
    Start();
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(Localization::Get("lives", GetParam().number), GetParam().english);
    Localization::SetLanguage(Language::Russian);
    EXPECT_EQ(Localization::Get("lives", GetParam().number), GetParam().russian);
}

INSTANTIATE_TEST_SUITE_P(Numbers, LocalizationPluralTest,
                         ::testing::Values(PluralCase{1, "1 life left", "Осталось 1 жизнь"}, PluralCase{21, "21 lives left", "Осталось 21 жизнь"},
                                           PluralCase{12, "12 lives left", "Осталось 12 жизней"},
                                           PluralCase{23, "23 lives left", "Осталось 23 жизни"},
                                           PluralCase{111, "111 lives left", "Осталось 111 жизней"},
                                           PluralCase{114, "114 lives left", "Осталось 114 жизней"}));

// A plural group without three forms makes Get return the key and log once. A text with no
// placeholder ignores the argument, and without arguments the text comes back raw, placeholder and
// group included.
TEST_F(LocalizationTest, FormattingFailuresAreLoggedAndTextsEqualToTheirKeyStayUnformatted) {
    Start();
    EXPECT_EQ(Localization::Get("broken", 2), "broken");
    EXPECT_EQ(world->log().Matching("The plural group of 'broken' needs three forms").size(), 1u);
    EXPECT_EQ(Localization::Get("same", 1), "same");
    EXPECT_EQ(Localization::Get("title", 1), "Title");
    EXPECT_EQ(Localization::Get("lives"), "{0} [lives|life|lives] left");
}

struct DurationCase {
    std::chrono::duration<double> time;
    int count;
    std::string text;
};

class LocalizationDurationTest : public LocalizationTest, public ::testing::WithParamInterface<DurationCase> {};

// Units count from the largest one that is not zero. 2h 5s with a count of 3 gives 2h 0m 5s, so a
// zero in the middle is shown and uses up one place. Fractions are cut off, so 4.9s shows as 4s,
// and negative times show as 0s. A count of 0 sets no limit.
TEST_P(LocalizationDurationTest, ShowsAtMostCountUnits) {
    Start();
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(Localization::Get(GetParam().time, static_cast<std::uint8_t>(GetParam().count)), GetParam().text);
}

// 26 hours, 3 minutes and 4 seconds, which has a non-zero value for days, hours, minutes and
// seconds alike.
constexpr auto kLong = 24h + 2h + 3min + 4s;
INSTANTIATE_TEST_SUITE_P(Durations, LocalizationDurationTest,
                         ::testing::Values(DurationCase{kLong, 1, "1d"}, DurationCase{kLong, 2, "1d 2h"}, DurationCase{kLong, 3, "1d 2h 3m"},
                                           DurationCase{kLong, 4, "1d 2h 3m 4s"}, DurationCase{kLong, 0, "1d 2h 3m 4s"},
                                           DurationCase{2h + 5s, 3, "2h 0m 5s"}, DurationCase{2h + 5s, 2, "2h 0m"},
                                           DurationCase{3min + 4.9s, 3, "3m 4s"}, DurationCase{45s, 1, "45s"}, DurationCase{45s, 4, "45s"},
                                           DurationCase{0s, 3, "0s"}, DurationCase{-5s, 3, "0s"}));

TEST_F(LocalizationTest, DurationsWithoutSeconds) {
    Start();
    Localization::SetLanguage(Language::Russian);
    EXPECT_EQ(Localization::GetWithNoSeconds(kLong), "1д 2ч 3м");
    // The 59 seconds are dropped, not rounded up to a minute. When less than a minute is left, the
    // text under lessThanOneMinute is used instead of an empty result.
    EXPECT_EQ(Localization::GetWithNoSeconds(2h + 59s), "2ч 0м");
    EXPECT_EQ(Localization::GetWithNoSeconds(3min + 4s), "3м");
    EXPECT_EQ(Localization::GetWithNoSeconds(0s), "меньше минуты");
}

// A bad table costs only itself: Main loads after four failures, and Extra after two more. Short
// comes before Main and is still told to have 2 language columns, so the count does not wait for a
// good table. Swapped has the right languages in another order and is refused, because texts are
// stored by column position. Unclosed keeps the rows before its broken one.
TEST_F(LocalizationTest, MalformedTablesAreNamedAndSkippedWhileTheOthersLoad) {
    folder.Write("Localization/NoLanguage.csv", "Key,Text\nfrom_no_language,x\n");
    folder.Write("Localization/NoKeyColumn.csv", "English,Russian\nfrom_no_key,x\n");
    folder.Write("Localization/Short.csv", "Key,English\nfrom_short,x\n");
    folder.Write("Localization/Swapped.csv", "Key,Russian,English\nfrom_swapped,x,y\n");
    folder.Write("Localization/Unclosed.csv", "Key,English,Russian\nkept,Kept,Оставлено\nlost,\"Never closed,x\n");
    folder.Write("Localization/Extra.csv", "Key,English,Russian\nextra,Extra,Ещё\n");
    Start({"NoLanguage", "Missing", "NoKeyColumn", "Short", "Main", "Swapped", "Unclosed", "Extra"});

    const auto errors = world->log().Lines(Engine::LogLevel::Error);
    // The full list is compared, so the errors have to come in source order and the good tables
    // must add none.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Localization - Table Localization/NoLanguage.csv: the header row names no language",
                          "Localization - Table Localization/Missing.csv: the file is missing",
                          "Localization - Table Localization/NoKeyColumn.csv: the header row has no key column before its first language",
                          "Localization - Table Localization/Short.csv: the header row has 1 language columns where 2 are expected",
                          "Localization - Table Localization/Swapped.csv: its languages Russian, English differ from the other tables' English, Russian",
                          "Localization - Table Localization/Unclosed.csv: the row on line 3 has a quoted cell that is never closed; the rows before it are kept",
                      }));
    EXPECT_EQ(Localization::languages(), (std::vector<Language>{Language::English, Language::Russian}));
    for (auto* key : {"from_no_language", "from_no_key", "from_short", "from_swapped", "lost"}) EXPECT_FALSE(Localization::IsKey(key)) << key;
    for (auto* key : {"title", "kept", "extra"}) EXPECT_TRUE(Localization::IsKey(key)) << key;
}

// Unlike the base module, this one does its work again when Init is called a second time. The old
// keys must be gone rather than merged with the new ones, and the file is read again within the
// same world.
TEST_F(LocalizationTest, InitRebuildsFromTheSourcesAndKeepsTheStoredChoice) {
    auto* module = Start({"Main"}, "Russian");
    folder.Write("Localization/Main.csv", "Key,English,Russian\nfresh,Fresh,Свежий\n");
    // Written straight to the preferences, so English can only come from Init reading the stored
    // value again; the device language is still Russian.
    world->world().prefs().SetString("language", "English");
    static_cast<void>(module->Init());
    EXPECT_FALSE(Localization::IsKey("title"));
    EXPECT_EQ(Localization::Get("fresh"), "Fresh");
    EXPECT_TRUE(module->IsInitialized());
}

class LocalizationConfiguratorTest : public ::testing::Test {
protected:
    void SetUp() override { Localization::Instance = nullptr; }
};

// Uses the project's own configurator, so its language mapping has to send a Ukrainian device to
// Russian, as the test fixture's mapping does.
TEST_F(LocalizationConfiguratorTest, TheConfiguratorStartsTheModuleWithTheShippedTables) {
    Testing::TestWorld world;
    world.app().SetSystemLanguage("Ukrainian");
    Vorn::Configurator::Init();
    ASSERT_NE(Localization::Instance, nullptr);
    EXPECT_EQ(Localization::Instance->gameObject()->parent(), Vorn::Configurator::Instance->gameObject());
    EXPECT_EQ(Localization::Instance->Define(), "VORN_LOCALIZATION");
    EXPECT_EQ(Localization::language(), Language::Russian);
    EXPECT_EQ(world.world().prefs().GetString("language"), "Russian");
    EXPECT_EQ(Localization::Get("twistsPassed", 3, 12), "Пройдено развилок 3 / 12");
    EXPECT_TRUE(Localization::Instance->IsInitialized());
    // Other modules may log warnings in this world, so only lines that mention Localization count
    // as failures.
    for (auto level : {Engine::LogLevel::Warning, Engine::LogLevel::Error})
        for (auto& line : world.log().Lines(level)) EXPECT_EQ(line.find("Localization"), std::string::npos) << line;

    // Every shipped key reads in both languages.
    ASSERT_GT(Localization::dictionary().size(), 20u);
    for (auto& [key, texts] : Localization::dictionary()) {
        // Stops the test on a wrong size, since the next lines index both texts.
        ASSERT_EQ(texts.size(), 2u) << key;
        EXPECT_FALSE(texts[0].empty()) << key;
        EXPECT_FALSE(texts[1].empty()) << key;
    }
    Localization::SetLanguage(Language::English);
    EXPECT_EQ(Vorn::LocalizationExtensions::Localize("off"), "Off");
    EXPECT_EQ(Vorn::LocalizationExtensions::Localize("endingsRevealed", 1, 4), "Endings revealed 1 / 4");
    EXPECT_EQ(Localization::Get(90s), "1m 30s");
}

}  // namespace
