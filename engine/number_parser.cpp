/*
 * Reads numbers written in a culture's symbols. ReadNumber does the scanning for every parser: it
 * checks the text against the allowed styles and returns plain digits, a count of fraction digits,
 * an exponent and a sign. The typed parsers then convert these parts, so they no longer deal with
 * separators or white space. ReadNumber reports failure as an empty optional, which the parsers
 * turn into a FormatError, the floating ones after trying the infinity and NaN symbols.
 */
#include "engine/number_parser.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <system_error>

#include "engine/big_integer.h"
#include "engine/errors.h"

namespace Engine {

namespace {

// Exponents beyond this give an infinity or zero anyway.
constexpr std::int64_t ExponentLimit = 1'000'000'000;

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Length in bytes of the UTF-8 character that starts with `lead`.
std::size_t SequenceLength(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
}

// Whether `symbol` is written at `pos`, and if so moves past it.
bool Match(std::string_view text, std::size_t& pos, std::string_view symbol) {
    // An empty symbol must not match: as a group separator it would keep ReadNumber looping
    // without moving ahead.
    if (symbol.empty()) return false;
    std::size_t at = pos;
    // Compares whole characters, so that a plain space in the text can stand for a two- or
    // three-byte no-break space in the symbol. `pos` moves only when everything matched.
    for (std::size_t i = 0; i < symbol.size();) {
        const auto unit = symbol.substr(i, SequenceLength(symbol[i]));
        if (text.substr(at, unit.size()) == unit) at += unit.size();
        else if ((unit == "\u00A0" || unit == "\u202F") && at < text.size() && text[at] == ' ') at += 1;
        else return false;
        i += unit.size();
    }
    pos = at;
    return true;
}

// A hyphen also counts as the minus sign in cultures that write another one.
bool MatchSign(std::string_view text, std::size_t& pos, const NumberSymbols& symbols, bool& negative) {
    if (Match(text, pos, symbols.minusSign) || (symbols.minusSign != "-" && Match(text, pos, "-"))) {
        negative = true;
        return true;
    }
    if (Match(text, pos, symbols.plusSign)) {
        negative = false;
        return true;
    }
    return false;
}

[[noreturn]] void ThrowFormat(std::string_view text) {
    throw FormatError("The input string '" + std::string(text) + "' was not in a correct format.");
}

WrittenNumber Read(std::string_view text, unsigned styles, const NumberSymbols& symbols) {
    auto number = ReadNumber(text, styles, symbols);
    if (!number) ThrowFormat(text);
    return std::move(*number);
}

std::int64_t ParseInteger(std::string_view text, const NumberSymbols& symbols, std::int64_t min, std::int64_t max,
                          const char* typeName) {
    const WrittenNumber number = Read(text, NumberStyles::Integer, symbols);
    // The negative side reaches one further: for Int32 the limit is 2147483648 with a minus sign
    // and 2147483647 without.
    const std::uint64_t limit = number.negative ? 0 - static_cast<std::uint64_t>(min) : static_cast<std::uint64_t>(max);
    std::uint64_t magnitude = 0;
    for (char c : number.digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the magnitude can't wrap. With limit 2147483647 and
        // magnitude 214748364, digit 7 passes, while digit 8 gives (2147483647 - 8) / 10 =
        // 214748363 and throws.
        if (magnitude > (limit - digit) / 10)
            throw OverflowError(std::string("Value was either too large or too small for an ") + typeName + ".");
        magnitude = magnitude * 10 + digit;
    }
    return number.negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Folds ASCII letters only; other bytes must be equal.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// The infinity and NaN symbols, with an optional sign.
template <class T>
std::optional<T> ReadSymbol(std::string_view text, const NumberSymbols& symbols) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    std::size_t pos = 0;
    bool negative = false;
    MatchSign(text, pos, symbols, negative);
    const auto word = text.substr(pos);
    // The English names are accepted beside the culture's own symbols. A sign before NaN is read
    // but has no effect.
    if (EqualsIgnoreCase(word, symbols.infinitySymbol) || EqualsIgnoreCase(word, "Infinity"))
        return negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
    if (EqualsIgnoreCase(word, symbols.nanSymbol) || EqualsIgnoreCase(word, "NaN"))
        return std::numeric_limits<T>::quiet_NaN();
    return std::nullopt;
}

template <class T>
T ParseFloating(std::string_view text, const NumberSymbols& symbols) {
    const auto number = ReadNumber(text, NumberStyles::Float | NumberStyles::AllowThousands, symbols);
    if (!number) {
        if (auto symbol = ReadSymbol<T>(text, symbols)) return *symbol;
        ThrowFormat(text);
    }
    // Leading zeros go so that the digit count below reflects the size of the number. A zero keeps
    // its sign, so "-0" gives negative zero.
    const auto first = number->digits.find_first_not_of('0');
    if (first == std::string::npos) return number->negative ? -T(0) : T(0);
    const std::string_view significant = std::string_view(number->digits).substr(first);
    // Moves the point to the end of the digits: "12.50e3" has digits "1250", so the exponent is 3
    // - 2 = 1 and the text becomes "1250e1".
    const std::int64_t exponent = number->exponent - number->fractionDigits;
    const std::string written = std::string(significant) + "e" + std::to_string(exponent);
    T value{};
    const auto result = std::from_chars(written.data(), written.data() + written.size(), value);
    // from_chars leaves `value` unchanged here and doesn't say which end was passed. The position
    // of the leading digit does: "1e400" gives 401, an infinity, and "1e-400" gives -399, a zero.
    if (result.ec == std::errc::result_out_of_range) {
        const bool huge = exponent + static_cast<std::int64_t>(significant.size()) > 0;
        value = huge ? std::numeric_limits<T>::infinity() : T(0);
    }
    return number->negative ? -value : value;
}

}  // namespace

// Makes one pass from left to right and needs the whole text to be used up. Digits are collected
// unconverted, so their number is not limited here.
std::optional<WrittenNumber> ReadNumber(std::string_view text, unsigned styles, const NumberSymbols& symbols) {
    using namespace NumberStyles;
    std::size_t pos = 0;
    const auto skipWhite = [&] {
        while (pos < text.size() && IsWhite(text[pos])) ++pos;
    };
    WrittenNumber number;
    if (styles & AllowLeadingWhite) skipWhite();
    const bool leadingSign = (styles & AllowLeadingSign) && MatchSign(text, pos, symbols, number.negative);

    bool point = false;
    while (pos < text.size()) {
        if (IsDigit(text[pos])) {
            number.digits += text[pos++];
            if (point) ++number.fractionDigits;
        } else if ((styles & AllowDecimalPoint) && !point && Match(text, pos, symbols.decimalSeparator)) {
            point = true;
        } else if ((styles & AllowThousands) && !point && !number.digits.empty() &&
                   Match(text, pos, symbols.groupSeparator)) {
            continue;  // group separators may stand anywhere after the first digit
        } else {
            break;
        }
    }
    // A sign or a point alone is no number, though ".5" and "5." both are where a point is
    // allowed.
    if (number.digits.empty()) return std::nullopt;

    if ((styles & AllowExponent) && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        // A separate position, so that an 'e' without digits after it isn't consumed; "1e" then
        // fails the final check for leftover text.
        std::size_t at = pos + 1;
        bool negativeExponent = false;
        MatchSign(text, at, symbols, negativeExponent);
        if (at < text.size() && IsDigit(text[at])) {
            std::int64_t exponent = 0;
            // Capped at each step, so that a long run of exponent digits can't overflow.
            for (; at < text.size() && IsDigit(text[at]); ++at)
                exponent = std::min(exponent * 10 + (text[at] - '0'), ExponentLimit);
            number.exponent = negativeExponent ? -exponent : exponent;
            pos = at;
        }
    }

    if (styles & AllowTrailingWhite) skipWhite();
    // A trailing sign counts only when no leading one was read, so "-5-" is refused.
    if ((styles & AllowTrailingSign) && !leadingSign && MatchSign(text, pos, symbols, number.negative) &&
        (styles & AllowTrailingWhite))
        skipWhite();
    if (pos != text.size()) return std::nullopt;
    return number;
}

std::int32_t ParseInt32(std::string_view text, const NumberSymbols& symbols) {
    // The range was checked against Int32's limits, so the cast loses nothing.
    return static_cast<std::int32_t>(ParseInteger(text, symbols, std::numeric_limits<std::int32_t>::min(),
                                                  std::numeric_limits<std::int32_t>::max(), "Int32"));
}

std::int64_t ParseInt64(std::string_view text, const NumberSymbols& symbols) {
    return ParseInteger(text, symbols, std::numeric_limits<std::int64_t>::min(),
                        std::numeric_limits<std::int64_t>::max(), "Int64");
}

// No range check is needed, as the type grows with the digits.
BigInteger ParseBigInteger(std::string_view text, const NumberSymbols& symbols) {
    const WrittenNumber number = Read(text, NumberStyles::Integer, symbols);
    BigInteger value = BigIntegerFromDigits(number.digits);
    return number.negative ? BigInteger(-value) : value;
}

double ParseDouble(std::string_view text, const NumberSymbols& symbols) { return ParseFloating<double>(text, symbols); }

float ParseFloat(std::string_view text, const NumberSymbols& symbols) { return ParseFloating<float>(text, symbols); }

Decimal ParseDecimal(std::string_view text, const NumberSymbols& symbols) {
    const WrittenNumber number = Read(text, NumberStyles::Number, symbols);
    // Rebuilds the number with '-' and '.' whatever the culture: digits "12345" with one fraction
    // digit become "1234.5".
    std::string invariant = number.negative ? "-" : "";
    invariant += number.digits;
    if (number.fractionDigits > 0)
        invariant.insert(invariant.size() - static_cast<std::size_t>(number.fractionDigits), 1, '.');
    return Decimal::Parse(invariant);
}

}  // namespace Engine
