#pragma once
// Arbitrary-precision integers, with their conversions from digits and to and from Decimal.

#include <boost/multiprecision/cpp_int.hpp>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/decimal.h"
#include "engine/errors.h"

namespace Engine {

// A class of its own rather than the library's type, so that a header which only passes big
// integers around forward-declares it and the multiprecision library stays in the units that
// compute with it.
class BigInteger {
public:
    using Value = boost::multiprecision::cpp_int;

    BigInteger() = default;
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    BigInteger(I value) : _value(value) {}
    // Decimal digits with an optional sign, or 0x and hexadecimal digits.
    explicit BigInteger(const char* digits) : _value(digits) {}
    explicit BigInteger(Value value) : _value(std::move(value)) {}

    const Value& value() const { return _value; }
    std::string str() const { return _value.str(); }
    int sign() const { return _value.sign(); }

    friend BigInteger operator+(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value + b._value)); }
    friend BigInteger operator-(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value - b._value)); }
    friend BigInteger operator*(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value * b._value)); }
    // Toward zero, as the remainder's sign follows the dividend.
    friend BigInteger operator/(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value / b._value)); }
    friend BigInteger operator%(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value % b._value)); }
    friend BigInteger operator|(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value | b._value)); }
    friend BigInteger operator&(const BigInteger& a, const BigInteger& b) { return BigInteger(Value(a._value & b._value)); }
    friend BigInteger operator<<(const BigInteger& a, unsigned bits) { return BigInteger(Value(a._value << bits)); }
    friend BigInteger operator>>(const BigInteger& a, unsigned bits) { return BigInteger(Value(a._value >> bits)); }
    BigInteger operator-() const { return BigInteger(Value(-_value)); }
    BigInteger& operator+=(const BigInteger& b) { _value += b._value; return *this; }
    BigInteger& operator*=(const BigInteger& b) { _value *= b._value; return *this; }
    BigInteger& operator/=(const BigInteger& b) { _value /= b._value; return *this; }
    BigInteger& operator++() { ++_value; return *this; }
    friend bool operator==(const BigInteger& a, const BigInteger& b) { return a._value == b._value; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        const int c = a._value.compare(b._value);
        return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
    }
    template <class I, std::enable_if_t<std::is_integral_v<I>, int> = 0>
    explicit operator I() const { return static_cast<I>(_value); }

private:
    Value _value;
};

inline BigInteger Abs(const BigInteger& value) { return value.sign() < 0 ? -value : value; }

inline BigInteger PowerOfTen(int exponent) {
    return BigInteger(BigInteger::Value(boost::multiprecision::pow(BigInteger::Value(10), static_cast<unsigned>(exponent))));
}

// The 96-bit magnitude of a decimal, its scale and sign left out.
inline BigInteger Mantissa(const Decimal& value) {
    return (BigInteger(value.High()) << 64) | (BigInteger(value.Mid()) << 32) | BigInteger(value.Low());
}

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
        result = result * BigInteger(power) + BigInteger(value);
    }
    return result;
}

inline std::string ToString(const BigInteger& value) { return value.str(); }

// Throws OverflowError beyond the Decimal range.
inline Decimal ToDecimal(const BigInteger& value) {
    const BigInteger magnitude = Abs(value);
    if ((magnitude >> 96) != 0) throw OverflowError("Value was either too large or too small for a Decimal.");
    const auto low = static_cast<std::uint64_t>(magnitude & BigInteger(0xFFFFFFFFFFFFFFFFull));
    const auto high = static_cast<std::uint32_t>(magnitude >> 64);
    return Decimal(static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), high, value < 0, 0);
}

// The integral part, toward zero.
inline BigInteger ToBigInteger(const Decimal& value) {
    const Decimal whole = value.Truncate();
    const BigInteger result = Mantissa(whole);
    return whole.IsNegative() ? -result : result;
}

}  // namespace Engine
