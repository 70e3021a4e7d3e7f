#pragma once
// Tolerant conversions of loosely typed values (from JSON dictionaries, query strings and
// tables), digests and number-format patterns. A conversion that fails writes
// "Can't convert '<value>' to <type>" as an error line and returns the fallback; texts are
// read in the current culture (Engine::Culture::Current()). Any thread may call these.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/date_time.h"
#include "engine/decimal.h"
#include "engine/enum_names.h"
#include "engine/errors.h"
#include "engine/value.h"

namespace Engine {
class BigInteger;
}  // namespace Engine

namespace Vorn::Utils {

inline constexpr Engine::DateTime EPOCH{1970, 1, 1};

// Null gives 0, true 1 and false 0; numbers round to the nearest integer, halves to even;
// text is read as an integer.
std::int32_t ToInt(const Engine::Value& data, std::int32_t defaultValue = 0);
std::int64_t ToLong(const Engine::Value& data, std::int64_t defaultValue = 0);
// Null gives 0; text is read as a number with group separators allowed.
float ToFloat(const Engine::Value& data, float defaultValue = 0);
// Null gives 0; text is read as a decimal number.
Engine::Decimal ToDecimal(const Engine::Value& data, Engine::Decimal defaultValue);
// Fails beyond the decimal range.
Engine::Decimal ToDecimal(const Engine::BigInteger& data, Engine::Decimal defaultValue);
// The value's text read as an integer of any size; null fails. The fallback is 0 unless given.
Engine::BigInteger ToBigInteger(const Engine::Value& data);
Engine::BigInteger ToBigInteger(const Engine::Value& data, Engine::BigInteger defaultValue);
// EPOCH plus `timestamp` milliseconds.
Engine::DateTime ToDateTime(std::int64_t timestamp);
// The UTF-8 bytes of the text.
std::vector<std::uint8_t> ToBytes(std::string_view text);

namespace detail {
// A whole number as enumerations are written ("5", "-1"), or none when the text isn't one.
std::optional<std::int64_t> ReadEnumNumber(std::string_view text);
std::string_view TrimWhite(std::string_view text);
}  // namespace detail

// The member that `text` names (letter case ignored) or numbers; throws FormatError when it
// is neither and OverflowError for a number beyond the enumeration's underlying type.
template <Engine::NamedEnum T>
T ParseEnum(std::string_view text) {
    const auto trimmed = detail::TrimWhite(text);
    if (auto number = detail::ReadEnumNumber(trimmed)) {
        using Underlying = std::underlying_type_t<T>;
        if (*number < static_cast<std::int64_t>(std::numeric_limits<Underlying>::min()) ||
            (*number > 0 && static_cast<std::uint64_t>(*number) > static_cast<std::uint64_t>(std::numeric_limits<Underlying>::max())))
            throw Engine::OverflowError("Value was either too large or too small for the enumeration's type.");
        return static_cast<T>(*number);
    }
    if (auto member = Engine::EnumFromName<T>(trimmed, true)) return *member;
    throw Engine::FormatError("Requested value '" + std::string(text) + "' was not found.");
}

// Null gives the zero value; an integer the member with the number ToInt(data); a string is
// read by ParseEnum, whose failure reaches the caller; any other kind gives the zero value.
template <Engine::NamedEnum T>
T ToEnum(const Engine::Value& data) {
    switch (data.kind()) {
        case Engine::Value::Kind::Int:
        case Engine::Value::Kind::Long: return static_cast<T>(ToInt(data));
        case Engine::Value::Kind::String: return ParseEnum<T>(data.AsString());
        default: return T{};
    }
}

// Whether `text` reads as a member of T by the rules of ToEnum.
template <Engine::NamedEnum T>
bool IsEnum(std::string_view text) {
    try {
        ParseEnum<T>(text);
        return true;
    } catch (const Engine::FormatError&) {
        return false;
    } catch (const Engine::OverflowError&) {
        return false;
    }
}

// Whether the text is null or empty / neither.
inline bool IsEmpty(std::string_view text) { return text.empty(); }
inline bool IsEmpty(const char* text) { return text == nullptr || *text == '\0'; }
inline bool IsNotEmpty(std::string_view text) { return !IsEmpty(text); }
inline bool IsNotEmpty(const char* text) { return !IsEmpty(text); }

// The MD5 digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
std::string MD5(std::string_view text);

// A custom number pattern with group separators: "#,0." and `decimals` optional places, or
// up to 18 optional places when `decimals` is negative.
std::string GetNumberFormater(int decimals = -1);

}  // namespace Vorn::Utils
