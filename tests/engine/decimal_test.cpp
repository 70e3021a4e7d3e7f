/*
 * Pins down the exact results of Decimal: a whole-number coefficient below 2^96 with up to 28
 * decimal places. Values are written as text and compared as text where the scale matters, because
 * operator== treats 1.50 and 1.5 as equal. The tables cover arithmetic, rounding and parsing, and
 * the later tests cover conversion to and from integers, doubles and BigInteger.
 */
#include "engine/decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "engine/big_integer.h"
#include "engine/errors.h"

namespace {

using Engine::Decimal;
using Engine::MidpointRounding;

// Parse throws on bad or too large text, so the throwing tests can use this helper directly.
Decimal D(const char* text) { return Decimal::Parse(text); }

struct ArithmeticCase {
    const char* left;
    char op;
    const char* right;
    const char* expected;
};

Decimal Apply(const ArithmeticCase& c) {
    const Decimal a = D(c.left), b = D(c.right);
    switch (c.op) {
        case '+': return a + b;
        case '-': return a - b;
        case '*': return a * b;
        case '/': return a / b;
        // Remainder is the fallback, so a mistyped operator in a table row would be computed as %.
        default: return a % b;
    }
}

TEST(DecimalTest, ArithmeticKeepsTheScaleAndRoundsLikeTheStoredType) {
    // Products add the scales (1.10 * 1.10 has four decimals) and sums keep the larger one.
    // Quotients are carried as far as the coefficient allows: 800 / 9 stops at 28 digits, because
    // 29 eights would exceed 79228162514264337593543950335. A remainder takes the sign of the left
    // operand. In the last two rows the sum has no room for a fraction, so it is rounded to a
    // whole number, and the tie at ...334.5 goes to the even ...334.
    const ArithmeticCase cases[] = {
        {"1.5", '*', "2", "3.0"},
        {"1.10", '*', "1.10", "1.2100"},
        {"1.50", '+', "1", "2.50"},
        {"0.1", '+', "0.2", "0.3"},
        {"1", '-', "1.00", "0.00"},
        {"-2.5", '-', "0.75", "-3.25"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"10", '/', "3", "3.3333333333333333333333333333"},
        {"800", '/', "9", "88.88888888888888888888888889"},
        {"1", '/', "8", "0.125"},
        {"1.00", '/', "1", "1.00"},
        {"10", '/', "2.5", "4"},
        {"-7", '/', "2", "-3.5"},
        {"7", '%', "3", "1"},
        {"-7", '%', "3", "-1"},
        {"5.5", '%', "2", "1.5"},
        {"1.5", '%', "2.00", "1.5"},
        {"1.2345678901234567890123456789", '*', "1.1", "1.3580246791358024679135802468"},
        {"79228162514264337593543950335", '+', "0.4", "79228162514264337593543950335"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Apply(c).ToString(), c.expected) << c.left << ' ' << c.op << ' ' << c.right;
}

TEST(DecimalTest, OverflowAndZeroDivisorThrow) {
    const Decimal max = Decimal::MaxValue();
    EXPECT_EQ(max.ToString(), "79228162514264337593543950335");
    EXPECT_EQ(Decimal::MinValue().ToString(), "-79228162514264337593543950335");
    EXPECT_THROW(max + Decimal(1), Engine::OverflowError);
    EXPECT_THROW(max + D("0.5"), Engine::OverflowError);  // rounds half to even, up to 2^96
    EXPECT_THROW(max * Decimal(2), Engine::OverflowError);
    // Dividing by 0.1 multiplies by ten, so division can overflow too.
    EXPECT_THROW(max / D("0.1"), Engine::OverflowError);
    EXPECT_THROW(Decimal::MinValue() - Decimal(1), Engine::OverflowError);
    EXPECT_THROW(D("79228162514264337593543950336"), Engine::OverflowError);
    EXPECT_THROW(Decimal(1) / Decimal(0), Engine::DivideByZeroError);
    // A zero with decimals is still a zero divisor.
    EXPECT_THROW(Decimal(1) % D("0.00"), Engine::DivideByZeroError);
}

TEST(DecimalTest, ComparisonIgnoresScaleAndSignOfZero) {
    EXPECT_EQ(D("1.50"), D("1.5"));
    EXPECT_EQ(D("-0.00"), Decimal(0));
    EXPECT_LT(D("1.5"), D("1.51"));
    EXPECT_LT(D("-2"), D("-1.99"));
    // Both sides have the same 29 digits and differ in scale, so comparing coefficients alone
    // would call them equal.
    EXPECT_GT(Decimal::MaxValue(), D("7922816251426433759354395033.5"));
    EXPECT_EQ(D("79228162514264337593543950334.9"), Decimal::MaxValue());  // 30 digits round to 29
    EXPECT_EQ(-D("1.5"), D("-1.5"));
    // Negating zero must not leave a minus sign in the text.
    EXPECT_EQ((-Decimal(0)).ToString(), "0");
}

struct RoundCase {
    const char* value;
    int decimals;
    MidpointRounding mode;
    const char* expected;
};

TEST(DecimalTest, RoundsToEvenOrAwayFromZero) {
    constexpr auto even = MidpointRounding::ToEven;
    constexpr auto away = MidpointRounding::AwayFromZero;
    // 1.225 is a true tie here, since decimals hold it exactly: to even gives 1.22, away from zero
    // gives 1.23. Asking for more decimals than the value has adds no zeros, so 1.5 at 3 stays
    // 1.5, while 9.995 carries into 10.00 and keeps both places.
    const RoundCase cases[] = {
        {"2.5", 0, even, "2"},        {"3.5", 0, even, "4"},       {"-2.5", 0, even, "-2"},
        {"2.5", 0, away, "3"},        {"-2.5", 0, away, "-3"},     {"1.2345", 2, even, "1.23"},
        {"1.235", 2, even, "1.24"},   {"1.225", 2, even, "1.22"},  {"1.225", 2, away, "1.23"},
        {"1.5", 3, even, "1.5"},      {"9.995", 2, away, "10.00"}, {"0.4", 0, even, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(D(c.value).Round(c.decimals, c.mode).ToString(), c.expected) << c.value;
    // Truncate drops the fraction towards zero, so -1.9 gives -1 and not -2.
    EXPECT_EQ(D("-1.9").Truncate().ToString(), "-1");
    EXPECT_EQ(D("123.999").Truncate().ToString(), "123");
    // 28 is the largest scale, so 29 is refused even for a value that needs no rounding.
    EXPECT_THROW(D("1").Round(29), Engine::ArgumentOutOfRangeError);
}

TEST(DecimalTest, TextRoundTripsAndRoundsExtraDigits) {
    // Digits past the 28th decimal are rounded half to even: a 5 in the 29th place after zeros
    // gives 0, but after a 1 it gives 2. The last row is limited by the coefficient instead,
    // keeping 29 digits in all.
    const std::pair<const char*, const char*> cases[] = {
        {"1.50", "1.50"},
        {"-0.001", "-0.001"},
        {".5", "0.5"},
        {"+007", "7"},
        {"0.000", "0.000"},
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"0.00000000000000000000000000005", "0.0000000000000000000000000000"},
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"123456789012345678901234567.891", "123456789012345678901234567.89"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(D(text).ToString(), expected) << text;
    // Exponents, spaces and commas are refused, and so is a sign or point without a digit.
    for (const char* bad : {"", "-", ".", "1.2.3", "1e5", " 1", "1,5", "abc"})
        EXPECT_THROW(D(bad), Engine::FormatError) << bad;
    std::ostringstream out;
    out << D("-12.340");
    EXPECT_EQ(out.str(), "-12.340");
}

TEST(DecimalTest, ConvertsFromAndToOtherNumbers) {
    // The smallest int64 has no positive counterpart in its own type, so its magnitude cannot be
    // taken by plain negation.
    EXPECT_EQ(Decimal(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
    EXPECT_EQ(Decimal(std::numeric_limits<std::uint64_t>::max()).ToString(), "18446744073709551615");
    // Doubles are rounded to 15 significant digits, which turns 0.1 + 0.2 (0.30000000000000004)
    // into 0.3. Values too small for 28 decimals become 0.
    const std::pair<double, const char*> fromDouble[] = {
        {0.1, "0.1"},
        {1.0 / 3.0, "0.333333333333333"},
        {-2.5, "-2.5"},
        {100.0, "100"},
        {1e20, "100000000000000000000"},
        {0.1 + 0.2, "0.3"},
        {1e-30, "0"},
        {1.23456789e-20, "0.0000000000000000000123456789"},
    };
    for (const auto& [value, expected] : fromDouble) EXPECT_EQ(Decimal(value).ToString(), expected) << value;
    EXPECT_THROW(Decimal(1e30), Engine::OverflowError);
    EXPECT_THROW(Decimal(std::nan("")), Engine::OverflowError);
    EXPECT_THROW(Decimal(std::numeric_limits<double>::infinity()), Engine::OverflowError);

    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-1234.5678").ToDouble(), -1234.5678);
    EXPECT_EQ(D("1.9").ToInt64(), 1);
    EXPECT_EQ(D("-1.9").ToInt32(), -1);
    // The fraction is cut before the range check, so this value still fits although it lies below
    // the int64 minimum.
    EXPECT_EQ(D("-9223372036854775808.9").ToInt64(), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(D("9223372036854775808").ToInt64(), Engine::OverflowError);
    EXPECT_THROW(D("2147483648").ToInt32(), Engine::OverflowError);
}

TEST(DecimalTest, BigIntegersConvertWithinTheRange) {
    const Engine::BigInteger max = Engine::BigIntegerFromDigits("79228162514264337593543950335");
    EXPECT_EQ(Engine::ToDecimal(max), Decimal::MaxValue());
    EXPECT_EQ(Engine::ToDecimal(Engine::BigInteger(-max)), Decimal::MinValue());
    EXPECT_THROW(Engine::ToDecimal(Engine::BigInteger(max + 1)), Engine::OverflowError);
    // The conversion cuts the fraction towards zero: .99 does not round up.
    EXPECT_EQ(Engine::ToString(Engine::ToBigInteger(D("-123456789012345678901234.99"))), "-123456789012345678901234");
    // Leading zeros are dropped, and the 30-digit value shows that BigInteger reaches past the
    // Decimal range.
    EXPECT_EQ(Engine::ToString(Engine::BigIntegerFromDigits("000123456789012345678901234567890")),
              "123456789012345678901234567890");
}

}  // namespace
