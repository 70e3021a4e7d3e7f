/*
 * Does decimal arithmetic on a 96-bit integer mantissa, a sign and a scale, the number of decimal
 * places. Operations bring their operands to big integers, aligning the scales where needed,
 * compute there without loss and then shrink the result. Fit does that by dropping places with
 * rounding until the mantissa fits, and throws OverflowError when none are left to drop; division
 * searches for its places itself. Make packs a mantissa that already fits, and the constructor
 * beneath it checks the scale and keeps zero from being negative.
 */
#include "engine/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

#include "engine/big_integer.h"
#include "engine/errors.h"

namespace Engine {

namespace {

// Every result is computed exactly on big integers and then fitted into 96 bits and 28 places.
enum class Rounding { HalfEven, HalfAwayFromZero, TowardZero };

const char* const OverflowMessage = "Value was either too large or too small for a Decimal.";

// 2^96 - 1, or 79228162514264337593543950335: 29 digits, though not every 29-digit number fits.
const BigInteger& MaxMantissa() {
    static const BigInteger max = (BigInteger(1) << 96) - 1;
    return max;
}

BigInteger Signed(const Decimal& d) { return d.IsNegative() ? BigInteger(-Mantissa(d)) : Mantissa(d); }

// The mantissa must already be non-negative and fit 96 bits; nothing here checks it.
Decimal Make(const BigInteger& mantissa, int scale, bool negative) {
    const auto low = static_cast<std::uint64_t>(mantissa & 0xFFFFFFFFFFFFFFFFull);
    const auto high = static_cast<std::uint32_t>(mantissa >> 64);
    return Decimal(static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), high, negative, scale);
}

// numerator / denominator for non-negative operands, rounded to an integer.
BigInteger DivideRounded(const BigInteger& numerator, const BigInteger& denominator, Rounding rounding) {
    BigInteger::Value q, r;
    boost::multiprecision::divide_qr(numerator.value(), denominator.value(), q, r);
    const BigInteger quotient(std::move(q)), remainder(std::move(r));
    if (rounding == Rounding::TowardZero || remainder == 0) return quotient;
    const BigInteger twice = remainder * 2;
    // At an exact half, HalfEven rounds up only an odd quotient: 25 / 10 gives 2 and 35 / 10 gives
    // 4, where HalfAwayFromZero gives 3 and 4. Doubling the remainder keeps the comparison in
    // integers.
    const bool up = rounding == Rounding::HalfAwayFromZero
                        ? twice >= denominator
                        : twice > denominator || (twice == denominator && (quotient & 1) != 0);
    return up ? BigInteger(quotient + 1) : quotient;
}

// A rough lower bound of the decimal digits of a positive number.
int DigitsAtLeast(const BigInteger& value) {
    if (value == 0) return 0;
    // The highest set bit times log10(2) estimates the digits. It may fall short but must not
    // exceed the true count, or Fit would drop places it could keep.
    return static_cast<int>(static_cast<double>(boost::multiprecision::msb(value.value())) * 0.30102999566398) + 1;
}

// The decimal nearest to mantissa × 10^-scale that has at most 28 places and fits 96 bits.
Decimal Fit(BigInteger mantissa, int scale, bool negative, Rounding rounding = Rounding::HalfEven) {
    // A negative scale means trailing zeros left of the point, so they are multiplied out: 1 at
    // scale -6 becomes 1000000 at scale 0.
    if (scale < 0) {
        mantissa *= PowerOfTen(-scale);
        scale = 0;
    }
    // A starting point that skips hopeless tries: at least the places beyond 28 must go, and so
    // must digits far beyond the 29 that can fit. The loop finds the exact number.
    int drop = std::max({0, scale - Decimal::MaxScale, DigitsAtLeast(mantissa) - 31});
    while (drop <= scale) {
        const BigInteger power = PowerOfTen(drop);
        if (mantissa / power <= MaxMantissa()) {
            // Rounds from the full mantissa on each try, so digits are never rounded twice.
            // Rounding up can carry past the limit even though the truncated quotient fitted,
            // hence the second check and one more dropped place.
            BigInteger rounded = DivideRounded(mantissa, power, rounding);
            if (rounded <= MaxMantissa()) return Make(rounded, scale - drop, negative);
        }
        ++drop;
    }
    throw OverflowError(OverflowMessage);
}

Decimal AddSigned(const Decimal& a, const Decimal& b, bool subtract) {
    // Both operands move to the larger scale, which the sum keeps if it fits: 1.5 + 0.25 is 150 +
    // 25 = 175 at scale 2, and 1.50 + 0.50 is 2.00.
    const int scale = std::max(a.Scale(), b.Scale());
    BigInteger left = Signed(a) * PowerOfTen(scale - a.Scale());
    BigInteger right = Signed(b) * PowerOfTen(scale - b.Scale());
    BigInteger sum = subtract ? BigInteger(left - right) : BigInteger(left + right);
    const bool negative = sum < 0;
    return Fit(Abs(sum), scale, negative);
}

}  // namespace

// Negating as unsigned is defined even for the smallest std::int64_t, whose magnitude 2^63 has no
// positive std::int64_t.
Decimal::Decimal(std::int64_t value)
    : _low(value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value)), _negative(value < 0) {}

Decimal::Decimal(double value) {
    if (!std::isfinite(value)) throw OverflowError(OverflowMessage);
    if (value == 0) return;
    char buffer[32];
    // Keeps 15 significant digits, so the binary noise of a double goes away: 0.1 becomes exactly
    // 0.1.
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));  // d.dddddddddddddde±x
    std::string_view text(buffer);
    std::string digits;
    digits += text[0];
    digits += text.substr(2, 14);
    int exponent = 0;
    const auto exponentText = text.substr(text.find('e') + 1);
    // std::from_chars doesn't accept a leading plus, so it is skipped.
    std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                    exponent);
    // The 15 digits form an integer, 14 of them after the point. For 1500 the exponent is 3 and
    // the scale 11; the loop below strips 11 zeros and leaves 1500 at scale 0. From 1e15 up the
    // scale is negative, which Fit multiplies out.
    int scale = 14 - exponent;
    while (scale > 0 && digits.back() == '0') {
        digits.pop_back();
        --scale;
    }
    const Decimal result = Fit(BigIntegerFromDigits(digits), scale, value < 0);
    if (!result.IsZero()) *this = result;  // what rounds away entirely is a plain 0
}

Decimal::Decimal(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi, bool negative, int scale)
    : _low((static_cast<std::uint64_t>(mid) << 32) | lo), _high(hi) {
    // Checked before the cast to eight bits, which would wrap a value such as 256 to 0.
    if (scale < 0 || scale > MaxScale)
        throw ArgumentOutOfRangeError("scale", "Decimal's scale value must be between 0 and 28, inclusive.");
    _scale = static_cast<std::uint8_t>(scale);
    _negative = negative && !IsZero();
}

Decimal Decimal::MaxValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, false, 0); }

Decimal Decimal::MinValue() { return Decimal(0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, true, 0); }

// Takes an optional sign, digits and at most one point, which may come first or last. Spaces,
// group separators and exponents are rejected, as is text without a digit. Digits beyond the
// precision are rounded half to even by Fit.
Decimal Decimal::Parse(std::string_view text) {
    const auto fail = [&]() -> Decimal {
        throw FormatError("The input string '" + std::string(text) + "' was not in a correct format.");
    };
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) negative = text[pos++] == '-';
    std::string digits;
    int scale = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            digits += c;
            if (point) ++scale;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return fail();
        }
    }
    if (digits.empty()) return fail();
    return Fit(BigIntegerFromDigits(digits), scale, negative);
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    result._negative = !_negative && !IsZero();
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) { return AddSigned(a, b, false); }

Decimal operator-(const Decimal& a, const Decimal& b) { return AddSigned(a, b, true); }

// The scales add up, so 1.5 × 1.5 is 225 at scale 2. They can reach 56, and Fit brings them back
// to 28 or fewer.
Decimal operator*(const Decimal& a, const Decimal& b) {
    return Fit(Mantissa(a) * Mantissa(b), a.Scale() + b.Scale(), a.IsNegative() != b.IsNegative());
}

Decimal operator/(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivideByZeroError("Attempted to divide by zero.");
    const bool negative = a.IsNegative() != b.IsNegative();
    BigInteger numerator = Mantissa(a);
    const BigInteger denominator = Mantissa(b);
    int scale = a.Scale() - b.Scale();
    // Scaling the numerator instead of keeping a negative scale: 1 / 0.5 becomes 10 / 5 at scale
    // 0.
    if (scale < 0) {
        numerator *= PowerOfTen(-scale);
        scale = 0;
    }
    // An exact quotient keeps its scale and trailing zeros, so 2.50 / 5 is 0.50.
    if (numerator % denominator == 0) return Fit(numerator / denominator, scale, negative);

    // Inexact: the most places whose quotient still fits, then rounding, then no trailing zeros.
    int places = Decimal::MaxScale - scale;
    // The truncated quotient only finds a starting number of places cheaply: 1 / 3 keeps 28, while
    // 100 / 3 has to go down to 27.
    BigInteger quotient = numerator * PowerOfTen(places) / denominator;
    while (places > 0 && quotient > MaxMantissa()) {
        quotient /= 10;
        --places;
    }
    // Divides again from the full numerator for correct rounding. One more place goes if rounding
    // carries past the limit, and with no places left the result is out of range.
    for (;; --places) {
        quotient = DivideRounded(numerator * PowerOfTen(places), denominator, Rounding::HalfEven);
        if (quotient <= MaxMantissa()) break;
        if (places == 0) throw OverflowError(OverflowMessage);
    }
    scale += places;
    // Removes the padding of the extra places, so 1 / 8 is 0.125 and not 28 places long.
    while (scale > 0 && quotient % 10 == 0) {
        quotient /= 10;
        --scale;
    }
    return Make(quotient, scale, negative);
}

Decimal operator%(const Decimal& a, const Decimal& b) {
    if (b.IsZero()) throw DivideByZeroError("Attempted to divide by zero.");
    const int scale = std::max(a.Scale(), b.Scale());
    const BigInteger dividend = Mantissa(a) * PowerOfTen(scale - a.Scale());
    const BigInteger divisor = Mantissa(b) * PowerOfTen(scale - b.Scale());
    // A smaller dividend is its own remainder and is returned with its own scale.
    if (dividend < divisor) return a;
    // Make is enough without Fit: the remainder is no larger than the dividend and smaller than
    // the divisor, and the one with the larger scale is an unscaled 96-bit mantissa. 5.5 % 2 is 55
    // % 20 = 15 at scale 1, or 1.5, with the dividend's sign.
    return Make(dividend % divisor, scale, a.IsNegative());
}

// Aligning the scales makes 1.0 and 1.00 equal.
int Decimal::Compare(const Decimal& other) const {
    const int scale = std::max(Scale(), other.Scale());
    const BigInteger left = Signed(*this) * PowerOfTen(scale - Scale());
    const BigInteger right = Signed(other) * PowerOfTen(scale - other.Scale());
    return left < right ? -1 : (left > right ? 1 : 0);
}

Decimal Decimal::Round(int decimals, MidpointRounding mode) const {
    if (decimals < 0 || decimals > MaxScale)
        throw ArgumentOutOfRangeError("decimals", "Rounding digits must be between 0 and 28, inclusive.");
    // Rounding never adds places: 1.5 rounded to 3 places stays 1.5.
    if (Scale() <= decimals) return *this;
    const Rounding rounding = mode == MidpointRounding::ToEven ? Rounding::HalfEven : Rounding::HalfAwayFromZero;
    return Make(DivideRounded(Mantissa(*this), PowerOfTen(Scale() - decimals), rounding), decimals, IsNegative());
}

Decimal Decimal::Truncate() const {
    return Make(DivideRounded(Mantissa(*this), PowerOfTen(Scale()), Rounding::TowardZero), 0, IsNegative());
}

std::string Decimal::ToString() const {
    std::string digits = Mantissa(*this).str();
    const auto scale = static_cast<std::size_t>(Scale());
    // Pads so that one digit stands before the point: mantissa 5 at scale 2 becomes "005", then
    // "0.05". Trailing zeros of the scale are written.
    if (digits.size() <= scale) digits.insert(0, scale + 1 - digits.size(), '0');
    if (scale > 0) digits.insert(digits.size() - scale, 1, '.');
    return IsNegative() ? "-" + digits : digits;
}

double Decimal::ToDouble() const {
    // Going through text leaves the rounding to std::from_chars, which gives the nearest double
    // whatever the C locale is.
    const std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

std::int64_t Decimal::ToInt64() const {
    // The fraction is cut before the range check, so 9223372036854775807.9 still converts.
    const BigInteger whole = Signed(Truncate());
    if (whole < std::numeric_limits<std::int64_t>::min() || whole > std::numeric_limits<std::int64_t>::max())
        throw OverflowError("Value was either too large or too small for an Int64.");
    return static_cast<std::int64_t>(whole);
}

std::int32_t Decimal::ToInt32() const {
    const BigInteger whole = Signed(Truncate());
    if (whole < std::numeric_limits<std::int32_t>::min() || whole > std::numeric_limits<std::int32_t>::max())
        throw OverflowError("Value was either too large or too small for an Int32.");
    return static_cast<std::int32_t>(whole);
}

std::string ToString(const Decimal& value) { return value.ToString(); }

std::ostream& operator<<(std::ostream& out, const Decimal& value) { return out << value.ToString(); }

}  // namespace Engine
