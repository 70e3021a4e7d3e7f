/*
 * Checks how language names and numbers are parsed, how a POSIX locale string becomes a language
 * name, and which environment variable supplies that locale. The pieces form a chain: the locale
 * is read from the environment, mapped to a name, and that name has to be one ParseLanguage
 * accepts.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "framework/core/localization/language.h"
#include "platform/desktop/posix/system_language.h"

namespace {

using Vorn::Language;

// Names match in any case and with spaces around them. Numbers are accepted from 0 to 43, so 44
// and -1 give no value, while 43 is the real entry Unknown and not a failure.
TEST(LocalizationLanguageTest, NamesIgnoreCaseAndNumbersStayInRange) {
    EXPECT_EQ(Vorn::ParseLanguage("Russian"), Language::Russian);
    EXPECT_EQ(Vorn::ParseLanguage("chinesesimplified"), Language::ChineseSimplified);
    EXPECT_EQ(Vorn::ParseLanguage(" ENGLISH "), Language::English);
    EXPECT_EQ(Vorn::ParseLanguage("0"), Language::Afrikaans);
    EXPECT_EQ(Vorn::ParseLanguage("43"), Language::Unknown);
    EXPECT_EQ(Vorn::ParseLanguage("44"), std::nullopt);
    EXPECT_EQ(Vorn::ParseLanguage("-1"), std::nullopt);
    EXPECT_EQ(Vorn::ParseLanguage("Key"), std::nullopt);
    EXPECT_EQ(Vorn::ParseLanguage(""), std::nullopt);
    EXPECT_EQ(Engine::EnumToString(Language::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(static_cast<int>(Language::Hindi), 42);
}

struct LocaleCase {
    const char* locale;
    const char* language;
};

class LocalizationLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

// Encoding and modifier suffixes such as .UTF-8 and @latin do not affect the result. For Chinese
// the region picks the script: zh_CN is simplified, zh_TW traditional, and a bare zh stays plain
// Chinese.
TEST_P(LocalizationLocaleTest, MapsTheLocaleToALanguageName) {
    const auto name = Engine::LanguageOfLocale(GetParam().locale);
    EXPECT_EQ(name, GetParam().language);
    // Guards the link between the two sides, which share only the spelling of the name. Unknown
    // has to parse as well.
    EXPECT_TRUE(Vorn::ParseLanguage(name).has_value()) << name;
}

INSTANTIATE_TEST_SUITE_P(Locales, LocalizationLocaleTest,
                         ::testing::Values(LocaleCase{"ru_RU.UTF-8", "Russian"}, LocaleCase{"uk_UA.utf8", "Ukrainian"},
                                           LocaleCase{"be_BY@latin", "Belarusian"}, LocaleCase{"en", "English"},
                                           LocaleCase{"pt_BR.UTF-8", "Portuguese"}, LocaleCase{"nb_NO.UTF-8", "Norwegian"},
                                           LocaleCase{"sr_RS@latin", "SerboCroatian"}, LocaleCase{"zh_CN.UTF-8", "ChineseSimplified"},
                                           LocaleCase{"zh_TW.Big5", "ChineseTraditional"}, LocaleCase{"zh", "Chinese"},
                                           LocaleCase{"C.UTF-8", "Unknown"}, LocaleCase{"POSIX", "Unknown"}, LocaleCase{"", "Unknown"},
                                           LocaleCase{"xx_YY", "Unknown"}));

TEST(LocalizationLocaleEnvTest, LcAllWinsOverLcMessagesAndLang) {
    // Copies the value into a string, because the pointer from getenv may become invalid once
    // setenv runs.
    const auto keep = [](const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    const auto all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), lang = keep("LANG");
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    // An empty LC_ALL counts as not set, so LC_MESSAGES decides here.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Engine::MessageLocale(), "fr_FR.UTF-8");
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(Engine::MessageLocale(), "ru_RU.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    EXPECT_EQ(Engine::MessageLocale(), "de_DE.UTF-8");
    // The environment is shared by the whole process. A variable that was absent is removed again
    // rather than set to empty.
    const auto restore = [](const char* name, const std::optional<std::string>& value) {
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    };
    restore("LC_ALL", all);
    restore("LC_MESSAGES", messages);
    restore("LANG", lang);
}

}  // namespace
