#pragma once
// Plural groups in localized texts: prefix[formMany|formOne|formFew]suffix.

#include <optional>
#include <string>
#include <string_view>

#include "framework/core/localization/language.h"

namespace Vorn {

// Which form (0 many, 1 one, 2 few) a number written as `number` takes in `language`.
// Russian, Ukrainian, Belarusian and SerboCroatian: one when it ends in 1 but not 11, few when
// it ends in 2, 3 or 4 but not 12, 13 or 14. Polish: one for 1 alone, few as before. Czech
// and Slovak: one for 1, few for 2, 3 and 4. French: one for 0 and 1. Any other language:
// one for 1 alone.
int PluralForm(Language language, std::string_view number);

// The text with its plural group replaced by the form `number` takes; the text unchanged when
// it has no "[" or more than one; none when the group lacks one of its three forms.
std::optional<std::string> SelectPlural(const std::string& text, Language language, std::string_view number);

}  // namespace Vorn
