#pragma once
// The device language of a POSIX system, named as the framework's languages are.
//
// A locale name reads language[_territory][.codeset][@modifier] ("ru_RU.UTF-8"); its language
// code (ISO 639) gives the name: "en" English, "ru" Russian, "uk" Ukrainian, "be" Belarusian,
// "pt" Portuguese, "nb"/"nn"/"no" Norwegian, "sr"/"hr"/"bs"/"sh" SerboCroatian, "he"/"iw"
// Hebrew, "id"/"in" Indonesian, and so on for every language the framework names. Chinese
// reads the territory: CN and SG are ChineseSimplified, TW, HK and MO ChineseTraditional,
// none or another Chinese. "C", "POSIX", an empty name and any other code are "Unknown".

#include <string>
#include <string_view>

namespace Engine {

std::string LanguageOfLocale(std::string_view locale);
// The first non-empty of the variables LC_ALL, LC_MESSAGES and LANG; empty when none is set.
std::string MessageLocale();

}  // namespace Engine
