/*
 * Checks currencies and how amounts are converted and shown. Amounts are decimals, while counts of
 * the smallest unit are big integers; ToMin and FromMin go between them by a power of ten given by
 * the currency's decimals. Formatting uses the current culture, so the fixture sets one and
 * restores the earlier one afterwards. The code XTS serves for currencies made up by the tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/big_integer.h"
#include "engine/culture.h"
#include "engine/errors.h"
#include "engine/log.h"
#include "framework/net/currency.h"
#include "framework/net/currency_ex.h"

namespace {

using Engine::BigInteger;
using Engine::Decimal;
using Vorn::Currency;
using Vorn::CurrencyEx;

// Going through text keeps digits that a double would lose. It is also used with a dot under
// ru-RU, so Parse must not depend on the current culture.
Decimal D(const char* text) { return Decimal::Parse(text); }
BigInteger B(const char* digits) { return BigInteger(digits); }

// Runs in en-US and restores the culture afterwards.
class CurrencyTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Culture::SetCurrent("en-US"); }
    void TearDown() override { Engine::Culture::SetCurrent(_saved); }

private:
    // Taken during construction, before SetUp changes the culture.
    std::string _saved = Engine::Culture::Current().Name();
};

TEST_F(CurrencyTest, BuiltInsHaveTheirCodesSignsAndOrder) {
    struct Row { const Currency* currency; const char* name; const char* sign; };
    // The rows follow the order of Currency::Currencies, which is compared by index.
    const std::vector<Row> rows = {{&Currency::USD, "USD", "$"}, {&Currency::EUR, "EUR", "€"}, {&Currency::GBP, "GBP", "£"},
                                   {&Currency::JPY, "JPY", "¥"}, {&Currency::RUB, "RUB", "₽"}};
    ASSERT_EQ(Currency::Currencies.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(Currency::Currencies[i].first, row.name);
        // Addresses are compared: the table must point to the built-in objects themselves, not to
        // copies.
        EXPECT_EQ(Currency::Currencies[i].second, row.currency);
        EXPECT_EQ(row.currency->Name, row.name);
        EXPECT_EQ(row.currency->ToString(), row.name);
        EXPECT_EQ(row.currency->Sign, row.sign);
        EXPECT_EQ(row.currency->Decimals, 2);
        EXPECT_TRUE(row.currency->NameMin.empty());
        EXPECT_EQ(Currency::Find(row.name), row.currency);
    }
    // Codes are matched with regard to case, and an unknown one gives null.
    EXPECT_EQ(Currency::Find("usd"), nullptr);
    EXPECT_EQ(Currency::Find("BTC"), nullptr);
}

TEST_F(CurrencyTest, OnlyTheBuiltInDollarAndEuroObjectsAreFiat) {
    EXPECT_TRUE(Currency::USD.IsFiat());
    EXPECT_TRUE(Currency::EUR.IsFiat());
    EXPECT_FALSE(Currency::GBP.IsFiat());
    EXPECT_FALSE(Currency::JPY.IsFiat());
    EXPECT_FALSE(Currency::RUB.IsFiat());
    // Equal in code, decimals and sign, yet not fiat, because the object's identity decides and
    // not its contents.
    const Currency lookalike("USD", 2, "$");
    EXPECT_FALSE(lookalike.IsFiat());
}

TEST_F(CurrencyTest, DecimalsOutsideWhatADecimalHoldsAreRefused) {
    EXPECT_THROW(Currency("XTS", -1), Engine::ArgumentOutOfRangeError);
    EXPECT_THROW(Currency("XTS", 29), Engine::ArgumentOutOfRangeError);
    // A decimal holds at most 28 places, so the limit itself is allowed and one unit is then
    // 10^-28.
    EXPECT_EQ(Currency("XTS", 28).FromMin(1), D("0.0000000000000000000000000001"));
}

TEST_F(CurrencyTest, ToMinRoundsHalvesAwayFromZeroAndReachesBeyondSixtyFourBits) {
    struct Row { const char* value; int decimals; const char* min; };
    // The value is scaled by 10^decimals and then rounded: 1.005 becomes 100.5 and gives 101,
    // which binary floating point would miss by landing just under the half. -0.004 becomes -0.4
    // and gives 0.
    const std::vector<Row> rows = {
        {"0.125", 2, "13"},
        {"-0.125", 2, "-13"},
        {"0.124", 2, "12"},
        {"1.005", 2, "101"},
        {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},
        {"-0.004", 2, "0"},
        {"0", 9, "0"},
        {"0.0000000005", 9, "1"},
        {"0.2", 9, "200000000"},
        {"123456789012345678901234567.89", 2, "12345678901234567890123456789"},
        // The count exceeds what a decimal holds.
        {"79228162514264337593543950335", 18, "79228162514264337593543950335000000000000000000"},
        {"-7922816251426433759354395033.5", 1, "-79228162514264337593543950335"},
    };
    for (const auto& row : rows) {
        const Currency currency("XTS", row.decimals);
        EXPECT_EQ(currency.ToMin(D(row.value)), B(row.min)) << row.value << " with " << row.decimals << " decimals";
    }
}

TEST_F(CurrencyTest, FromMinDividesBySmallestUnitsAndKeepsLargeCountsExact) {
    struct Row { const char* min; int decimals; const char* value; };
    // The count is divided by 10^decimals: 250 with 2 decimals is 2.5. The entry
    // 1180591620717411303424 is 2^70, too large for 64 bits, and the last row uses all 29 digits
    // of the largest decimal.
    const std::vector<Row> rows = {
        {"250", 2, "2.5"},
        {"13", 2, "0.13"},
        {"-1", 9, "-0.000000001"},
        {"2000000", 9, "0.002"},
        {"7", 0, "7"},
        {"1180591620717411303424", 2, "11805916207174113034.24"},
        {"79228162514264337593543950335", 18, "79228162514.264337593543950335"},
    };
    for (const auto& row : rows) {
        const Currency currency("XTS", row.decimals);
        const Decimal value = currency.FromMin(B(row.min));
        EXPECT_EQ(value, D(row.value)) << row.min << " with " << row.decimals << " decimals";
        // Converting back must give the same count, which shows that no digit was lost.
        EXPECT_EQ(currency.ToMin(value), B(row.min)) << row.min;
    }
}

TEST_F(CurrencyTest, FromMinOfACountBeyondTheDecimalRangeGivesZeroWithAnErrorLine) {
    std::vector<std::string> errors;
    Engine::ScopedLogListener listener{[&](const std::string& message, Engine::LogLevel level) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    }};
    // 2^100 lies above the largest decimal, 2^96 - 1. The conversion does not throw but logs the
    // failure and gives zero.
    const BigInteger huge = BigInteger(1) << 100;
    EXPECT_EQ(Currency::USD.FromMin(huge), Decimal(0));
    EXPECT_EQ(errors, (std::vector<std::string>{"Can't convert '" + huge.str() + "' to decimal"}));
}

TEST_F(CurrencyTest, ToStringShowsSignOrCodeWithGroupedDigits) {
    const Currency plain("XTS", 2);
    const Currency token("TOK", 9, "T");
    struct Row { const char* value; const Currency* currency; int decimals; bool sign; bool code; const char* text; };
    // Decimals of -1 stand for the currency's own number. The sign wins over the code if both are
    // wanted; a currency without a sign shows its code instead, as in "12 XTS". The sign goes
    // before the minus, trailing zeros are dropped, and halves round away from zero, so 0.125
    // shows as 0.13.
    const std::vector<Row> rows = {
        {"1234.5", &Currency::USD, -1, true, true, "$1,234.5"},
        {"1234.5", &Currency::USD, -1, false, true, "1,234.5 USD"},
        {"1234.5", &Currency::USD, -1, false, false, "1,234.5"},
        {"1234.5", &Currency::USD, 0, true, true, "$1,235"},
        {"0.125", &Currency::EUR, -1, true, true, "€0.13"},
        {"2.50", &Currency::GBP, -1, true, false, "£2.5"},
        {"-1234.567", &Currency::RUB, -1, true, true, "₽-1,234.57"},
        {"12", &plain, -1, true, true, "12 XTS"},
        {"12", &plain, -1, true, false, "12"},
        {"0.123456789", &token, -1, true, true, "T0.123456789"},
        {"0.123456789", &token, 3, true, true, "T0.123"},
        {"12345678901234567890123.45", &Currency::USD, -1, true, true, "$12,345,678,901,234,567,890,123.45"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(CurrencyEx::ToString(D(row.value), *row.currency, row.decimals, row.sign, row.code), row.text) << row.value;
    // Left-out arguments mean the currency's own decimals and a sign.
    EXPECT_EQ(CurrencyEx::ToString(1, Currency::USD), "$1");
    EXPECT_EQ(CurrencyEx::ToString(-15000, Currency::JPY, -1, false), "-15,000 JPY");
}

TEST_F(CurrencyTest, ToStringFollowsTheCurrentCulture) {
    Engine::Culture::SetCurrent("ru-RU");
    // Only the separators change with the culture; the sign stays in front and the code behind.
    EXPECT_EQ(CurrencyEx::ToString(D("1234.5"), Currency::RUB), "₽1\u00A0234,5");
    EXPECT_EQ(CurrencyEx::ToString(D("1234.5"), Currency::RUB, -1, false), "1\u00A0234,5 RUB");
}

}  // namespace
