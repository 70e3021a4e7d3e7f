/*
 * Tests a hash dictionary that keeps its entries in slots and links colliding keys into chains.
 * Small helpers fill it from a list and read it back through the explicit enumerator or a
 * range-for loop, so order is compared as well as content. That order is slot order, and a later
 * Add can fill a slot freed by Remove. Changes raise a version number which enumerators check when
 * they advance, so several tests hold an enumerator across a call to learn whether it counted as a
 * change. The last test compares long random runs with std::map.
 */
#include "framework/collections/serializable_dictionary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "framework/collections/string_string_dictionary.h"

namespace Vorn::UI {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;
using testing::Pair;
using testing::StrEq;
using testing::Throws;
using testing::ThrowsMessage;

using Dictionary = SerializableDictionary<std::string, int>;
using Entries = std::vector<std::pair<std::string, int>>;

// Adds one by one, so slots follow the order of the list and the version rises by one per entry. A
// repeated key in the list would throw.
Dictionary Make(const Entries& entries) {
    Dictionary dictionary;
    for (const auto& [key, value] : entries) dictionary.Add(key, value);
    return dictionary;
}

// MoveNext has to come before the first Current, since a fresh enumerator stands before the first
// entry.
Entries Enumerate(const Dictionary& dictionary) {
    Entries entries;
    auto enumerator = dictionary.GetEnumerator();
    while (enumerator.MoveNext()) entries.push_back(enumerator.Current());
    enumerator.Dispose();
    return entries;
}

// Takes the begin/end path, so that it can be compared with the explicit enumerator.
Entries RangeFor(const Dictionary& dictionary) {
    Entries entries;
    for (auto [key, value] : dictionary) entries.emplace_back(key, value);
    return entries;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Hash and Equals must fold case alike: if "Alpha" and "ALPHA" hashed differently, the lookup
// could miss the entry without ever asking Equals.
struct CaseInsensitive {
    int Hash(const std::string& key) const { return static_cast<int>(std::hash<std::string>{}(Lower(key))); }
    bool Equals(const std::string& a, const std::string& b) const { return Lower(a) == Lower(b); }
};

// Every key in one chain, so that unlinking from the middle and the tail is exercised.
struct OneChain {
    // A negative constant also checks that a negative hash code still leads to a valid bucket.
    int Hash(const std::string&) const { return -7; }
    bool Equals(const std::string& a, const std::string& b) const { return a == b; }
};

TEST(SerializableDictionary, AddAfterRemoveReusesTheFreedSlot) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}, {"c", 3}});
    ASSERT_TRUE(dictionary.Remove("a"));
    dictionary.Add("d", 4);

    // "d" takes the slot that "a" left, so it comes first although it was added last. Three live
    // entries still fit in length 3.
    const Entries expected = {{"d", 4}, {"b", 2}, {"c", 3}};
    EXPECT_EQ(Enumerate(dictionary), expected);
    EXPECT_EQ(RangeFor(dictionary), expected);
    EXPECT_EQ(dictionary.Count(), 3);
    EXPECT_EQ(dictionary.Capacity(), 3);
}

TEST(SerializableDictionary, KeysAndValuesSkipFreeSlots) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}, {"c", 3}});
    dictionary.Remove("a");
    EXPECT_THAT(dictionary.Keys(), ElementsAre("b", "c"));
    EXPECT_THAT(dictionary.Values(), ElementsAre(2, 3));
}

TEST(SerializableDictionary, AddRejectsAnExistingKeyAndSetReplaces) {
    StringStringDictionary dictionary;
    dictionary.Add("level", "one");
    EXPECT_THAT([&] { dictionary.Add("level", "two"); },
                ThrowsMessage<Engine::ArgumentError>(StrEq("Key already exists: level")));
    EXPECT_THAT([&] { dictionary.Add({"level", "two"}); },
                ThrowsMessage<Engine::ArgumentError>(StrEq("Key already exists: level")));
    // The rejected Adds must leave the first value in place.
    EXPECT_EQ(dictionary["level"], "one");

    dictionary.Set("level", "three");
    dictionary.Set("other", "four");
    EXPECT_EQ(dictionary["level"], "three");
    EXPECT_EQ(dictionary["other"], "four");
    EXPECT_EQ(dictionary.Count(), 2);

    // A key that is not a string has to appear as text in the message as well.
    SerializableDictionary<int, int> numbers;
    numbers.Add(5, 1);
    EXPECT_THAT([&] { numbers.Add(5, 2); }, ThrowsMessage<Engine::ArgumentError>(StrEq("Key already exists: 5")));
}

TEST(SerializableDictionary, FourthInsertGrowsFromThreeToSeven) {
    Dictionary dictionary;
    EXPECT_EQ(dictionary.Capacity(), 3);
    dictionary.Add("a", 1);
    dictionary.Add("b", 2);
    dictionary.Add("c", 3);
    EXPECT_EQ(dictionary.Capacity(), 3);

    // All three slots are taken, so the table grows: 3 doubled is 6, and the next table prime is
    // 7.
    dictionary.Add("d", 4);
    EXPECT_EQ(dictionary.Capacity(), 7);
    EXPECT_EQ(Enumerate(dictionary), (Entries{{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}));
    // Growing changes the buckets, so each key is looked up again and not just enumerated.
    for (const auto& [key, value] : Enumerate(dictionary)) EXPECT_EQ(dictionary[key], value);
}

TEST(SerializableDictionary, CapacityIsRaisedToATablePrime) {
    // A requested length is a minimum: 0 still gives 3, 8 gives 11 and 100 gives 107.
    const std::pair<int, int> cases[] = {{0, 3}, {4, 7}, {8, 11}, {100, 107}};
    for (const auto& [capacity, length] : cases)
        EXPECT_EQ(Dictionary(capacity, {}).Capacity(), length) << "capacity " << capacity;
    EXPECT_THAT([] { Dictionary(-1, {}); },
                Throws<Engine::ArgumentOutOfRangeError>(Field(&Engine::ArgumentError::paramName, "capacity")));
}

TEST(SerializableDictionary, ChangesDuringEnumerationFailOnNextAdvance) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}, {"c", 3}});
    auto enumerator = dictionary.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    // Three Adds made version 3, which the enumerator remembered. This one makes it 4, so both
    // MoveNext and Reset refuse to go on.
    dictionary.Add("d", 4);
    EXPECT_THAT([&] { enumerator.MoveNext(); },
                ThrowsMessage<Engine::InvalidOperationError>(StrEq("Enumerator version 3 != Dictionary version 4")));
    EXPECT_THROW(enumerator.Reset(), Engine::InvalidOperationError);

    EXPECT_THAT(
        [&] {
            // Replacing the value of an existing key counts as a change too. The first pass raises
            // the version from 4 to 5, and the loop fails when it advances to the second entry.
            for (auto [key, value] : dictionary) dictionary.Set(key, value + 1);
        },
        ThrowsMessage<Engine::InvalidOperationError>(StrEq("Enumerator version 4 != Dictionary version 5")));
}

TEST(SerializableDictionary, EnumeratorEndsWithDefaultCurrentAndResets) {
    Dictionary dictionary = Make({{"a", 1}});
    auto enumerator = dictionary.GetEnumerator();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_THAT(enumerator.Current(), Pair("a", 1));
    EXPECT_FALSE(enumerator.MoveNext());
    // Past the end Current falls back to a default pair instead of keeping the last entry, and
    // further MoveNext calls stay false.
    EXPECT_THAT(enumerator.Current(), Pair("", 0));
    EXPECT_FALSE(enumerator.MoveNext());

    enumerator.Reset();
    ASSERT_TRUE(enumerator.MoveNext());
    EXPECT_THAT(enumerator.Current(), Pair("a", 1));
}

TEST(SerializableDictionary, CopyToWritesLiveEntriesFromIndex) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}, {"c", 3}});
    dictionary.Remove("b");
    // The array must already be large enough, as CopyTo writes into existing elements. The "x"
    // entries show that nothing outside the target range is touched and that the freed slot of "b"
    // leaves no gap.
    Entries array(4, {"x", 0});
    dictionary.CopyTo(array, 1);
    EXPECT_EQ(array, (Entries{{"x", 0}, {"a", 1}, {"c", 3}, {"x", 0}}));
}

TEST(SerializableDictionary, CopyToRejectsBadIndexAndSmallArray) {
    const Dictionary dictionary = Make({{"a", 1}, {"b", 2}});
    Entries array(3);
    struct Case {
        int index;
        const char* outOfRange;  // else too little space
    };
    // Index 4 lies beyond the length 3. Index 3 equals the length and passes this check, so it is
    // tested below for lack of space.
    const Case outOfRange[] = {{-1, "index = -1 array.Length = 3"}, {4, "index = 4 array.Length = 3"}};
    for (const auto& c : outOfRange) {
        EXPECT_THAT([&] { dictionary.CopyTo(array, c.index); },
                    ThrowsMessage<Engine::ArgumentOutOfRangeError>(StrEq(c.outOfRange)));
        EXPECT_THAT([&] { dictionary.CopyTo(array, c.index); },
                    Throws<Engine::ArgumentOutOfRangeError>(Field(&Engine::ArgumentError::paramName, c.outOfRange)));
    }
    // Two entries need two elements, but index 2 leaves one and index 3 leaves none.
    for (int index : {2, 3}) {
        EXPECT_THAT([&] { dictionary.CopyTo(array, index); },
                    ThrowsMessage<Engine::ArgumentError>(
                        StrEq("The number of elements in the dictionary (2) is greater than the available space "
                              "from index to the end of the destination array 3.")));
    }
    // The checks come before any writing, so a failed copy leaves the array as it was.
    EXPECT_EQ(array, Entries(3));
    // Nothing to copy fits into no space, so an index equal to the length is accepted here.
    EXPECT_NO_THROW(Dictionary().CopyTo(array, 3));
}

TEST(SerializableDictionary, ClearEmptiesAndKeepsLength) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}});
    // Leaves a free slot behind, so that Clear has to forget it along with the entries.
    dictionary.Remove("b");
    dictionary.Clear();
    EXPECT_EQ(dictionary.Count(), 0);
    EXPECT_FALSE(dictionary.ContainsKey("a"));
    EXPECT_THAT(dictionary.Keys(), IsEmpty());
    EXPECT_EQ(dictionary.Capacity(), 7);

    dictionary.Add("e", 5);
    dictionary.Add("f", 6);
    // Filling starts from the beginning again, as the order "e", "f" shows.
    EXPECT_EQ(Enumerate(dictionary), (Entries{{"e", 5}, {"f", 6}}));
}

TEST(SerializableDictionary, ClearOfAnEmptyDictionaryChangesNothing) {
    Dictionary dictionary;
    auto enumerator = dictionary.GetEnumerator();
    dictionary.Clear();
    // Clearing an empty dictionary does not raise the version, otherwise this would throw instead
    // of returning false.
    EXPECT_FALSE(enumerator.MoveNext());
}

TEST(SerializableDictionary, LookupsOfPresentAndMissingKeys) {
    const Dictionary dictionary = Make({{"a", 1}, {"b", 2}});
    int value = 99;
    EXPECT_TRUE(dictionary.TryGetValue("b", value));
    EXPECT_EQ(value, 2);
    EXPECT_FALSE(dictionary.TryGetValue("z", value));
    // A miss overwrites the output with the default value, so the earlier 2 does not survive.
    EXPECT_EQ(value, 0);

    EXPECT_TRUE(dictionary.ContainsKey("a"));
    EXPECT_FALSE(dictionary.ContainsKey("z"));
    // The message is the bare key, without any words around it.
    EXPECT_THAT([&] { dictionary["zz"]; }, ThrowsMessage<Engine::KeyNotFoundError>(StrEq("zz")));
    EXPECT_FALSE(dictionary.IsReadOnly());
}

TEST(SerializableDictionary, ContainsPairComparesTheValue) {
    const Dictionary dictionary = Make({{"a", 1}});
    const std::pair<std::pair<std::string, int>, bool> cases[] = {
        {{"a", 1}, true}, {{"a", 2}, false}, {{"z", 1}, false}};
    for (const auto& [pair, expected] : cases)
        EXPECT_EQ(dictionary.Contains(pair), expected) << pair.first << "=" << pair.second;
}

TEST(SerializableDictionary, RemoveByKeyOrPair) {
    Dictionary dictionary = Make({{"a", 1}, {"b", 2}});
    auto enumerator = dictionary.GetEnumerator();
    EXPECT_FALSE(dictionary.Remove("z"));
    EXPECT_TRUE(enumerator.MoveNext());  // a miss is no change

    // Removing by pair goes by the key alone: the stored value is 1, the pair says 42, and the
    // entry still goes. Contains, by contrast, compares the value.
    EXPECT_TRUE(dictionary.Remove(std::pair<std::string, int>("a", 42)));
    EXPECT_FALSE(dictionary.Remove("a"));
    EXPECT_EQ(dictionary.Count(), 1);
    EXPECT_EQ(Enumerate(dictionary), (Entries{{"b", 2}}));
}

TEST(SerializableDictionary, RemovesFromAnyPlaceInAChain) {
    // With a single chain, each removal has to relink neighbours correctly or the keys behind it
    // are lost.
    SerializableDictionary<std::string, int, OneChain> dictionary(0, {});
    for (int i = 0; i < 6; ++i) dictionary.Add("k" + std::to_string(i), i);
    // The chain runs k5, k4, ... k0: remove its head, a middle link and its tail.
    for (const char* key : {"k5", "k2", "k0"}) EXPECT_TRUE(dictionary.Remove(key)) << key;
    for (int i = 0; i < 6; ++i) {
        const bool removed = i == 5 || i == 2 || i == 0;
        EXPECT_EQ(dictionary.ContainsKey("k" + std::to_string(i)), !removed) << i;
    }
    // Three entries are left and this makes four. It also checks that the chain still accepts a
    // key after its links were cut.
    dictionary.Add("k9", 9);
    EXPECT_EQ(dictionary["k9"], 9);
    EXPECT_EQ(dictionary.Count(), 4);
}

TEST(SerializableDictionary, NullKeysAreRejected) {
    SerializableDictionary<std::shared_ptr<int>, int> pointers;
    // Shared by the calls below: each must reject the null key itself and name the parameter
    // "key".
    const auto named = Throws<Engine::ArgumentNullError>(Field(&Engine::ArgumentError::paramName, "key"));
    EXPECT_THAT([&] { pointers.Add(nullptr, 1); }, named);
    EXPECT_THAT([&] { pointers.Set(nullptr, 1); }, named);
    EXPECT_THAT([&] { pointers.ContainsKey(nullptr); }, named);
    EXPECT_THAT([&] { pointers.Remove(nullptr); }, named);
    EXPECT_THAT([&] { pointers[nullptr]; }, named);

    SerializableDictionary<std::optional<int>, int> optionals;
    EXPECT_THAT([&] { optionals.Add(std::nullopt, 1); }, named);
    // An optional holding 0 is a real key. Only the empty optional counts as null.
    optionals.Add(0, 1);
    EXPECT_EQ(optionals[0], 1);
}

TEST(SerializableDictionary, UsesTheGivenComparer) {
    SerializableDictionary<std::string, int, CaseInsensitive> dictionary(0, {});
    dictionary.Add("Alpha", 1);
    EXPECT_EQ(dictionary["ALPHA"], 1);
    // "alpha" equals the stored "Alpha" under this comparer, so it is a duplicate.
    EXPECT_THROW(dictionary.Add("alpha", 2), Engine::ArgumentError);
}

TEST(SerializableDictionary, SetComparerRecomputesHashCodes) {
    SerializableDictionary<std::string, int, CaseInsensitive> dictionary(0, {});
    dictionary.Add("Alpha", 1);
    dictionary.Add("Beta", 2);
    dictionary.Remove("Alpha");
    // Comes after a removal, so the rebuild below runs on a table whose slots have been freed and
    // refilled, and the removed key must not come back.
    dictionary.Add("Gamma", 3);
    dictionary.SetComparer({});
    for (const char* key : {"beta", "GAMMA"}) EXPECT_TRUE(dictionary.ContainsKey(key)) << key;
    EXPECT_FALSE(dictionary.ContainsKey("alpha"));
}

TEST(SerializableDictionary, SetComparerRejectsKeysThatBecomeEqual) {
    // The comparer carries state, so two objects of the same type can disagree about which keys
    // are equal, as SetComparer needs here.
    struct Switchable {
        bool ignoreCase = false;
        int Hash(const std::string& key) const { return static_cast<int>(std::hash<std::string>{}(Fold(key))); }
        bool Equals(const std::string& a, const std::string& b) const { return Fold(a) == Fold(b); }
        std::string Fold(const std::string& key) const { return ignoreCase ? Lower(key) : key; }
    };
    SerializableDictionary<std::string, int, Switchable> dictionary(0, {});
    dictionary.Add("a", 1);
    dictionary.Add("A", 2);
    // Ignoring case makes "a" and "A" the same key. The message names "A", the later of the two.
    EXPECT_THAT([&] { dictionary.SetComparer({true}); },
                ThrowsMessage<Engine::ArgumentError>(StrEq("Key already exists: A")));
    // The failed switch must leave the old comparer and both entries working, so the keys are
    // still told apart.
    EXPECT_EQ(dictionary["a"], 1);
    EXPECT_EQ(dictionary["A"], 2);

    dictionary.Remove("A");
    dictionary.SetComparer({true});
    // With "A" gone the switch succeeds, and "A" now finds the value stored under "a".
    EXPECT_EQ(dictionary["A"], 1);
}

TEST(SerializableDictionary, MovedFromDictionaryIsEmptyAndUsable) {
    Dictionary source = Make({{"a", 1}, {"b", 2}});
    Dictionary target = std::move(source);
    EXPECT_EQ(Enumerate(target), (Entries{{"a", 1}, {"b", 2}}));
    EXPECT_EQ(source.Count(), 0);  // NOLINT(bugprone-use-after-move): the moved-from state is documented
    EXPECT_FALSE(source.ContainsKey("a"));
    // The moved-from dictionary must have a valid table again, here with the smallest length 3.
    source.Add("c", 3);
    EXPECT_EQ(source["c"], 3);
    EXPECT_EQ(source.Capacity(), 3);

    // A copy owns its entries, so setting a value in it must not show in the source.
    Dictionary copy = target;
    copy.Set("a", 10);
    EXPECT_EQ(target["a"], 1);
}

TEST(SerializableDictionary, AgreesWithStdMapOverRandomOperations) {
    SerializableDictionary<int, int> dictionary;
    std::map<int, int> model;
    // The fixed seed makes a failing step repeatable with the same standard library. The
    // distributions may give other numbers in another one.
    std::mt19937 random(12345);
    // Only 601 keys for 20000 steps, so keys come back often and both hits and misses are
    // exercised.
    std::uniform_int_distribution<int> keyOf(-300, 300);
    // Of the ten outcomes three add, two set, three remove and two look up.
    std::uniform_int_distribution<int> operation(0, 9);
    for (int step = 0; step < 20000; ++step) {
        const int key = keyOf(random);
        switch (operation(random)) {
            case 0:
            case 1:
            case 2: {
                // An emplace on an existing key keeps the old value, just as the refused Add must,
                // so the two stay in step.
                const bool added = model.emplace(key, step).second;
                if (added) {
                    dictionary.Add(key, step);
                } else {
                    EXPECT_THROW(dictionary.Add(key, step), Engine::ArgumentError);
                }
                break;
            }
            case 3:
            case 4:
                model[key] = step;
                dictionary.Set(key, step);
                break;
            case 5:
            case 6:
            case 7:
                // Both sides remove within the assertion, and erase returns 1 only if the key was
                // there.
                ASSERT_EQ(dictionary.Remove(key), model.erase(key) == 1) << "step " << step;
                break;
            default: {
                int value = 0;
                const auto found = model.find(key);
                ASSERT_EQ(dictionary.TryGetValue(key, value), found != model.end()) << "step " << step;
                if (found != model.end()) {
                    ASSERT_EQ(value, found->second) << "step " << step;
                }
            }
        }
        ASSERT_EQ(dictionary.Count(), static_cast<int>(model.size())) << "step " << step;
    }
    std::map<int, int> enumerated;
    // The dictionary enumerates in slot order and std::map in key order, so the entries are
    // collected into a map before comparing. A failed emplace reveals a key that was enumerated
    // twice.
    for (auto [key, value] : dictionary) EXPECT_TRUE(enumerated.emplace(key, value).second);
    EXPECT_EQ(enumerated, model);
}

}  // namespace
}  // namespace Vorn::UI
