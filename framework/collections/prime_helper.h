#pragma once
// The table lengths of SerializableDictionary: primes, each roughly 1.2 times the one before,
// and the rule that picks the next length when the dictionary grows.

#include <array>

namespace Vorn::UI {

class PrimeHelper {
public:
    static constexpr std::array<int, 72> Primes = {
        3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
        131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
        1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
        12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
        108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
        968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

    // The largest length a dictionary grows to.
    static constexpr int MaxPrimeArrayLength = 2146435069;
    // Primes p with (p - 1) divisible by this are skipped beyond the table.
    static constexpr int HashPrime = 101;

    static bool IsPrime(int candidate);
    // The first table prime >= min; beyond the table, the first suitable prime from min | 1
    // upwards, or min itself when there is none below the int maximum. Throws
    // Engine::ArgumentError("min < 0") for a negative min.
    static int GetPrime(int min);
    // The length after growing from oldSize slots: twice as many, raised to a prime.
    static int ExpandPrime(int oldSize);
};

}  // namespace Vorn::UI
