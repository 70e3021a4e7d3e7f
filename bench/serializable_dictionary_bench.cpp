// SerializableDictionary against std::unordered_map: insert, lookup and remove of 1,000,000
// integer keys and 100,000 string keys, each the median of a few repetitions. Prints
// `name: value` lines; a ratio is ours divided by the standard map's time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "framework/collections/serializable_dictionary.h"

namespace {

// An odd number, so the median is a real middle sample: index 2 of 5.
constexpr int Repetitions = 5;

// The median of Repetitions runs of `run` over a fresh `prepare()`, in nanoseconds per operation.
template <class Prepare, class Run>
double MedianNsPerOp(std::size_t operations, Prepare prepare, Run run) {
    std::vector<double> times;
    for (int i = 0; i < Repetitions; ++i) {
        // Built before the clock starts, and destroyed at the end of the iteration after the
        // elapsed time is taken. Neither copying a full map nor freeing one is therefore counted.
        auto state = prepare();
        const auto start = std::chrono::steady_clock::now();
        run(state);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        // Makes the compiler treat the state as used, so that it cannot drop the work that
        // produced it.
        benchmark::DoNotOptimize(state);
        times.push_back(std::chrono::duration<double, std::nano>(elapsed).count() / static_cast<double>(operations));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Report(const std::string& name, double ours, double standard) {
    std::printf("dict_%s_ns_per_op: %.1f\n", name.c_str(), ours);
    std::printf("unordered_map_%s_ns_per_op: %.1f\n", name.c_str(), standard);
    std::printf("dict_%s_ratio: %.2f\n", name.c_str(), ours / standard);
    // The whole comparison takes a while; flushing shows each result as soon as it is known, even
    // through a pipe.
    std::fflush(stdout);
}

// Insert all keys, look each up in another order, remove each in a third order.
template <class Key>
void Compare(const std::string& kind, const std::vector<Key>& keys, std::mt19937& random) {
    using Dictionary = Vorn::UI::SerializableDictionary<Key, int>;
    using Map = std::unordered_map<Key, int>;
    // Both orders are permutations of the same keys, so every lookup should hit and every removal
    // should find its key. The two containers share them, which gives both the same access
    // pattern.
    std::vector<Key> lookupOrder = keys;
    std::shuffle(lookupOrder.begin(), lookupOrder.end(), random);
    std::vector<Key> removeOrder = keys;
    std::shuffle(removeOrder.begin(), removeOrder.end(), random);

    // Filled once and shared by the later measurements: lookups read these containers directly and
    // removals work on copies, so the timed code must not change them.
    Dictionary fullDictionary;
    Map fullMap;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        fullDictionary.Add(keys[i], static_cast<int>(i));
        fullMap.emplace(keys[i], static_cast<int>(i));
    }

    // Both medians are arguments of one call, and C++ leaves open which is evaluated first.
    // Neither measurement may therefore depend on the other having run.
    Report(kind + "_insert",
           MedianNsPerOp(
               keys.size(), [] { return Dictionary(); },
               [&](Dictionary& d) {
                   // Starts from an empty container with no space reserved, so the cost of growing
                   // is part of the insert time, as it is for the standard map.
                   for (std::size_t i = 0; i < keys.size(); ++i) d.Add(keys[i], static_cast<int>(i));
               }),
           MedianNsPerOp(
               keys.size(), [] { return Map(); },
               [&](Map& m) {
                   for (std::size_t i = 0; i < keys.size(); ++i) m.emplace(keys[i], static_cast<int>(i));
               }));

    Report(kind + "_lookup",
           MedianNsPerOp(
               keys.size(), [] { return 0L; },
               [&](long& sum) {
                   // The sum is the state that MedianNsPerOp hands to DoNotOptimize, which is what
                   // keeps the lookups from being optimized away.
                   int value = 0;
                   for (const Key& key : lookupOrder) {
                       if (fullDictionary.TryGetValue(key, value)) sum += value;
                   }
               }),
           MedianNsPerOp(
               keys.size(), [] { return 0L; },
               [&](long& sum) {
                   for (const Key& key : lookupOrder) {
                       const auto found = fullMap.find(key);
                       if (found != fullMap.end()) sum += found->second;
                   }
               }));

    // Removing empties the container, so each repetition gets a fresh copy of the full one, made
    // outside the timed part.
    Report(kind + "_remove",
           MedianNsPerOp(
               keys.size(), [&] { return fullDictionary; },
               [&](Dictionary& d) {
                   for (const Key& key : removeOrder) d.Remove(key);
               }),
           MedianNsPerOp(
               keys.size(), [&] { return fullMap; },
               [&](Map& m) {
                   for (const Key& key : removeOrder) m.erase(key);
               }));
}

// Draws until enough different keys are found, keeping the order of drawing; the set only filters
// repeats. The make function must be able to yield at least count different keys, or the loop does
// not end.
template <class Key, class Make>
std::vector<Key> DistinctKeys(std::size_t count, std::mt19937& random, Make make) {
    std::unordered_set<Key> seen;
    std::vector<Key> keys;
    keys.reserve(count);
    while (keys.size() < count) {
        Key key = make(random());
        if (seen.insert(key).second) keys.push_back(std::move(key));
    }
    return keys;
}

}  // namespace

int main() {
    // A fixed seed, passed by reference through every step, so a rerun of the same build gets the
    // same keys and orders. Adding or moving a draw changes all that follow.
    std::mt19937 random(20240601);
    // The cast maps the generator's 32-bit values one to one onto int, so about half of the keys
    // are negative.
    const auto ints = DistinctKeys<int>(1'000'000, random, [](unsigned n) { return static_cast<int>(n); });
    Compare("int", ints, random);
    // All keys share their first 12 characters, so telling two of equal length apart means
    // comparing past that prefix.
    const auto strings =
        DistinctKeys<std::string>(100'000, random, [](unsigned n) { return "achievement_" + std::to_string(n); });
    Compare("string", strings, random);
    return 0;
}
