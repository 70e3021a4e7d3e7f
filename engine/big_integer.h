#pragma once
// Arbitrary-precision integers, with their conversions from digits and to and from Decimal.

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/decimal.h"
#include "engine/errors.h"

namespace Engine {

using BigInteger = boost::multiprecision::cpp_int;

// The non-negative integer that a string of ASCII digits spells; leading zeros are plain zeros.
inline BigInteger BigIntegerFromDigits(std::string_view digits) {
    constexpr std::size_t chunk = 18;
    BigInteger result;
    for (std::size_t start = 0; start < digits.size(); start += chunk) {
        const auto part = digits.substr(start, chunk);
        std::uint64_t value = 0, power = 1;
        for (char c : part) {
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
            power *= 10;
        }
        result = result * power + value;
    }
    return result;
}

inline std::string ToString(const BigInteger& value) { return value.str(); }

// Throws OverflowError beyond the Decimal range.
inline Decimal ToDecimal(const BigInteger& value) {
    const BigInteger magnitude = boost::multiprecision::abs(value);
    if ((magnitude >> 96) != 0) throw OverflowError("Value was either too large or too small for a Decimal.");
    const auto low = static_cast<std::uint64_t>(magnitude & 0xFFFFFFFFFFFFFFFFull);
    const auto high = static_cast<std::uint32_t>(magnitude >> 64);
    return Decimal(static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), high, value < 0, 0);
}

// The integral part, toward zero.
inline BigInteger ToBigInteger(const Decimal& value) {
    const Decimal whole = value.Truncate();
    BigInteger result = (BigInteger(whole.High()) << 64) | (BigInteger(whole.Mid()) << 32) | whole.Low();
    return whole.IsNegative() ? BigInteger(-result) : result;
}

}  // namespace Engine
