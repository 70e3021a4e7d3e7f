/*
 * Checks conversions from loosely typed values to numbers, timestamps, enums, bytes and digests.
 * Number conversions sit in a table of closures: the fixture's log listener gathers error lines
 * while a closure runs, then both the result and the gathered lines are compared. The fixture also
 * fixes the culture, because separators in number text depend on it, and puts the earlier one back
 * at the end. Enum conversion differs from the number conversions in that unreadable text throws
 * and logs nothing.
 */
#include "engine/big_integer.h"
#include "framework/core/utils_convert.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/culture.h"
#include "engine/log.h"

namespace {

// Green skips to 5, so the tests can tell a number from a position, and 3 and 7 stay undeclared.
enum class Color { None, Red, Green = 5 };

}  // namespace

// A specialization must stand in a namespace that encloses Engine. The unnamed namespace does not,
// so it is closed before this and reopened after.
template <>
struct Engine::EnumNames<Color> {
    static constexpr std::array<std::pair<Color, std::string_view>, 3> values{
        {{Color::None, "None"}, {Color::Red, "Red"}, {Color::Green, "Green"}}};
};

namespace {

using Engine::Value;
namespace Utils = Vorn::Utils;

// Runs in en-US and records the error lines.
class UtilsConvertTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Culture::SetCurrent("en-US"); }
    void TearDown() override { Engine::Culture::SetCurrent(_savedCulture); }

    std::vector<std::string> errors;

private:
    // Read while the fixture is constructed, which is before SetUp switches the culture, so
    // TearDown gets the name that was current earlier.
    std::string _savedCulture = Engine::Culture::Current().Name();
    // The callback writes to errors, which is declared first and therefore outlives the listener.
    // Levels other than Error are dropped.
    Engine::ScopedLogListener _listener{[this](const std::string& message, Engine::LogLevel level) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    }};
};

// One row of the number table. Results are compared as text, so that int, long, float, decimal and
// big integer conversions can share it. An empty error means that nothing may be logged.
struct ConvertCase {
    const char* name;
    std::function<std::string()> convert;
    std::string expected;
    std::optional<std::string> error;  // the logged line, when the conversion fails
};

// Formats through Value because std::to_string would pad 1.5 to 1.500000.
std::string Text(float value) { return Value(value).ToString(); }

TEST_F(UtilsConvertTest, ConversionsFallBackAndLogOnFailure) {
    const Value list = Value::ParseJson("[1]");
    // Numeric input is rounded with halves going to the even neighbour (2.5 gives 2, 3.5 gives 4,
    // -3.5 gives -4), while the text "12.5" is refused as an int. A refused value gives the
    // fallback, or 0 without one, and logs one line. Null gives a silent 0 even when a decimal
    // fallback of 3 is passed; only the big integer conversion treats null as a failure. The
    // shifted value 2^96 is one more than the largest decimal.
    const ConvertCase cases[] = {
        {"int from text", [] { return std::to_string(Utils::ToInt(Value("12"))); }, "12", {}},
        {"int from decimal text", [] { return std::to_string(Utils::ToInt(Value("12.5"))); }, "0",
         "Can't convert '12.5' to int/int32"},
        {"int fallback", [] { return std::to_string(Utils::ToInt(Value("twelve"), 7)); }, "7",
         "Can't convert 'twelve' to int/int32"},
        {"int halves to even, down", [] { return std::to_string(Utils::ToInt(Value(2.5))); }, "2", {}},
        {"int halves to even, up", [] { return std::to_string(Utils::ToInt(Value(3.5))); }, "4", {}},
        {"int negative half", [] { return std::to_string(Utils::ToInt(Value(-2.5))); }, "-2", {}},
        {"int near", [] { return std::to_string(Utils::ToInt(Value(2.6))); }, "3", {}},
        {"int from null", [] { return std::to_string(Utils::ToInt(Value())); }, "0", {}},
        {"int from bool", [] { return std::to_string(Utils::ToInt(Value(true))); }, "1", {}},
        {"int from wide long", [] { return std::to_string(Utils::ToInt(Value(std::int64_t{3'000'000'000}))); }, "0",
         "Can't convert '3000000000' to int/int32"},
        {"int from wide double", [] { return std::to_string(Utils::ToInt(Value(2147483648.0))); }, "0",
         "Can't convert '2147483648' to int/int32"},
        {"int from list", [&] { return std::to_string(Utils::ToInt(list, -1)); }, "-1", "Can't convert '[1]' to int/int32"},
        {"long from text", [] { return std::to_string(Utils::ToLong(Value("-9223372036854775808"))); },
         "-9223372036854775808", {}},
        {"long from huge text", [] { return std::to_string(Utils::ToLong(Value("9223372036854775808"), 5)); }, "5",
         "Can't convert '9223372036854775808' to long/int64"},
        {"long from double", [] { return std::to_string(Utils::ToLong(Value(-3.5))); }, "-4", {}},
        {"long from int", [] { return std::to_string(Utils::ToLong(Value(42))); }, "42", {}},
        {"float from grouped text", [] { return Text(Utils::ToFloat(Value("1,234.5"))); }, "1234.5", {}},
        {"float from exponent", [] { return Text(Utils::ToFloat(Value("-2.5e-1"))); }, "-0.25", {}},
        {"float from text", [] { return Text(Utils::ToFloat(Value("x"), 1.5f)); }, "1.5", "Can't convert 'x' to float"},
        {"float from null", [] { return Text(Utils::ToFloat(Value())); }, "0", {}},
        {"decimal from text", [] { return Utils::ToDecimal(Value("1,234.50"), 0).ToString(); }, "1234.50", {}},
        {"decimal from double", [] { return Utils::ToDecimal(Value(0.1), 0).ToString(); }, "0.1", {}},
        {"decimal from long", [] { return Utils::ToDecimal(Value(std::int64_t{-12}), 0).ToString(); }, "-12", {}},
        {"decimal from null", [] { return Utils::ToDecimal(Value(), 3).ToString(); }, "0", {}},
        {"decimal from exponent", [] { return Utils::ToDecimal(Value("1e5"), 3).ToString(); }, "3",
         "Can't convert '1e5' to decimal"},
        {"decimal from huge double", [] { return Utils::ToDecimal(Value(1e30), 0).ToString(); }, "0",
         "Can't convert '1e+30' to decimal"},
        {"decimal from big integer",
         [] { return Utils::ToDecimal(Engine::BigIntegerFromDigits("123456789012345678901234567"), 0).ToString(); },
         "123456789012345678901234567", {}},
        {"decimal from huge big integer",
         [] { return Utils::ToDecimal(Engine::BigInteger(1) << 96, 0).ToString(); }, "0",
         "Can't convert '79228162514264337593543950336' to decimal"},
        {"big integer from null", [] { return Engine::ToString(Utils::ToBigInteger(Value(), 42)); }, "42",
         "Can't convert '' to BigInteger"},
        {"big integer from long text",
         [] { return Engine::ToString(Utils::ToBigInteger(Value("-123456789012345678901234567890"))); },
         "-123456789012345678901234567890", {}},
        {"big integer from int", [] { return Engine::ToString(Utils::ToBigInteger(Value(12))); }, "12", {}},
        {"big integer from decimal text", [] { return Engine::ToString(Utils::ToBigInteger(Value("1.5"))); }, "0",
         "Can't convert '1.5' to BigInteger"},
    };
    for (const auto& c : cases) {
        // The list is shared by all rows, so lines of the previous row must go before convert
        // runs.
        errors.clear();
        EXPECT_EQ(c.convert(), c.expected) << c.name;
        // Comparing the whole vector demands exactly one line, not just a matching one.
        if (c.error) EXPECT_EQ(errors, std::vector<std::string>{*c.error}) << c.name;
        else EXPECT_TRUE(errors.empty()) << c.name;
    }
}

TEST_F(UtilsConvertTest, TextFollowsTheCurrentCulture) {
    // In ru-RU the comma is the decimal separator and a no-break space groups digits. TearDown
    // undoes the switch.
    Engine::Culture::SetCurrent("ru-RU");
    EXPECT_EQ(Utils::ToFloat(Value("1,5")), 1.5f);
    EXPECT_EQ(Utils::ToDecimal(Value("1\u00A0234,5"), 0).ToString(), "1234.5");
    // The dot is no separator here, so the text is refused and the fallback 7 comes back.
    EXPECT_EQ(Utils::ToDecimal(Value("1.5"), 7).ToString(), "7");
    EXPECT_EQ(errors, std::vector<std::string>{"Can't convert '1.5' to decimal"});
}

TEST_F(UtilsConvertTest, TimestampsCountMillisecondsFromTheEpoch) {
    EXPECT_EQ(Utils::EPOCH, Engine::DateTime(1970, 1, 1));
    EXPECT_EQ(Utils::EPOCH.Kind(), Engine::DateTimeKind::Unspecified);
    EXPECT_EQ(Utils::ToDateTime(0).ToString(), "1970-01-01 00:00:00");
    // One day is 24 * 60 * 60 * 1000 = 86,400,000 milliseconds.
    EXPECT_EQ(Utils::ToDateTime(86'400'000).ToString(), "1970-01-02 00:00:00");
    // Negative counts reach back before the epoch.
    EXPECT_EQ(Utils::ToDateTime(-1'000).ToString(), "1969-12-31 23:59:59");
    // The last three digits, 123 milliseconds, appear as .1230000 because the ISO text has seven
    // fraction digits.
    EXPECT_EQ(Utils::ToDateTime(1'700'000'000'123).ToIsoString(), "2023-11-14T22:13:20.1230000");
}

TEST_F(UtilsConvertTest, EnumsReadNamesAndNumbers) {
    EXPECT_EQ(Utils::ToEnum<Color>(Value()), Color::None);
    EXPECT_EQ(Utils::ToEnum<Color>(Value(5)), Color::Green);
    EXPECT_EQ(Utils::ToEnum<Color>(Value(std::int64_t{1})), Color::Red);
    EXPECT_EQ(Utils::ToEnum<Color>(Value("red")), Color::Red);
    // Names match without regard to case or surrounding spaces.
    EXPECT_EQ(Utils::ToEnum<Color>(Value(" GREEN ")), Color::Green);
    EXPECT_EQ(Utils::ToEnum<Color>(Value("5")), Color::Green);
    // A number in text is accepted even if no enumerator has it.
    EXPECT_EQ(Utils::ToEnum<Color>(Value("7")), static_cast<Color>(7));
    // Bools and doubles are not read as numbers: true would otherwise give Red, whose value is 1.
    EXPECT_EQ(Utils::ToEnum<Color>(Value(true)), Color::None);
    EXPECT_EQ(Utils::ToEnum<Color>(Value(2.0)), Color::None);
    EXPECT_THROW(Utils::ToEnum<Color>(Value("purple")), Engine::FormatError);
    EXPECT_THROW(Utils::ToEnum<Color>(Value("")), Engine::FormatError);

    EXPECT_TRUE(Utils::IsEnum<Color>("Red"));
    // Undeclared numbers count as well, as long as they fit: 99999999999 below exceeds the 32-bit
    // range and is refused.
    EXPECT_TRUE(Utils::IsEnum<Color>("3"));
    EXPECT_FALSE(Utils::IsEnum<Color>("purple"));
    EXPECT_FALSE(Utils::IsEnum<Color>("99999999999"));
    EXPECT_FALSE(Utils::IsEnum<Color>(""));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UtilsConvertTest, BytesDigestsEmptinessAndNumberPatterns) {
    // The letter U+00E9 takes two bytes in UTF-8, C3 A9, so two characters give three bytes.
    EXPECT_EQ(Utils::ToBytes("h\u00E9"), (std::vector<std::uint8_t>{0x68, 0xC3, 0xA9}));
    EXPECT_TRUE(Utils::ToBytes("").empty());
    EXPECT_EQ(Utils::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    EXPECT_TRUE(Utils::IsEmpty(nullptr));
    EXPECT_TRUE(Utils::IsEmpty(""));
    EXPECT_TRUE(Utils::IsEmpty(std::string()));
    EXPECT_FALSE(Utils::IsEmpty("a"));
    EXPECT_TRUE(Utils::IsNotEmpty(std::string("a")));
    EXPECT_FALSE(Utils::IsNotEmpty(nullptr));

    // The argument is the largest number of decimals shown. -1, which is also the default, allows
    // 18, and 0 keeps the bare point of the pattern.
    const std::pair<int, const char*> patterns[] = {
        {3, "#,0.###"}, {-1, "#,0.##################"}, {0, "#,0."}, {2, "#,0.##"}};
    for (const auto& [decimals, pattern] : patterns) EXPECT_EQ(Utils::GetNumberFormater(decimals), pattern) << decimals;
    EXPECT_EQ(Utils::GetNumberFormater(), "#,0.##################");
    EXPECT_EQ(Engine::Culture::Current().Format(1234.5678, Utils::GetNumberFormater(2)), "1,234.57");
}

}  // namespace
