#pragma once
// The way amounts change currency. The exchange-rate module installs its converter once it
// runs; until then no rates are loaded and conversions answer -1 with an error line.

#include "engine/decimal.h"
#include "framework/net/currency.h"

namespace Vorn {

class ICurrencyConverter {
public:
    virtual ~ICurrencyConverter() = default;
    virtual Engine::Decimal Convert(const Engine::Decimal& value, const Currency& from, const Currency& to) const = 0;
};

class CurrencyConverter {
public:
    // Null removes the converter. The converter must outlive its installation.
    static void Install(const ICurrencyConverter* converter) { _converter = converter; }
    static const ICurrencyConverter* Installed() { return _converter; }
    // Without a converter: "ExchangeRates - Data not loaded. Call 'Init' first!" and -1.
    static Engine::Decimal Convert(const Engine::Decimal& value, const Currency& from, const Currency& to);

private:
    static inline const ICurrencyConverter* _converter = nullptr;
};

}  // namespace Vorn
