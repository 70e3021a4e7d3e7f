/*
 * Turns the POSIX locale setting into a language name. MessageLocale picks the locale string from
 * the environment, and LanguageOfLocale cuts out the language code and looks it up in a table,
 * with the territory deciding first for Chinese. Both work without state, and missing or unknown
 * input gives a result, not an error.
 */
#include "platform/desktop/posix/system_language.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

namespace Engine {

namespace {

// Codes are in lower case to match Lower's result. Several codes may share a name, such as the
// older "iw" beside "he".
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},   {"bg", "Bulgarian"},
    {"ca", "Catalan"},   {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},        {"en", "English"},
    {"et", "Estonian"},  {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},       {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},    {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},     {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},    {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},      {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},      {"uk", "Ukrainian"},
    {"vi", "Vietnamese"}, {"hi", "Hindi"},     {"zh", "Chinese"},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // tolower is undefined for negative values, so the bytes go through unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string LanguageOfLocale(std::string_view locale) {
    const auto end = locale.find_first_of("_.@");
    const auto code = Lower(locale.substr(0, end));
    if (code == "zh") {
        // For "zh_TW.UTF-8" end is 2, the territory starts at 3 and stops at the point, giving
        // "tw". Without an underscore the start is the text's length, so the territory is empty
        // and the table answers "Chinese".
        const auto territoryStart = end != std::string_view::npos && locale[end] == '_' ? end + 1 : locale.size();
        const auto territory = Lower(locale.substr(territoryStart, locale.find_first_of(".@", territoryStart) - territoryStart));
        if (territory == "cn" || territory == "sg") return "ChineseSimplified";
        if (territory == "tw" || territory == "hk" || territory == "mo") return "ChineseTraditional";
    }
    for (auto& [iso, name] : kLanguages)
        if (iso == code) return std::string(name);
    return "Unknown";
}

std::string MessageLocale() {
    // LC_ALL overrides the others by POSIX rules, so it is asked first. A variable that is set but
    // empty counts as unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return "";
}

}  // namespace Engine
