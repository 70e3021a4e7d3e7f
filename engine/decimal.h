#pragma once
// An exact decimal number as the stored files define it: a 96-bit unsigned mantissa, a scale
// of 0 to 28 decimal places and a sign, range ±79228162514264337593543950335.
// Results keep the scale their operation gives (1.5 * 2 is 3.0, 1.50 + 1 is 2.50) and the text
// shows it; comparisons ignore it (1.50 == 1.5). Zero is never negative.
// Overflow throws OverflowError, a zero divisor DivideByZeroError (platform/errors.h).

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace Engine {

enum class MidpointRounding { ToEven, AwayFromZero };

class Decimal {
public:
    static constexpr int MaxScale = 28;

    constexpr Decimal() = default;
    Decimal(std::int32_t value) : Decimal(static_cast<std::int64_t>(value)) {}
    Decimal(std::int64_t value);
    Decimal(std::uint64_t value) : _low(value) {}
    // The value rounded to 15 significant digits, trailing zeros dropped, as a cast from a
    // double gives; throws OverflowError for NaN, infinities and values beyond the range.
    explicit Decimal(double value);
    // The stored parts; throws ArgumentOutOfRangeError for a scale outside 0..28.
    Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale);

    static Decimal MaxValue();
    static Decimal MinValue();
    // Reads the invariant form that ToString writes: an optional sign, digits and optionally a
    // '.' and more digits. Digits beyond what fits are rounded half to even. Throws FormatError
    // on any other text and OverflowError beyond the range.
    static Decimal Parse(std::string_view text);

    std::uint32_t Low() const { return static_cast<std::uint32_t>(_low); }
    std::uint32_t Mid() const { return static_cast<std::uint32_t>(_low >> 32); }
    std::uint32_t High() const { return _high; }
    int Scale() const { return _scale; }
    bool IsNegative() const { return _negative; }
    bool IsZero() const { return _low == 0 && _high == 0; }

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    // The scales add up; beyond 28 places or 96 bits the product is rounded half to even.
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // An exact quotient keeps the natural scale (1.00 / 1 is 1.00); otherwise as many digits
    // as fit (at most 28 places), rounded half to even, trailing zeros dropped.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    // The remainder of the truncated quotient, with the sign of the dividend.
    friend Decimal operator%(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }
    Decimal& operator%=(const Decimal& other) { return *this = *this % other; }

    friend bool operator==(const Decimal& a, const Decimal& b) { return a.Compare(b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.Compare(b) <=> 0; }

    // Rounded to `decimals` places (0..28); a value with fewer places stays as it is.
    Decimal Round(int decimals = 0, MidpointRounding mode = MidpointRounding::ToEven) const;
    Decimal Round(MidpointRounding mode) const { return Round(0, mode); }
    // The integral part, toward zero.
    Decimal Truncate() const;

    // Invariant text with every place of the scale: "-1.50", "0.001", "3".
    std::string ToString() const;
    // The nearest double.
    double ToDouble() const;
    // Truncated toward zero; throw OverflowError outside the target range.
    std::int64_t ToInt64() const;
    std::int32_t ToInt32() const;

private:
    int Compare(const Decimal& other) const;

    std::uint64_t _low = 0;  // bits 0..63 of the mantissa
    std::uint32_t _high = 0;  // bits 64..95
    std::uint8_t _scale = 0;
    bool _negative = false;
};

std::string ToString(const Decimal& value);
std::ostream& operator<<(std::ostream& out, const Decimal& value);

}  // namespace Engine
