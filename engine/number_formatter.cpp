/*
 * Turns a number into text in three steps: ReadPattern reads the format, one of the conversions
 * brings the value to the common Digits form, and Render rounds and lays out the result. Since
 * double, Decimal and integer values all meet in Digits, rounding, grouping and sign rules exist
 * once. Digits has no trailing zeros and an empty string for zero, and FromMantissa and RoundAt
 * both restore that form before returning.
 */
#include "engine/number_formatter.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/big_integer.h"
#include "engine/errors.h"

namespace Engine {

namespace {

// What Render needs from a format: "#,0.##" becomes one integer digit at least, grouping, and zero
// to two decimals.
struct Pattern {
    int minIntegerDigits = 0;
    bool grouping = false;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool fixed = false;  // "F" and "N"
};

// A number as decimal digits: value = 0.digits × 10^integerDigits, without leading or trailing
// zeros in `digits`; zero has no digits.
struct Digits {
    bool negative = false;
    std::string digits;
    long long integerDigits = 0;
};

// Whole-pattern check: any character without a meaning here throws, so no format is partly
// applied.
Pattern ReadPattern(std::string_view pattern) {
    const auto unsupported = [&]() -> Pattern {
        throw ArgumentError("Unsupported number format '" + std::string(pattern) + "'", "format");
    };
    if (pattern.empty()) return unsupported();
    if (pattern[0] == 'F' || pattern[0] == 'f' || pattern[0] == 'N' || pattern[0] == 'n') {
        int decimals = 2;
        if (pattern.size() > 1) {
            const auto [end, ec] = std::from_chars(pattern.data() + 1, pattern.data() + pattern.size(), decimals);
            // from_chars accepts a minus sign and stops at the first foreign character, hence the
            // tests for a negative count and for unread text.
            if (ec != std::errc() || end != pattern.data() + pattern.size() || decimals < 0 || decimals > 99)
                return unsupported();
        }
        return Pattern{1, pattern[0] == 'N' || pattern[0] == 'n', decimals, decimals, true};
    }

    Pattern result;
    const auto point = pattern.find('.');
    const auto integer = pattern.substr(0, point);
    const auto fraction = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
    bool zero = false;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const char c = integer[i];
        if (c == '0') zero = true;
        // A '#' after a '0' also demands a digit, so "0#" pads to two.
        if (c == '0' || (c == '#' && zero)) ++result.minIntegerDigits;
        else if (c == ',' && i + 1 < integer.size()) result.grouping = true;  // a trailing ',' would scale
        else if (c != '#') return unsupported();
    }
    for (std::size_t i = 0; i < fraction.size(); ++i) {
        // The last '0' decides: "0.#0" always shows two decimals.
        if (fraction[i] == '0') result.minDecimals = static_cast<int>(i) + 1;
        else if (fraction[i] != '#') return unsupported();
    }
    result.maxDecimals = static_cast<int>(fraction.size());
    return result;
}

// Reads `mantissa` as an integer divided by 10^scale. "00120" with scale 2 is 1.20: the leading
// zeros go, integerDigits is 3 - 2 = 1, and only then is the trailing zero dropped, leaving "12".
// Zero loses its sign here.
Digits FromMantissa(std::string mantissa, long long scale, bool negative) {
    const auto first = mantissa.find_first_not_of('0');
    if (first == std::string::npos) return Digits{};
    mantissa.erase(0, first);
    Digits result{negative, mantissa, static_cast<long long>(mantissa.size()) - scale};
    while (result.digits.back() == '0') result.digits.pop_back();
    return result;
}

// The 15 significant digits that custom patterns start from.
Digits SignificantDigits(double value) {
    if (value == 0) return Digits{};
    char buffer[32];
    // One digit, the point and 14 decimals: 1234.5 gives "1.23450000000000e+03", so scale is 14 -
    // 3 = 11 and integerDigits 15 - 11 = 4.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const std::string_view text(buffer);
    int exponent = 0;
    const auto exponentText = text.substr(text.find('e') + 1);
    // from_chars rejects a leading '+', so it is skipped.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);
    std::string digits(1, text[0]);
    digits += text.substr(2, 14);
    return FromMantissa(digits, 14 - exponent, value < 0);
}

// Every digit of the binary value.
Digits ExactDigits(double value) {
    if (value == 0) return Digits{};
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // frexp gives a fraction in [0.5, 1), and a double has at most 53 significant bits, so this
    // product is a whole number and the cast loses nothing.
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    if (exponent >= 0) return FromMantissa((BigInteger(mantissa) << exponent).str(), 0, value < 0);
    // A division by 2^n is written as a multiplication by 5^n over 10^n, which stays exact: 3 /
    // 2^2 = 75 / 10^2 = 0.75.
    const BigInteger scaled(BigInteger::Value(mantissa) * boost::multiprecision::pow(BigInteger::Value(5), static_cast<unsigned>(-exponent)));
    return FromMantissa(scaled.str(), -exponent, value < 0);
}

void RoundAt(Digits& number, int decimals) {
    // Count of leading digits that survive. 2.345 to two decimals has "2345" and integerDigits 1,
    // so three stay and the '5' rounds them up to "235".
    const long long keep = number.integerDigits + decimals;
    if (keep >= static_cast<long long>(number.digits.size())) return;
    // The value is below a tenth of the last place, so it can't round up. At exactly 0 it still
    // can: 0.05 to one decimal becomes 0.1.
    if (keep < 0) {
        number = Digits{};
        return;
    }
    const bool up = number.digits[static_cast<std::size_t>(keep)] >= '5';
    number.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Carries through nines: 9.96 to one decimal keeps "99", turns to "00", gains a leading
        // '1' and one integer digit, and ends as 10.
        auto i = number.digits.size();
        while (i > 0 && number.digits[i - 1] == '9') number.digits[--i] = '0';
        if (i > 0) {
            ++number.digits[i - 1];
        } else {
            number.digits.insert(0, 1, '1');
            ++number.integerDigits;
        }
    }
    while (!number.digits.empty() && number.digits.back() == '0') number.digits.pop_back();
    if (number.digits.empty()) number = Digits{};
}

// Works from the right; the first group may differ in size from the rest. With sizes 3 and 2,
// "1234567" becomes "12,34,567". The strict comparison keeps a separator from leading the text.
std::string Group(const std::string& integer, const NumberSymbols& symbols) {
    if (symbols.groupSize <= 0) return integer;
    std::string result;
    std::size_t end = integer.size();
    auto size = static_cast<std::size_t>(symbols.groupSize);
    while (end > size) {
        result.insert(0, symbols.groupSeparator + integer.substr(end - size, size));
        end -= size;
        if (symbols.secondaryGroupSize > 0) size = static_cast<std::size_t>(symbols.secondaryGroupSize);
    }
    return integer.substr(0, end) + result;
}

std::string Render(Digits number, const Pattern& pattern, const NumberSymbols& symbols) {
    RoundAt(number, pattern.maxDecimals);
    const auto& digits = number.digits;
    // Places outside the stored digits are zeros: 1200 is stored as "12" with four integer digits,
    // and 0.05 as "5" with integerDigits -1, so its fraction starts at index -1.
    const auto digitAt = [&](long long i) { return i >= 0 && i < static_cast<long long>(digits.size()) ? digits[i] : '0'; };

    std::string integer;
    for (long long i = 0; i < number.integerDigits; ++i) integer += digitAt(i);
    if (integer.size() < static_cast<std::size_t>(pattern.minIntegerDigits))
        integer.insert(0, pattern.minIntegerDigits - integer.size(), '0');
    if (pattern.grouping) integer = Group(integer, symbols);

    std::string fraction;
    for (long long i = number.integerDigits; i < static_cast<long long>(digits.size()); ++i) fraction += digitAt(i);
    if (fraction.size() < static_cast<std::size_t>(pattern.minDecimals))
        fraction.append(pattern.minDecimals - fraction.size(), '0');

    // Tested after rounding, so -0.001 with "0.00" gives "0.00".
    std::string result = number.negative && !digits.empty() ? symbols.minusSign : "";
    result += integer;
    if (!fraction.empty()) result += symbols.decimalSeparator + fraction;
    return result;
}

}  // namespace

std::string FormatNumber(double value, std::string_view pattern, const NumberSymbols& symbols) {
    // Read before the NaN and infinity cases, so a bad pattern throws for those values too.
    const Pattern parsed = ReadPattern(pattern);
    if (std::isnan(value)) return symbols.nanSymbol;
    if (std::isinf(value)) return (value < 0 ? symbols.minusSign : "") + symbols.infinitySymbol;
    return Render(parsed.fixed ? ExactDigits(value) : SignificantDigits(value), parsed, symbols);
}

std::string FormatNumber(const Decimal& value, std::string_view pattern, const NumberSymbols& symbols) {
    std::string digits = value.ToString();
    // Leaves bare digits; Scale() then tells FromMantissa where the point was.
    std::erase(digits, '-');
    std::erase(digits, '.');
    return Render(FromMantissa(digits, value.Scale(), value.IsNegative()), ReadPattern(pattern), symbols);
}

std::string FormatNumber(std::int64_t value, std::string_view pattern, const NumberSymbols& symbols) {
    // Negating as unsigned also works for the smallest int64, whose magnitude 9223372036854775808
    // doesn't fit the signed type.
    const auto magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return Render(FromMantissa(std::to_string(magnitude), 0, value < 0), ReadPattern(pattern), symbols);
}

}  // namespace Engine
