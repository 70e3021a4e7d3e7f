#pragma once
// A currency: its code, the digits of its smallest unit and its display sign, with conversions
// between amounts and counts of smallest units. The built-in objects are compared by identity.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/decimal.h"

namespace Engine {
class BigInteger;
}  // namespace Engine

namespace Vorn {


class Currency {
public:
    // Throws ArgumentOutOfRangeError for `decimals` outside 0..28, the places a decimal holds.
    explicit Currency(std::string name, int decimals = 0, std::string sign = {}, std::string nameMin = {});
    virtual ~Currency() = default;
    Currency(const Currency&) = delete;
    Currency& operator=(const Currency&) = delete;

    virtual std::string ToString() const { return Name; }
    // The amount that `min` smallest units make; 0 (with an error line) beyond the decimal range.
    virtual Engine::Decimal FromMin(const Engine::BigInteger& min) const;
    // The whole count of smallest units in `value`, halves away from zero.
    virtual Engine::BigInteger ToMin(const Engine::Decimal& value) const;
    // Only the built-in USD and EUR objects are fiat; every other currency counts as crypto.
    bool IsFiat() const;

    const std::string Name;
    const int Decimals;
    // Empty when the currency has none.
    const std::string Sign;
    const std::string NameMin;

    static const Currency USD;
    static const Currency EUR;
    static const Currency GBP;
    static const Currency JPY;
    static const Currency RUB;
    // The built-ins by code, in the order above.
    static const std::vector<std::pair<std::string, const Currency*>> Currencies;
    // The built-in currency with the code (letter case counts), or null.
    static const Currency* Find(std::string_view code);

private:
    const Engine::Decimal _multiplierDe;
};

}  // namespace Vorn
