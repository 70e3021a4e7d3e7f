/*
 * Gives a purchase's revenue in US dollars and renders the record and its item as text for log
 * lines. Amounts in that text follow the current culture, so their form can differ between
 * machines.
 */
#include "framework/analytics/purchase_data.h"

#include "engine/culture.h"
#include "framework/core/utils.h"
#include "framework/net/currency_converter.h"

namespace Vorn::Analytics {

namespace {

// Every place of the scale, with the current culture's decimal separator and minus sign.
std::string CultureText(const Engine::Decimal& value) {
    const auto& culture = Engine::Culture::Current();
    std::string text;
    // Where the decimal separator is a comma, "1234.50" becomes "1234,50"; digits pass through
    // unchanged.
    for (char c : value.ToString()) {
        if (c == '.') text += culture.DecimalSeparator();
        else if (c == '-') text += culture.MinusSign();
        else text += c;
    }
    return text;
}

}  // namespace

std::string PurchaseData::ItemData::ToString() const {
    return "ItemData - id: " + id + ", name: " + name + ", category: " + category + " parameters: " +
           Utils::ToDebugString(&parameters);
}

Engine::Decimal PurchaseData::revenueUSD() const {
    // Compared by address, so only a pointer to Currency::USD itself skips the conversion. The
    // null test must stay ahead of the dereference in the Convert call.
    if (currency == &Currency::USD) return revenue;
    if (!currency) return 0;
    return CurrencyConverter::Convert(revenue, *currency, Currency::USD);
}

std::string PurchaseData::ToString() const {
    return "PurchaseData - id: " + id + ", buyer: " + buyer + ", beneficiary: " + beneficiary + ", seller: " + seller +
           ", referrer: " + referrer + ", revenue: " + CultureText(revenue) + ", income: " + CultureText(income) +
           ", currency: " + (currency ? currency->ToString() : std::string()) + ", date: " + date.ToString() +
           ", item: " + item.ToString();
}

}  // namespace Vorn::Analytics
