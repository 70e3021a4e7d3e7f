#include "framework/collections/prime_helper.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/errors.h"

namespace Vorn::UI {
namespace {

using testing::StrEq;
using testing::ThrowsMessage;

TEST(PrimeHelper, TableHoldsIncreasingPrimes) {
    ASSERT_EQ(PrimeHelper::Primes.size(), 72u);
    for (std::size_t i = 0; i < PrimeHelper::Primes.size(); ++i) {
        EXPECT_TRUE(PrimeHelper::IsPrime(PrimeHelper::Primes[i])) << PrimeHelper::Primes[i];
        if (i > 0) {
            EXPECT_LT(PrimeHelper::Primes[i - 1], PrimeHelper::Primes[i]);
        }
    }
}

TEST(PrimeHelper, GetPrimeCases) {
    struct Case {
        int min;
        int expected;
    };
    const Case cases[] = {
        {0, 3},                    // smallest length
        {3, 3},                    // a table prime itself
        {4, 7},                    // next table prime
        {6, 7},                    //
        {7199369, 7199369},        // last table prime
        {7199370, 7199371},        // beyond the table: first suitable odd prime
        {7200493, 7200511},        // 7200493 is prime but 7200492 is divisible by 101
        {2146435070, 2146435103},  // near the top of the int range
        {2147483646, 2147483646},  // no candidate below the int maximum: min itself
        {2147483647, 2147483647},
    };
    for (const auto& c : cases) EXPECT_EQ(PrimeHelper::GetPrime(c.min), c.expected) << "min " << c.min;
}

TEST(PrimeHelper, GetPrimeRejectsNegativeMin) {
    EXPECT_THAT([] { PrimeHelper::GetPrime(-1); }, ThrowsMessage<Engine::ArgumentError>(StrEq("min < 0")));
}

TEST(PrimeHelper, ExpandPrimeCases) {
    struct Case {
        int oldSize;
        int expected;
    };
    const Case cases[] = {
        {3, 7},
        {7, 17},
        {1073741823, PrimeHelper::MaxPrimeArrayLength},  // doubling passes the largest length
        {PrimeHelper::MaxPrimeArrayLength, 2147483647},  // already there: doubling is capped at the int maximum
    };
    for (const auto& c : cases) EXPECT_EQ(PrimeHelper::ExpandPrime(c.oldSize), c.expected) << "old size " << c.oldSize;
}

}  // namespace
}  // namespace Vorn::UI
