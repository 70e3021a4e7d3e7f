/*
 * Checks how a purchase record prints itself and how its revenue is turned into dollars. The
 * fixture sets the global culture and listens to the log around each test. Tests that need rates
 * install a stub converter into a global slot, then read both the returned amount and the list of
 * questions the stub was asked. Without an installed converter the same call takes the error path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/culture.h"
#include "engine/log.h"
#include "framework/analytics/purchase_data.h"
#include "framework/net/currency_converter.h"

namespace {

using Engine::Decimal;
using Vorn::Currency;
using Vorn::Analytics::PurchaseData;

// Answers a fixed amount and remembers what it was asked.
class FixedConverter : public Vorn::ICurrencyConverter {
public:
    explicit FixedConverter(Decimal answer) : _answer(answer) {}
    // The question is stored as "amount FROM->TO", for example "1 EUR->USD", so one string shows
    // amount, direction and order of calls.
    Decimal Convert(const Decimal& value, const Currency& from, const Currency& to) const override {
        asked.push_back(value.ToString() + " " + from.Name + "->" + to.Name);
        return _answer;
    }
    // Mutable because Convert is const in the interface but still has to record.
    mutable std::vector<std::string> asked;

private:
    Decimal _answer;
};

// Runs in en-US without a converter, recording error lines.
class PurchaseDataTest : public ::testing::Test {
protected:
    // Expected texts use a decimal point, so the culture is fixed instead of taken from the
    // machine.
    void SetUp() override { Engine::Culture::SetCurrent("en-US"); }
    void TearDown() override {
        // The installed converter is a local of the test body and is gone by now, so the global
        // pointer must not reach the next test.
        Vorn::CurrencyConverter::Install(nullptr);
        Engine::Culture::SetCurrent(_saved);
    }

    // The record keeps only a pointer to the currency, so the caller's object must outlive it.
    static PurchaseData Record(const Currency* currency, const char* revenue) {
        PurchaseData data;
        data.id = "imp-1";
        data.currency = currency;
        data.revenue = Decimal::Parse(revenue);
        return data;
    }

    std::vector<std::string> errors;

private:
    // Member initializers run before SetUp, so this still reads the culture that was current
    // before the test.
    std::string _saved = Engine::Culture::Current().Name();
    // Declared after errors and therefore destroyed first, so the callback cannot write to a dead
    // vector.
    Engine::ScopedLogListener _listener{[this](const std::string& message, Engine::LogLevel level) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    }};
};

TEST_F(PurchaseDataTest, TextFormsListEveryFieldInOrder) {
    PurchaseData data;
    data.id = "imp-7";
    data.buyer = "player";
    data.beneficiary = "player2";
    data.seller = "network";
    data.referrer = "friend";
    data.revenue = Decimal::Parse("0.0125");
    data.income = Decimal::Parse("-1.50");
    data.currency = &Currency::USD;
    data.date = Engine::DateTime(2026, 12, 23, 14, 5, 9);
    data.item.id = "unit-42";
    data.item.name = "REWARDED";
    data.item.category = "Advertisement";
    data.item.parameters.Set("placement", "menu");
    data.item.parameters.Set("precision", 2);
    EXPECT_EQ(data.ToString(),
              "PurchaseData - id: imp-7, buyer: player, beneficiary: player2, seller: network, referrer: friend, "
              "revenue: 0.0125, income: -1.50, currency: USD, date: 2026-12-23 14:05:09, item: ItemData - id: unit-42, "
              "name: REWARDED, category: Advertisement parameters: placement=menu, precision=2");

    // Only the two amounts are matched: their separator turns into a comma, while the rest of the
    // text is left unchecked for this culture.
    Engine::Culture::SetCurrent("ru-RU");
    EXPECT_NE(data.ToString().find("revenue: 0,0125, income: -1,50,"), std::string::npos) << data.ToString();
}

TEST_F(PurchaseDataTest, ItemWithoutParametersEndsWithTheEmptyMapsText) {
    PurchaseData::ItemData item;
    item.id = "sku";
    item.name = "Gems";
    item.category = "In-App Purchase";
    EXPECT_EQ(item.ToString(), "ItemData - id: sku, name: Gems, category: In-App Purchase parameters: ");
    // A null currency prints as empty text. The double space after "category:" is the empty
    // category between its two separators.
    EXPECT_EQ(PurchaseData().ToString(),
              "PurchaseData - id: , buyer: , beneficiary: , seller: , referrer: , revenue: 0, income: 0, currency: , "
              "date: 0001-01-01 00:00:00, item: ItemData - id: , name: , category:  parameters: ");
}

TEST_F(PurchaseDataTest, DollarRevenueIsTakenAsItIsWithoutConversion) {
    FixedConverter converter(Decimal(999));
    Vorn::CurrencyConverter::Install(&converter);
    const auto data = Record(&Currency::USD, "0.01250");
    // Comparing text rather than value shows that even the trailing zero of 0.01250 survives.
    EXPECT_EQ(data.revenueUSD().ToString(), "0.01250");
    EXPECT_TRUE(converter.asked.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(PurchaseDataTest, OtherRevenueGoesThroughTheConverter) {
    FixedConverter converter(Decimal::Parse("1.08"));
    Vorn::CurrencyConverter::Install(&converter);
    EXPECT_EQ(Record(&Currency::EUR, "1").revenueUSD(), Decimal::Parse("1.08"));
    // Same name as the built-in dollar but a different object, and it is still converted: an equal
    // name is not enough for the shortcut.
    const Currency lookalike("USD", 2, "$");
    EXPECT_EQ(Record(&lookalike, "2.5").revenueUSD(), Decimal::Parse("1.08"));
    EXPECT_EQ(converter.asked, (std::vector<std::string>{"1 EUR->USD", "2.5 USD->USD"}));
}

TEST_F(PurchaseDataTest, OtherRevenueBeforeRatesAreLoadedIsMinusOneWithAnErrorLine) {
    // With no converter installed, -1 marks the failure, so callers must not add the result up as
    // an amount.
    EXPECT_EQ(Record(&Currency::RUB, "100").revenueUSD(), Decimal(-1));
    EXPECT_EQ(errors, (std::vector<std::string>{"ExchangeRates - Data not loaded. Call 'Init' first!"}));
}

TEST_F(PurchaseDataTest, RecordWithoutCurrencyHasNoRevenueToConvert) {
    FixedConverter converter(Decimal(999));
    Vorn::CurrencyConverter::Install(&converter);
    // Zero is returned although the revenue is 3, and the converter is not asked.
    EXPECT_EQ(Record(nullptr, "3").revenueUSD(), Decimal(0));
    EXPECT_TRUE(converter.asked.empty());
}

}  // namespace
