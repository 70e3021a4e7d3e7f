/*
 * Reads a language from a member number or a name: "10" gives English, while a number outside 0 to
 * 43 is refused without trying it as a name.
 */
#include "framework/core/localization/language.h"

#include "framework/core/utils_convert.h"

namespace Vorn {

std::optional<Language> ParseLanguage(std::string_view text) {
    const auto trimmed = Utils::detail::TrimWhite(text);
    if (auto number = Utils::detail::ReadEnumNumber(trimmed)) {
        if (*number < 0 || *number > static_cast<std::int64_t>(Language::Unknown)) return std::nullopt;
        return static_cast<Language>(*number);
    }
    return Engine::EnumFromName<Language>(trimmed, true);
}

}  // namespace Vorn
