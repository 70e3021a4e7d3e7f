#pragma once
// A culture: how the user's locale writes numbers. Its symbols come from ICU's locale data;
// reading and writing follow platform/number_parser.h and platform/number_formatter.h.
// The current culture starts as ICU's default locale (which follows LC_ALL and LANG); the
// "C" and "POSIX" locales are the invariant culture. Any thread may read or set it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/decimal.h"
#include "engine/number_symbols.h"

namespace Engine {

class BigInteger;

class Culture {
public:
    static Culture Current();
    // Makes the named culture current; throws ArgumentError for an unknown one.
    static void SetCurrent(std::string_view name);
    static const Culture& Invariant();
    // A culture by locale name: "ru-RU", "ru_RU", "ru_RU.UTF-8"; "", "C", "POSIX" and
    // "en_US_POSIX" give the invariant culture. Throws ArgumentError for an unknown language.
    static Culture FromName(std::string_view name);

    // The language tag, such as "ru-RU"; empty for the invariant culture.
    const std::string& Name() const { return _name; }
    const NumberSymbols& Symbols() const { return _symbols; }
    const std::string& DecimalSeparator() const { return _symbols.decimalSeparator; }
    const std::string& GroupSeparator() const { return _symbols.groupSeparator; }
    const std::string& MinusSign() const { return _symbols.minusSign; }

    // Throw FormatError on unreadable text, OverflowError beyond the type's range.
    std::int32_t ParseInt32(std::string_view text) const;
    std::int64_t ParseInt64(std::string_view text) const;
    BigInteger ParseBigInteger(std::string_view text) const;
    double ParseDouble(std::string_view text) const;
    float ParseFloat(std::string_view text) const;
    Decimal ParseDecimal(std::string_view text) const;

    // Throws ArgumentError for an unsupported pattern.
    std::string Format(double value, std::string_view pattern) const;
    std::string Format(const Decimal& value, std::string_view pattern) const;
    std::string Format(std::int64_t value, std::string_view pattern) const;
    std::string Format(std::int32_t value, std::string_view pattern) const {
        return Format(static_cast<std::int64_t>(value), pattern);
    }

private:
    Culture() = default;
    Culture(std::string name, NumberSymbols symbols) : _name(std::move(name)), _symbols(std::move(symbols)) {}

    std::string _name;
    NumberSymbols _symbols;
};

}  // namespace Engine
