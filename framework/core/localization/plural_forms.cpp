/*
 * Picks a plural form from the number's text, without parsing it, and cuts that form out of a
 * bracketed group. PluralForm's result is used directly as the index into the group, so its 0, 1
 * and 2 must match the order many, one, few.
 */
#include "framework/core/localization/plural_forms.h"

#include <algorithm>
#include <vector>

namespace Vorn {

namespace {

// Russian-style rule on the number's last digits.
int SlavicForm(std::string_view number) {
    if (number.empty()) return 0;
    const char last = number.back();
    if (last == '1' && !number.ends_with("11")) return 1;
    // "22" ends in 2 but not in "12", so it is few; "12" falls through to many.
    if ((last == '2' || last == '3' || last == '4') && !number.ends_with(std::string{'1', last})) return 2;
    return 0;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

int PluralForm(Language language, std::string_view number) {
    switch (language) {
        case Language::Russian:
        case Language::Ukrainian:
        case Language::Belarusian:
        case Language::SerboCroatian: return SlavicForm(number);
        // "21" is one by the Slavic rule, but only that rule's few is taken over here, so it
        // becomes many.
        case Language::Polish: return number == "1" ? 1 : SlavicForm(number) == 2 ? 2 : 0;
        case Language::Czech:
        case Language::Slovak: return number == "1" ? 1 : (number == "2" || number == "3" || number == "4") ? 2 : 0;
        case Language::French: return number == "0" || number == "1" ? 1 : 0;
        default: return number == "1" ? 1 : 0;
    }
}

std::optional<std::string> SelectPlural(const std::string& text, Language language, std::string_view number) {
    if (std::count(text.begin(), text.end(), '[') != 1) return text;
    const auto open = text.find('[');
    // Split returns at least one part, so parts[0] exists even when "[" is the last character.
    const auto parts = Split(std::string_view(text).substr(open + 1), ']');
    const auto forms = Split(parts[0], '|');
    if (forms.size() < 3) return std::nullopt;
    const auto suffix = parts.size() > 1 ? parts[1] : std::string();
    // In Russian "[a|b|c] left" with "3" gives "c left".
    return text.substr(0, open) + forms[static_cast<std::size_t>(PluralForm(language, number))] + suffix;
}

}  // namespace Vorn
