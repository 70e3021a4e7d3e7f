/*
 * Turns a loosely typed Value into numbers, and text into enumeration numbers, bytes and digests.
 * The Value conversions branch on the stored kind, except ToBigInteger, which goes through the
 * value's text. A failure, whether an empty optional or a caught parsing error, ends at LogFailure
 * and the fallback. ToInt and ToLong share ToInteger and RoundToInteger.
 */
#include "framework/core/utils_convert.h"

#include <cctype>
#include <cfloat>
#include <cmath>

#include "engine/big_integer.h"
#include "engine/culture.h"
#include "engine/md5.h"
#include "framework/core/log.h"

namespace Vorn::Utils {

namespace {

using Engine::Value;

void LogFailure(const std::string& text, std::string_view type) {
    Log::Error("Can't convert '" + text + "' to " + std::string(type));
}

// Rounds half to even; none for NaN and for results outside T.
template <class T>
std::optional<T> RoundToInteger(double value) {
    // The floor leaves a rest from 0 up to 1 for negative numbers too. 2.5 has the even floor 2
    // and stays there, 3.5 goes from 3 to 4, and -2.5 has the odd floor -3 and becomes -2.
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    // Derived from the minimum because the largest 64-bit integer has no exact double.
    constexpr double limit = -static_cast<double>(std::numeric_limits<T>::min());  // 2^31 or 2^63, exact
    // Tested after rounding, so 2147483647.5 fails for 32 bits because it has become 2147483648.
    // Written as a negation so that NaN, which fails both comparisons, gives none as well.
    if (!(whole >= -limit && whole < limit)) return std::nullopt;
    return static_cast<T>(whole);
}

// Reports failure in two ways: an empty optional for a number out of range or an unsuited kind,
// and an exception out of the culture's parser for text. Callers have to handle both.
template <class T>
std::optional<T> ToInteger(const Value& data) {
    switch (data.kind()) {
        case Value::Kind::Null: return T{0};
        case Value::Kind::Bool: return T{data.AsBool() ? 1 : 0};
        case Value::Kind::Int: return T{data.AsInt()};
        case Value::Kind::Long: {
            const std::int64_t value = data.AsLong();
            // Only the narrower type needs the range check: 3000000000 gives none for 32 bits and
            // passes for 64.
            if constexpr (sizeof(T) < sizeof(std::int64_t))
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
            return static_cast<T>(value);
        }
        case Value::Kind::Double: return RoundToInteger<T>(data.AsDouble());
        case Value::Kind::String:
            if constexpr (sizeof(T) == 4) return Engine::Culture::Current().ParseInt32(data.AsString());
            else return Engine::Culture::Current().ParseInt64(data.AsString());
        default: return std::nullopt;
    }
}

// IEEE narrowing: beyond the float range is an infinity, as a float cast of a double gives.
float NarrowToFloat(double value) {
    constexpr double roundsToInfinity = FLT_MAX + 0x1p103;  // FLT_MAX plus half its last place
    // The bound itself belongs to infinity, since a tie there rounds to even, away from FLT_MAX.
    // NaN and the infinities skip this branch and go through the cast unchanged.
    if (std::isfinite(value) && std::fabs(value) >= roundsToInfinity)
        return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

}  // namespace

std::int32_t ToInt(const Value& data, std::int32_t defaultValue) {
    // The empty handlers let a parsing error drop to the LogFailure call below, the same place an
    // empty optional reaches.
    try {
        if (auto result = ToInteger<std::int32_t>(data)) return *result;
    } catch (const Engine::FormatError&) {
    } catch (const Engine::OverflowError&) {
    }
    LogFailure(data.ToString(), "int/int32");
    return defaultValue;
}

std::int64_t ToLong(const Value& data, std::int64_t defaultValue) {
    try {
        if (auto result = ToInteger<std::int64_t>(data)) return *result;
    } catch (const Engine::FormatError&) {
    } catch (const Engine::OverflowError&) {
    }
    LogFailure(data.ToString(), "long/int64");
    return defaultValue;
}

float ToFloat(const Value& data, float defaultValue) {
    try {
        switch (data.kind()) {
            case Value::Kind::Null: return 0;
            case Value::Kind::Bool: return data.AsBool() ? 1.0f : 0.0f;
            case Value::Kind::Int: return static_cast<float>(data.AsInt());
            case Value::Kind::Long: return static_cast<float>(data.AsLong());
            // A finite double too large for a float is no failure: 1e39 gives infinity, with no
            // log line and no fallback.
            case Value::Kind::Double: return NarrowToFloat(data.AsDouble());
            case Value::Kind::String: return Engine::Culture::Current().ParseFloat(data.AsString());
            default: break;
        }
    } catch (const Engine::FormatError&) {
    }
    LogFailure(data.ToString(), "float");
    return defaultValue;
}

Engine::Decimal ToDecimal(const Value& data, Engine::Decimal defaultValue) {
    try {
        switch (data.kind()) {
            case Value::Kind::Null: return 0;
            case Value::Kind::Bool: return data.AsBool() ? 1 : 0;
            case Value::Kind::Int: return data.AsInt();
            case Value::Kind::Long: return data.AsLong();
            case Value::Kind::Double: return Engine::Decimal(data.AsDouble());
            case Value::Kind::String: return Engine::Culture::Current().ParseDecimal(data.AsString());
            default: break;
        }
    } catch (const Engine::FormatError&) {
    } catch (const Engine::OverflowError&) {
    }
    LogFailure(data.ToString(), "decimal");
    return defaultValue;
}

Engine::Decimal ToDecimal(const Engine::BigInteger& data, Engine::Decimal defaultValue) {
    try {
        return Engine::ToDecimal(data);
    } catch (const Engine::OverflowError&) {
        LogFailure(Engine::ToString(data), "decimal");
        return defaultValue;
    }
}

// A separate overload, because a default argument in the header would need the complete
// BigInteger, which is only declared there.
Engine::BigInteger ToBigInteger(const Value& data) { return ToBigInteger(data, 0); }

Engine::BigInteger ToBigInteger(const Value& data, Engine::BigInteger defaultValue) {
    // Null is refused and logged, where ToInt gives 0 silently. Other kinds are read through their
    // text, so a double isn't rounded as in ToInt: its text has to be an integer already.
    if (!data.IsNull()) {
        try {
            return Engine::Culture::Current().ParseBigInteger(data.ToString());
        } catch (const Engine::FormatError&) {
        }
    }
    LogFailure(data.ToString(), "BigInteger");
    return defaultValue;
}

// 86400000 gives one day after EPOCH. The cast to double is exact up to 2^53 milliseconds.
Engine::DateTime ToDateTime(std::int64_t timestamp) { return EPOCH.AddMilliseconds(static_cast<double>(timestamp)); }

std::vector<std::uint8_t> ToBytes(std::string_view text) { return {text.begin(), text.end()}; }

namespace detail {

// Strips spaces and the characters from tab to carriage return, which include line feed, vertical
// tab and form feed. The result is a view into the caller's text, so that text has to outlive it.
std::string_view TrimWhite(std::string_view text) {
    const auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && white(text.front())) text.remove_prefix(1);
    while (!text.empty() && white(text.back())) text.remove_suffix(1);
    return text;
}

// Tells numbers from names for ParseEnum. Text that doesn't start with a digit or a sign is none,
// and so is one the parser rejects, such as "-x", after which ParseEnum tries it as a name. An
// OverflowError isn't caught here and reaches ParseEnum's caller; IsEnum turns it into false.
std::optional<std::int64_t> ReadEnumNumber(std::string_view text) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+'))
        return std::nullopt;
    try {
        return Engine::Culture::Invariant().ParseInt64(text);
    } catch (const Engine::FormatError&) {
        return std::nullopt;
    }
}

}  // namespace detail

std::string MD5(std::string_view text) { return Engine::Md5Hex(text); }

// With 2 decimals the pattern is "#,0.##"; with 0 it is "#,0.", the point still in place.
std::string GetNumberFormater(int decimals) {
    return decimals < 0 ? "#,0.##################" : "#,0." + std::string(static_cast<std::size_t>(decimals), '#');
}

}  // namespace Vorn::Utils
