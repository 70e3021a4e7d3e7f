/*
 * Checks how numbers are read and written under different cultures, mostly with tables of a
 * culture, an input and the expected result. Parsing tells malformed text from well-formed text
 * that does not fit the type, and formatting covers grouping, rounding and symbols. Most tests
 * build a Culture by name; the one that changes the process-wide current culture relies on the
 * fixture to put it back.
 */
#include "engine/big_integer.h"
#include "engine/culture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/errors.h"

namespace {

using Engine::Culture;
using Engine::Decimal;

constexpr const char* Nbsp = "\u00A0";

// Restores the current culture after each test.
class CultureTest : public ::testing::Test {
protected:
    void TearDown() override { Culture::SetCurrent(_saved); }

private:
    // Read when the fixture is constructed, which gtest does anew for each test before its body
    // runs. TearDown therefore restores the culture even after a failed assertion.
    std::string _saved = Culture::Current().Name();
};

TEST_F(CultureTest, ReadsSymbolsAndNamesFromTheLocaleData) {
    // The POSIX spelling is accepted: the underscore becomes a hyphen and the encoding suffix is
    // dropped.
    const Culture ru = Culture::FromName("ru_RU.UTF-8");
    EXPECT_EQ(ru.Name(), "ru-RU");
    EXPECT_EQ(ru.DecimalSeparator(), ",");
    EXPECT_EQ(ru.GroupSeparator(), Nbsp);
    EXPECT_EQ(ru.MinusSign(), "-");
    const Culture en = Culture::FromName("en-US");
    EXPECT_EQ(en.DecimalSeparator(), ".");
    EXPECT_EQ(en.GroupSeparator(), ",");
    // These names, the empty one included, lead to the invariant culture, whose own name is empty.
    for (const char* name : {"C", "POSIX", "", "en_US_POSIX", "C.UTF-8"}) EXPECT_EQ(Culture::FromName(name).Name(), "") << name;
    EXPECT_THROW(Culture::FromName("xx-YY"), Engine::ArgumentError);

    Culture::SetCurrent("ru-RU");
    EXPECT_EQ(Culture::Current().Name(), "ru-RU");
    EXPECT_EQ(Culture::Current().ParseDouble("2,5"), 2.5);
    Culture::SetCurrent("C");
    EXPECT_EQ(Culture::Current().DecimalSeparator(), ".");
}

// Format stands for text that is no number of the kind, Overflow for a proper number outside the
// type's range.
enum class Outcome { Value, Format, Overflow };

struct IntegerCase {
    const char* culture;
    const char* text;
    Outcome outcome;
    // Read just for the Value outcome; the other cases leave it at 0.
    long long expected = 0;
};

TEST_F(CultureTest, IntegersAllowOnlyWhitespaceAndALeadingSign) {
    // The limits are tried from both sides: 2147483647 is accepted and 2147483648, one more,
    // overflows. Group separators are refused even where the culture has them, so 1,000 is a
    // format error here although the floating-point parser takes it.
    const IntegerCase cases[] = {
        {"en-US", "12", Outcome::Value, 12},
        {"en-US", " \t-12 \n", Outcome::Value, -12},
        {"en-US", "+7", Outcome::Value, 7},
        {"en-US", "007", Outcome::Value, 7},
        {"en-US", "2147483647", Outcome::Value, 2147483647},
        {"en-US", "-2147483648", Outcome::Value, -2147483648LL},
        {"en-US", "2147483648", Outcome::Overflow},
        {"en-US", "12.5", Outcome::Format},
        {"en-US", "1,000", Outcome::Format},
        {"en-US", "- 5", Outcome::Format},
        {"en-US", "5-", Outcome::Format},
        {"en-US", "", Outcome::Format},
        {"en-US", "0x10", Outcome::Format},
        {"ru-RU", "1 000", Outcome::Format},
        {"ru-RU", "-42", Outcome::Value, -42},
    };
    for (const auto& c : cases) {
        const Culture culture = Culture::FromName(c.culture);
        switch (c.outcome) {
            case Outcome::Value: EXPECT_EQ(culture.ParseInt32(c.text), c.expected) << c.text; break;
            case Outcome::Format: EXPECT_THROW(culture.ParseInt32(c.text), Engine::FormatError) << c.text; break;
            case Outcome::Overflow: EXPECT_THROW(culture.ParseInt32(c.text), Engine::OverflowError) << c.text; break;
        }
    }
    const Culture en = Culture::FromName("en-US");
    EXPECT_EQ(en.ParseInt64("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(en.ParseInt64("9223372036854775808"), Engine::OverflowError);
    // A big integer has no upper limit, so 30 digits pass; the surrounding spaces and leading
    // zeros are dropped and the sign is kept.
    EXPECT_EQ(Engine::ToString(en.ParseBigInteger(" -000123456789012345678901234567890 ")),
              "-123456789012345678901234567890");
    // A fraction is refused even when it is zero.
    EXPECT_THROW(en.ParseBigInteger("1.0"), Engine::FormatError);
}

struct FloatCase {
    const char* culture;
    const char* text;
    double expected;
};

TEST_F(CultureTest, FloatsAllowSeparatorsExponentsAndSymbols) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Group separators are skipped without checking the size of the groups, so 1,5 reads as 15 in
    // en-US. In ru-RU an ordinary space works as well as the no-break one. Too large a value
    // becomes infinity and too small a one 0, with no exception.
    const FloatCase cases[] = {
        {"en-US", "1,234.5", 1234.5},
        {"en-US", "  -.5 ", -0.5},
        {"en-US", "1.5e3", 1500},
        {"en-US", "15E-1", 1.5},
        {"en-US", "1,5", 15},
        {"en-US", "1e400", inf},
        {"en-US", "-1e400", -inf},
        {"en-US", "1e-400", 0},
        {"en-US", "4.9e-324", 4.9e-324},
        {"en-US", "Infinity", inf},
        {"en-US", "-infinity", -inf},
        {"en-US", "\u221E", inf},
        {"ru-RU", "1\u00A0234,5", 1234.5},
        {"ru-RU", "1 234,5", 1234.5},
        {"ru-RU", "-0,25", -0.25},
        {"", "1,234.5", 1234.5},
    };
    // The comparison is exact, without a tolerance, so the parser has to return the nearest
    // double.
    for (const auto& c : cases) EXPECT_EQ(Culture::FromName(c.culture).ParseDouble(c.text), c.expected) << c.text;

    const Culture en = Culture::FromName("en-US");
    // NaN is not equal to itself, so it cannot go into the table above.
    EXPECT_TRUE(std::isnan(en.ParseDouble("NaN")));
    // Minus zero compares equal to zero; just the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(en.ParseDouble("-0")));
    // In en-US a comma may not come before the first digit and a plain space may not stand between
    // digits, though the comma and the Russian space are skipped inside a number.
    for (const char* bad : {"", ".", "1e", "1.2.3", "e5", ",5", "1 5", "12abc"})
        EXPECT_THROW(en.ParseDouble(bad), Engine::FormatError) << bad;
    EXPECT_THROW(Culture::FromName("ru-RU").ParseDouble("1.5"), Engine::FormatError);

    EXPECT_EQ(en.ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(en.ParseFloat("3.4028235e38"), std::numeric_limits<float>::max());
    // Beyond the float range the result is infinity, where the integer parsers throw.
    EXPECT_EQ(en.ParseFloat("1e39"), std::numeric_limits<float>::infinity());
}

TEST_F(CultureTest, DecimalsAllowSeparatorsAndATrailingSignButNoExponent) {
    // Results are compared as text because the scale counts: 1,234.50 keeps its final zero. A sign
    // may stand before or after the number, but -5- with both is refused below.
    const std::pair<const char*, const char*> en[] = {
        {"1,234.50", "1234.50"}, {" 5- ", "-5"}, {"-0.001", "-0.001"}, {"+.5", "0.5"}, {"1,2,3", "123"},
    };
    const Culture enUs = Culture::FromName("en-US");
    for (const auto& [text, expected] : en) EXPECT_EQ(enUs.ParseDecimal(text).ToString(), expected) << text;
    // This has 30 digits, while the largest decimal has 29.
    EXPECT_THROW(enUs.ParseDecimal("123456789012345678901234567890"), Engine::OverflowError);
    for (const char* bad : {"1e5", "-5-", "(5)", "", "1.2.3"}) EXPECT_THROW(enUs.ParseDecimal(bad), Engine::FormatError) << bad;
    const Culture ru = Culture::FromName("ru-RU");
    EXPECT_EQ(ru.ParseDecimal("1\u00A0000,25").ToString(), "1000.25");
    EXPECT_EQ(ru.ParseDecimal("-12,5").ToString(), "-12.5");
}

// The value sits inside the function, not in a field, because the cases format decimals, doubles
// and integers. The lambdas capture nothing, so they convert to a plain function pointer.
struct FormatCase {
    const char* culture;
    std::string (*format)(const Culture&);
    std::string expected;
};

// Lets expected texts show a no-break space as a visible underscore: 1_234,5 becomes 1 234,5 with
// the no-break space. The loop ends because the inserted text holds no underscore.
std::string Nb(std::string text) {
    for (auto at = text.find('_'); at != std::string::npos; at = text.find('_')) text.replace(at, 1, Nbsp);
    return text;
}

TEST_F(CultureTest, FormatsPatternsWithTheCulturesSymbols) {
    // Halves round away from zero: 1234.5 gives 1,235 and -2.5 gives -3. The doubles 2.675 and
    // 1.005 both lie slightly below their written values, yet the custom pattern gives 2.68 while
    // F2 gives 1.00, so the custom pattern rounds the short decimal form and F2 the exact binary
    // value. A negative number that rounds to zero loses its sign. In hi-IN the last three digits
    // form a group and the ones before go in pairs.
    const FormatCase cases[] = {
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("1234567.891"), "#,0.##"); }, "1,234,567.89"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("1234.5"), "#,0."); }, "1,235"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("-2.5"), "#,0."); }, "-3"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("0.125"), "#,0.##"); }, "0.13"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("1.50"), "#,0.##"); }, "1.5"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::MaxValue(), "#,0.##################"); },
         "79,228,162,514,264,337,593,543,950,335"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("0.1234567890123456789"), "#,0.##################"); },
         "0.123456789012345679"},
        {"en-US", [](const Culture& c) { return c.Format(0.125, "#,0.##"); }, "0.13"},
        {"en-US", [](const Culture& c) { return c.Format(2.675, "#,0.##"); }, "2.68"},
        {"en-US", [](const Culture& c) { return c.Format(-0.001, "#,0.##"); }, "0"},
        {"en-US", [](const Culture& c) { return c.Format(0.999, "#,0.##"); }, "1"},
        {"en-US", [](const Culture& c) { return c.Format(1e21, "#,0."); }, "1,000,000,000,000,000,000,000"},
        {"en-US", [](const Culture& c) { return c.Format(1.5, "0.00"); }, "1.50"},
        {"en-US", [](const Culture& c) { return c.Format(1.005, "F2"); }, "1.00"},
        {"en-US", [](const Culture& c) { return c.Format(0.125, "F2"); }, "0.13"},
        {"en-US", [](const Culture& c) { return c.Format(1234.5678, "F0"); }, "1235"},
        {"en-US", [](const Culture& c) { return c.Format(Decimal::Parse("1234.5"), "N2"); }, "1,234.50"},
        {"en-US", [](const Culture& c) { return c.Format(std::int64_t{-1234567}, "#,0."); }, "-1,234,567"},
        {"en-US", [](const Culture& c) { return c.Format(std::numeric_limits<double>::quiet_NaN(), "#,0."); }, "NaN"},
        {"en-US", [](const Culture& c) { return c.Format(-std::numeric_limits<double>::infinity(), "#,0."); }, "-\u221E"},
        {"ru-RU", [](const Culture& c) { return c.Format(Decimal::Parse("1234567.891"), "#,0.##"); }, Nb("1_234_567,89")},
        {"ru-RU", [](const Culture& c) { return c.Format(-1234.5, "#,0.##"); }, Nb("-1_234,5")},
        {"ru-RU", [](const Culture& c) { return c.Format(1234.5, "F2"); }, "1234,50"},
        {"hi-IN", [](const Culture& c) { return c.Format(1234567, "#,0."); }, "12,34,567"},
        {"", [](const Culture& c) { return c.Format(1234.5, "#,0.##"); }, "1,234.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.format(Culture::FromName(c.culture)), c.expected) << c.expected;
    // An empty format, exponents, sections for negative numbers, a scaling comma and hexadecimal
    // are refused with an exception, not formatted in some approximate way.
    for (const char* bad : {"", "0.0E+0", "#,##0.00;(#)", "0,", "X2"})
        EXPECT_THROW(Culture::Invariant().Format(1.0, bad), Engine::ArgumentError) << bad;
}

}  // namespace
