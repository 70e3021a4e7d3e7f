/*
 * Picks hash table lengths without keeping any state. Growth doubles the old length and passes it
 * to the prime search, which scans the fixed table first and falls back to trial division only
 * above its last entry.
 */
#include "framework/collections/prime_helper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/errors.h"

namespace Vorn::UI {

bool PrimeHelper::IsPrime(int candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    // A composite number has a divisor no larger than its square root, so odd divisors up to there
    // suffice.
    const auto limit = static_cast<int>(std::sqrt(static_cast<double>(candidate)));
    for (int divisor = 3; divisor <= limit; divisor += 2) {
        if (candidate % divisor == 0) return false;
    }
    return true;
}

int PrimeHelper::GetPrime(int min) {
    if (min < 0) throw Engine::ArgumentError("min < 0");
    for (int prime : Primes) {
        if (prime >= min) return prime;
    }
    // 64-bit steps, so that the last one past the int maximum doesn't overflow.
    constexpr std::int64_t intMax = std::numeric_limits<int>::max();
    for (std::int64_t i = min | 1; i < intMax; i += 2) {
        const auto candidate = static_cast<int>(i);
        if (IsPrime(candidate) && (candidate - 1) % HashPrime != 0) return candidate;
    }
    return min;
}

int PrimeHelper::ExpandPrime(int oldSize) {
    const std::int64_t newSize = 2 * static_cast<std::int64_t>(oldSize);
    if (newSize > MaxPrimeArrayLength && MaxPrimeArrayLength > oldSize) return MaxPrimeArrayLength;
    // Growing from 3 asks for 6 and gets 7.
    return GetPrime(static_cast<int>(std::min<std::int64_t>(newSize, std::numeric_limits<int>::max())));
}

}  // namespace Vorn::UI
