/*
 * Converts between amounts and counts of smallest units by powers of ten, and defines the built-in
 * currencies. FromMin divides by a decimal multiplier prepared in the constructor, while ToMin
 * computes its power from `Decimals` and works in big integers.
 */
#include "framework/net/currency.h"

#include "engine/big_integer.h"

#include "engine/errors.h"
#include "framework/core/utils_convert.h"

namespace Vorn {

namespace {

// Runs while `Decimals` is initialised, which comes before `_multiplierDe`, so a bad count throws
// before its power of ten is computed.
int CheckedDecimals(int decimals) {
    if (decimals < 0 || decimals > Engine::Decimal::MaxScale)
        throw Engine::ArgumentOutOfRangeError("decimals", "Currency decimals must be within 0.." + std::to_string(Engine::Decimal::MaxScale));
    return decimals;
}

}  // namespace

const Currency Currency::USD{"USD", 2, "$"};
const Currency Currency::EUR{"EUR", 2, "€"};
const Currency Currency::GBP{"GBP", 2, "£"};
const Currency Currency::JPY{"JPY", 2, "¥"};
const Currency Currency::RUB{"RUB", 2, "₽"};
const std::vector<std::pair<std::string, const Currency*>> Currency::Currencies{
    {"USD", &USD}, {"EUR", &EUR}, {"GBP", &GBP}, {"JPY", &JPY}, {"RUB", &RUB}};

Currency::Currency(std::string name, int decimals, std::string sign, std::string nameMin)
    : Name(std::move(name)),
      Decimals(CheckedDecimals(decimals)),
      Sign(std::move(sign)),
      NameMin(std::move(nameMin)),
      _multiplierDe(Engine::ToDecimal(Engine::PowerOfTen(decimals))) {}

Engine::Decimal Currency::FromMin(const Engine::BigInteger& min) const { return Utils::ToDecimal(min, 0) / _multiplierDe; }

Engine::BigInteger Currency::ToMin(const Engine::Decimal& value) const {
    // Exact in big integers, so no product is ever rounded to fit a decimal or overflows it.
    const Engine::BigInteger scaled = Engine::Mantissa(value) * Engine::PowerOfTen(Decimals);
    // With 2 decimals, 12.345 scales to 12345 * 100 = 1234500; divided by 1000 that is 1234,
    // remainder 500, and 500 * 2 reaches 1000, so the result is 1235.
    const Engine::BigInteger divisor = Engine::PowerOfTen(value.Scale());
    Engine::BigInteger whole = scaled / divisor;
    if ((scaled % divisor) * 2 >= divisor) ++whole;
    // The sign is applied after rounding, so -12.345 gives -1235.
    return value.IsNegative() ? Engine::BigInteger(-whole) : whole;
}

bool Currency::IsFiat() const { return this == &USD || this == &EUR; }

const Currency* Currency::Find(std::string_view code) {
    for (const auto& [name, currency] : Currencies)
        if (name == code) return currency;
    return nullptr;
}

}  // namespace Vorn
