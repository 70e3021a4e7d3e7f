#pragma once
// Writing numbers with the stored texts' format patterns in a culture's symbols:
//  - custom patterns of '#', '0', ',' and '.', such as "#,0.##" (groups, up to two optional
//    decimals), "#,0." (no decimals, no separator) or "0.00" (two decimals always);
//  - "F<n>" (n decimals) and "N<n>" (n decimals with groups); n is 2 when left out.
// The shown digits are rounded half away from zero at the last place. A double first becomes
// its 15 significant digits for custom patterns, and its exact binary value for "F" and "N".
// A result that shows only zeros has no minus sign. Throws ArgumentError for another pattern.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/decimal.h"
#include "engine/number_symbols.h"

namespace Engine {

std::string FormatNumber(double value, std::string_view pattern, const NumberSymbols& symbols);
std::string FormatNumber(const Decimal& value, std::string_view pattern, const NumberSymbols& symbols);
std::string FormatNumber(std::int64_t value, std::string_view pattern, const NumberSymbols& symbols);

}  // namespace Engine
