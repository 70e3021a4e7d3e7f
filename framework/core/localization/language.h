/*
 * Pairs each language with a number and a name so that settings and tables can hold it as text.
 * ParseLanguage accepts either form, and the EnumNames table supplies the spelling, so enum and
 * table have to change together.
 */
#pragma once
// The languages in which the platform reports the device language. Their names are what table
// headers, the stored "language" choice and request headers hold.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/enum_names.h"

namespace Vorn {

// The values run from 0 to 43 without gaps, and ParseLanguage uses Unknown as its upper bound. A
// member numbered above Unknown could be read by name but not by number.
enum class Language {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    // Separate from Chinese (6), so a device reporting this value matches an entry for Chinese
    // only if that entry's mapping lists it.
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Hindi = 42,
    // Also serves as a placeholder: Localization fills its columns with it before a table is
    // accepted, and uses it when the device language cannot be parsed.
    Unknown = 43,
};

// The language a name (letter case ignored) or a plain member number stands for; none otherwise.
std::optional<Language> ParseLanguage(std::string_view text);

}  // namespace Vorn

template <>
struct Engine::EnumNames<Vorn::Language> {
    using L = Vorn::Language;
    // The size is written out. An extra pair without a larger size does not compile, while a
    // missing one leaves a pair of Afrikaans and an empty name at the end.
    static constexpr std::array<std::pair<L, std::string_view>, 44> values{{
        {L::Afrikaans, "Afrikaans"},
        {L::Arabic, "Arabic"},
        {L::Basque, "Basque"},
        {L::Belarusian, "Belarusian"},
        {L::Bulgarian, "Bulgarian"},
        {L::Catalan, "Catalan"},
        {L::Chinese, "Chinese"},
        {L::Czech, "Czech"},
        {L::Danish, "Danish"},
        {L::Dutch, "Dutch"},
        {L::English, "English"},
        {L::Estonian, "Estonian"},
        {L::Faroese, "Faroese"},
        {L::Finnish, "Finnish"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Greek, "Greek"},
        {L::Hebrew, "Hebrew"},
        {L::Hungarian, "Hungarian"},
        {L::Icelandic, "Icelandic"},
        {L::Indonesian, "Indonesian"},
        {L::Italian, "Italian"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Latvian, "Latvian"},
        {L::Lithuanian, "Lithuanian"},
        {L::Norwegian, "Norwegian"},
        {L::Polish, "Polish"},
        {L::Portuguese, "Portuguese"},
        {L::Romanian, "Romanian"},
        {L::Russian, "Russian"},
        {L::SerboCroatian, "SerboCroatian"},
        {L::Slovak, "Slovak"},
        {L::Slovenian, "Slovenian"},
        {L::Spanish, "Spanish"},
        {L::Swedish, "Swedish"},
        {L::Thai, "Thai"},
        {L::Turkish, "Turkish"},
        {L::Ukrainian, "Ukrainian"},
        {L::Vietnamese, "Vietnamese"},
        {L::ChineseSimplified, "ChineseSimplified"},
        {L::ChineseTraditional, "ChineseTraditional"},
        {L::Hindi, "Hindi"},
        {L::Unknown, "Unknown"},
    }};
};
