#pragma once
// Amounts as the player reads them: grouped digits in the current culture with the currency's
// sign in front, or its code after.

#include <string>

#include "engine/decimal.h"
#include "framework/net/currency.h"

namespace Vorn {

class CurrencyEx {
public:
    // Up to `decimals` places (the currency's own when negative), no trailing zeros; "$1,234.5"
    // when `sign` is set and the currency has one, else "1,234.5 USD" when `code` is set.
    static std::string ToString(const Engine::Decimal& value, const Currency& currency, int decimals = -1, bool sign = true,
                                bool code = true);
    static std::string ToString(int value, const Currency& currency, int decimals = -1, bool sign = true, bool code = true);
    // Money never goes through a double.
    static std::string ToString(double value, const Currency& currency, int decimals = -1, bool sign = true,
                                bool code = true) = delete;
};

}  // namespace Vorn
