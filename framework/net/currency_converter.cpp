/*
 * Hands a conversion to whichever converter is installed at the time of the call.
 */
#include "framework/net/currency_converter.h"

#include "framework/core/log.h"

namespace Vorn {

Engine::Decimal CurrencyConverter::Convert(const Engine::Decimal& value, const Currency& from, const Currency& to) {
    if (!_converter) {
        Log::Error("ExchangeRates - Data not loaded. Call 'Init' first!");
        // Callers have to tell this marker from a real amount.
        return -1;
    }
    return _converter->Convert(value, from, to);
}

}  // namespace Vorn
