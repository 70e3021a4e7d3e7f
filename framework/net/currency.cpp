#include "framework/net/currency.h"

#include "framework/core/utils_convert.h"
#include "engine/errors.h"

namespace Vorn {

namespace {

int CheckedDecimals(int decimals) {
    if (decimals < 0 || decimals > Engine::Decimal::MaxScale)
        throw Engine::ArgumentOutOfRangeError("decimals", "Currency decimals must be within 0.." + std::to_string(Engine::Decimal::MaxScale));
    return decimals;
}

Engine::BigInteger PowerOfTen(int exponent) {
    Engine::BigInteger result = 1;
    for (int i = 0; i < exponent; ++i) result *= 10;
    return result;
}

Engine::BigInteger Mantissa(const Engine::Decimal& value) {
    return (Engine::BigInteger(value.High()) << 64) | (Engine::BigInteger(value.Mid()) << 32) | value.Low();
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
      _multiplierDe(Engine::ToDecimal(PowerOfTen(decimals))) {}

Engine::Decimal Currency::FromMin(const Engine::BigInteger& min) const { return Utils::ToDecimal(min, 0) / _multiplierDe; }

Engine::BigInteger Currency::ToMin(const Engine::Decimal& value) const {
    // Exact in big integers, so no product is ever rounded to fit a decimal or overflows it.
    const Engine::BigInteger scaled = Mantissa(value) * PowerOfTen(Decimals);
    const Engine::BigInteger divisor = PowerOfTen(value.Scale());
    Engine::BigInteger whole = scaled / divisor;
    if ((scaled % divisor) * 2 >= divisor) ++whole;
    return value.IsNegative() ? Engine::BigInteger(-whole) : whole;
}

bool Currency::IsFiat() const { return this == &USD || this == &EUR; }

const Currency* Currency::Find(std::string_view code) {
    for (const auto& [name, currency] : Currencies)
        if (name == code) return currency;
    return nullptr;
}

}  // namespace Vorn
