/*
 * Formats the number first, then attaches at most one of sign and code; the integer overload takes
 * the same path through a decimal.
 */
#include "framework/net/currency_ex.h"

#include "engine/culture.h"
#include "framework/core/utils_convert.h"

namespace Vorn {

std::string CurrencyEx::ToString(const Engine::Decimal& value, const Currency& currency, int decimals, bool sign, bool code) {
    if (decimals < 0) decimals = currency.Decimals;
    const std::string text = Engine::Culture::Current().Format(value, Utils::GetNumberFormater(decimals));
    // A currency without a sign falls through to the code, even when `sign` is set.
    if (sign && !currency.Sign.empty()) return currency.Sign + text;
    if (code) return text + " " + currency.Name;
    return text;
}

std::string CurrencyEx::ToString(int value, const Currency& currency, int decimals, bool sign, bool code) {
    return ToString(Engine::Decimal(value), currency, decimals, sign, code);
}

}  // namespace Vorn
