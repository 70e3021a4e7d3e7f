#pragma once
// Reading numbers as a culture writes them, by the rules of the stored texts' number styles.
// Whitespace is space, tab and the line breaks; a no-break space in a separator also matches a
// plain space, as people type one. Throw FormatError on unreadable text and OverflowError for
// integers and decimals beyond their type's range.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/decimal.h"
#include "engine/number_symbols.h"

namespace Engine {

class BigInteger;

namespace NumberStyles {
inline constexpr unsigned AllowLeadingWhite = 1u << 0;
inline constexpr unsigned AllowTrailingWhite = 1u << 1;
inline constexpr unsigned AllowLeadingSign = 1u << 2;
inline constexpr unsigned AllowTrailingSign = 1u << 3;
inline constexpr unsigned AllowDecimalPoint = 1u << 4;
inline constexpr unsigned AllowThousands = 1u << 5;
inline constexpr unsigned AllowExponent = 1u << 6;

inline constexpr unsigned Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign;
inline constexpr unsigned Float = Integer | AllowDecimalPoint | AllowExponent;
inline constexpr unsigned Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands;
}  // namespace NumberStyles

// A number as written: value = (negative ? -1 : 1) × digits × 10^(exponent - fractionDigits).
struct WrittenNumber {
    bool negative = false;
    std::string digits;         // as written, leading zeros included
    int fractionDigits = 0;     // how many of the digits follow the decimal separator
    std::int64_t exponent = 0;  // the written power of ten
};

// The number that `text` holds under `styles`, or none.
std::optional<WrittenNumber> ReadNumber(std::string_view text, unsigned styles, const NumberSymbols& symbols);

// Integer style: surrounding whitespace and a leading sign around the digits.
std::int32_t ParseInt32(std::string_view text, const NumberSymbols& symbols);
std::int64_t ParseInt64(std::string_view text, const NumberSymbols& symbols);
BigInteger ParseBigInteger(std::string_view text, const NumberSymbols& symbols);
// Float style with group separators, plus the infinity and NaN symbols (and "Infinity", "NaN"),
// letter case ignored. A magnitude beyond the type's range reads as an infinity, one below its
// smallest value as zero.
double ParseDouble(std::string_view text, const NumberSymbols& symbols);
float ParseFloat(std::string_view text, const NumberSymbols& symbols);
// Number style: whitespace, a leading or trailing sign, group separators, a decimal separator.
Decimal ParseDecimal(std::string_view text, const NumberSymbols& symbols);

}  // namespace Engine
