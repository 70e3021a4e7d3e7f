#pragma once
// A hash map whose whole state is flat arrays and integers, so that a scene object or data
// asset can store it as plain data. Entries live in slots of five parallel arrays; each bucket
// heads a chain of slots linked through _Next, and removed slots form a free list that later
// inserts reuse first. No entry is an object of its own, so an insert allocates only when the
// arrays grow.
//
// The comparer is not part of the stored state: a dictionary that was loaded, or that needs
// another comparer, gets it with SetComparer, which also recomputes the stored hash codes.
//
// C++ can't tell the indexer's get from its set: operator[] reads and Set writes.
// Keys can be null only for pointer-like key types (raw pointers, shared_ptr, optional).

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/errors.h"
#include "framework/collections/dictionary_key.h"
#include "framework/collections/prime_helper.h"

namespace Vorn::UI {

template <class TKey, class TValue, KeyComparer<TKey> TComparer = DefaultKeyComparer<TKey>>
class SerializableDictionary {
public:
    using KeyValuePair = std::pair<TKey, TValue>;
    using PrimeHelper = Vorn::UI::PrimeHelper;

    // Walks the live entries in slot order. Advancing after the dictionary changed fails.
    class Enumerator {
    public:
        // Whether there is a current entry after advancing.
        bool MoveNext() {
            _dictionary->CheckVersion(_version);
            _index = _dictionary->NextLiveSlot(_index);
            if (_index < _dictionary->_Count) {
                _current = KeyValuePair(_dictionary->_Keys[_index], _dictionary->_Values[_index]);
                ++_index;
                return true;
            }
            _index = _dictionary->_Count + 1;
            _current = KeyValuePair();
            return false;
        }

        const KeyValuePair& Current() const { return _current; }

        void Reset() {
            _dictionary->CheckVersion(_version);
            _index = 0;
            _current = KeyValuePair();
        }

        // Holds nothing to release.
        void Dispose() {}

    private:
        friend class SerializableDictionary;
        explicit Enumerator(const SerializableDictionary& dictionary)
            : _dictionary(&dictionary), _version(dictionary._Version) {}

        const SerializableDictionary* _dictionary;
        int _version;
        int _index = 0;
        KeyValuePair _current;
    };

    // Range-for over the live entries without copying them; checks the version as MoveNext does.
    class Iterator {
    public:
        using value_type = std::pair<const TKey&, const TValue&>;
        using difference_type = std::ptrdiff_t;

        value_type operator*() const { return {_dictionary->_Keys[_index], _dictionary->_Values[_index]}; }
        Iterator& operator++() {
            _dictionary->CheckVersion(_version);
            _index = _dictionary->NextLiveSlot(_index + 1);
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return _index >= _dictionary->_Count; }

    private:
        friend class SerializableDictionary;
        explicit Iterator(const SerializableDictionary& dictionary)
            : _dictionary(&dictionary), _version(dictionary._Version), _index(dictionary.NextLiveSlot(0)) {}

        const SerializableDictionary* _dictionary;
        int _version;
        int _index;
    };

    SerializableDictionary() { Initialize(0); }

    // Throws Engine::ArgumentOutOfRangeError for a negative capacity.
    SerializableDictionary(int capacity, TComparer comparer) : _Comparer(std::move(comparer)) {
        if (capacity < 0)
            throw Engine::ArgumentOutOfRangeError("capacity", "Specified argument was out of the range of valid values.");
        Initialize(capacity);
    }

    SerializableDictionary(const SerializableDictionary&) = default;
    SerializableDictionary& operator=(const SerializableDictionary&) = default;
    // The moved-from dictionary is left empty and usable.
    SerializableDictionary(SerializableDictionary&& other) noexcept
        : _Buckets(std::move(other._Buckets)),
          _HashCodes(std::move(other._HashCodes)),
          _Next(std::move(other._Next)),
          _Keys(std::move(other._Keys)),
          _Values(std::move(other._Values)),
          _Count(other._Count),
          _FreeList(other._FreeList),
          _FreeCount(other._FreeCount),
          _Version(other._Version),
          _Comparer(std::move(other._Comparer)) {
        other.LeaveEmpty();
    }
    SerializableDictionary& operator=(SerializableDictionary&& other) noexcept {
        if (this == &other) return *this;
        _Buckets = std::move(other._Buckets);
        _HashCodes = std::move(other._HashCodes);
        _Next = std::move(other._Next);
        _Keys = std::move(other._Keys);
        _Values = std::move(other._Values);
        _Count = other._Count;
        _FreeList = other._FreeList;
        _FreeCount = other._FreeCount;
        _Version = other._Version;
        _Comparer = std::move(other._Comparer);
        other.LeaveEmpty();
        return *this;
    }

    // The value of `key`; throws Engine::KeyNotFoundError with the key's text when absent.
    const TValue& operator[](const TKey& key) const {
        const int i = FindEntry(key);
        if (i < 0) throw Engine::KeyNotFoundError(KeyText(key));
        return _Values[i];
    }

    // The indexer's set: adds the entry or replaces the value of an existing key.
    void Set(TKey key, TValue value) { Insert(std::move(key), std::move(value), false); }

    // Throws Engine::ArgumentError "Key already exists: <key>" for a key already present.
    void Add(TKey key, TValue value) { Insert(std::move(key), std::move(value), true); }
    void Add(KeyValuePair pair) { Insert(std::move(pair.first), std::move(pair.second), true); }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }

    bool TryGetValue(const TKey& key, TValue& value) const {
        const int i = FindEntry(key);
        if (i < 0) {
            value = TValue();
            return false;
        }
        value = _Values[i];
        return true;
    }

    // Whether the key is present with a value equal to the pair's.
    bool Contains(const KeyValuePair& pair) const {
        const int i = FindEntry(pair.first);
        return i >= 0 && _Values[i] == pair.second;
    }

    bool Remove(const TKey& key) {
        ThrowIfNull(key);
        if (_Buckets.empty()) return false;
        const int hash = HashOf(key);
        const int bucket = BucketOf(hash);
        int previous = -1;
        for (int i = _Buckets[bucket]; i >= 0; previous = i, i = _Next[i]) {
            if (_HashCodes[i] != hash || !_Comparer.Equals(_Keys[i], key)) continue;
            if (previous < 0) {
                _Buckets[bucket] = _Next[i];
            } else {
                _Next[previous] = _Next[i];
            }
            _HashCodes[i] = -1;
            _Keys[i] = TKey();
            _Values[i] = TValue();
            _Next[i] = _FreeList;
            _FreeList = i;
            ++_FreeCount;
            BumpVersion();
            return true;
        }
        return false;
    }

    // Removes the pair's key, whatever its value.
    bool Remove(const KeyValuePair& pair) { return Remove(pair.first); }

    void Clear() {
        if (_Count <= 0) return;
        std::fill(_Buckets.begin(), _Buckets.end(), -1);
        std::fill_n(_Keys.begin(), _Count, TKey());
        std::fill_n(_Values.begin(), _Count, TValue());
        std::fill_n(_HashCodes.begin(), _Count, 0);
        std::fill_n(_Next.begin(), _Count, 0);
        _Count = 0;
        BumpVersion();
        _FreeList = -1;
        _FreeCount = 0;
    }

    // Writes the live entries in slot order from `index` on. Throws Engine::ArgumentOutOfRangeError
    // for an index outside [0, array length] and Engine::ArgumentError when they don't fit.
    void CopyTo(std::span<KeyValuePair> array, int index) const {
        const auto length = static_cast<int>(array.size());
        if (index < 0 || index > length) {
            const std::string text = "index = " + std::to_string(index) + " array.Length = " + std::to_string(length);
            throw Engine::ArgumentOutOfRangeError(text, text);
        }
        if (length - index < Count())
            throw Engine::ArgumentError("The number of elements in the dictionary (" + std::to_string(Count()) +
                                        ") is greater than the available space from index to the end of the "
                                        "destination array " +
                                        std::to_string(length) + ".");
        for (int i = 0; i < _Count; ++i) {
            if (_HashCodes[i] >= 0) array[index++] = KeyValuePair(_Keys[i], _Values[i]);
        }
    }

    // The keys of the live entries, in slot order.
    std::vector<TKey> Keys() const { return Live(_Keys); }
    // The values of the live entries, in slot order.
    std::vector<TValue> Values() const { return Live(_Values); }

    int Count() const { return _Count - _FreeCount; }
    bool IsReadOnly() const { return false; }
    // The length of the slot arrays, a prime of PrimeHelper's table.
    int Capacity() const { return static_cast<int>(_Buckets.size()); }

    Enumerator GetEnumerator() const { return Enumerator(*this); }
    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    // Replaces the comparer and recomputes every stored hash code and chain. Throws
    // Engine::ArgumentError "Key already exists: <key>" when two keys are equal by the new
    // comparer, leaving the dictionary as it was.
    void SetComparer(TComparer comparer) {
        std::vector<int> buckets(_Buckets.size(), -1);
        std::vector<int> hashCodes(_HashCodes);
        std::vector<int> next(_Next);
        for (int i = 0; i < _Count; ++i) {
            if (hashCodes[i] < 0) continue;
            const int hash = comparer.Hash(_Keys[i]) & 0x7FFFFFFF;
            const int bucket = static_cast<int>(static_cast<unsigned>(hash) % buckets.size());
            for (int j = buckets[bucket]; j >= 0; j = next[j]) {
                if (hashCodes[j] == hash && comparer.Equals(_Keys[j], _Keys[i]))
                    throw Engine::ArgumentError("Key already exists: " + KeyText(_Keys[i]));
            }
            hashCodes[i] = hash;
            next[i] = buckets[bucket];
            buckets[bucket] = i;
        }
        _Buckets = std::move(buckets);
        _HashCodes = std::move(hashCodes);
        _Next = std::move(next);
        _Comparer = std::move(comparer);
    }

private:
    void Initialize(int capacity) {
        const int length = PrimeHelper::GetPrime(capacity);
        _Buckets.assign(length, -1);
        _HashCodes.assign(length, 0);
        _Next.assign(length, 0);
        _Keys.assign(length, TKey());
        _Values.assign(length, TValue());
        _FreeList = -1;
    }

    static void ThrowIfNull(const TKey& key) {
        if (IsNullKey(key)) throw Engine::ArgumentNullError("key");
    }

    // The comparer's hash code with the sign bit cleared.
    int HashOf(const TKey& key) const { return static_cast<int>(_Comparer.Hash(key)) & 0x7FFFFFFF; }
    int BucketOf(int hash) const { return static_cast<int>(static_cast<unsigned>(hash) % _Buckets.size()); }

    int FindEntry(const TKey& key) const {
        ThrowIfNull(key);
        if (_Buckets.empty()) return -1;
        const int hash = HashOf(key);
        for (int i = _Buckets[BucketOf(hash)]; i >= 0; i = _Next[i]) {
            if (_HashCodes[i] == hash && _Comparer.Equals(_Keys[i], key)) return i;
        }
        return -1;
    }

    void Insert(TKey&& key, TValue&& value, bool add) {
        ThrowIfNull(key);
        if (_Buckets.empty()) Initialize(0);
        const int hash = HashOf(key);
        int bucket = BucketOf(hash);
        for (int i = _Buckets[bucket]; i >= 0; i = _Next[i]) {
            if (_HashCodes[i] != hash || !_Comparer.Equals(_Keys[i], key)) continue;
            if (add) throw Engine::ArgumentError("Key already exists: " + KeyText(key));
            _Values[i] = std::move(value);
            BumpVersion();
            return;
        }
        const bool reuse = _FreeCount > 0;
        if (!reuse && _Count == Capacity()) {
            Resize();
            bucket = BucketOf(hash);
        }
        const int index = reuse ? _FreeList : _Count;
        // Key and value first: should either assignment throw, the slot is still unused.
        _Keys[index] = std::move(key);
        _Values[index] = std::move(value);
        if (reuse) {
            _FreeList = _Next[index];
            --_FreeCount;
        } else {
            ++_Count;
        }
        _HashCodes[index] = hash;
        _Next[index] = _Buckets[bucket];
        _Buckets[bucket] = index;
        BumpVersion();
    }

    // Grows only when no slot is free, so every copied slot is live.
    void Resize() {
        const int length = PrimeHelper::ExpandPrime(_Count);
        std::vector<int> buckets(length, -1);
        std::vector<int> hashCodes(length, 0);
        std::vector<int> next(length, 0);
        std::vector<TKey> keys(length);
        std::vector<TValue> values(length);
        const auto count = static_cast<std::size_t>(_Count);
        std::copy_n(_HashCodes.begin(), count, hashCodes.begin());
        std::move(_Keys.begin(), _Keys.begin() + static_cast<std::ptrdiff_t>(count), keys.begin());
        std::move(_Values.begin(), _Values.begin() + static_cast<std::ptrdiff_t>(count), values.begin());
        for (int i = 0; i < _Count; ++i) {
            const int bucket = static_cast<int>(static_cast<unsigned>(hashCodes[i]) % buckets.size());
            next[i] = buckets[bucket];
            buckets[bucket] = i;
        }
        _Buckets = std::move(buckets);
        _HashCodes = std::move(hashCodes);
        _Next = std::move(next);
        _Keys = std::move(keys);
        _Values = std::move(values);
    }

    // Wraps instead of overflowing: enumerators only compare it.
    void BumpVersion() { _Version = static_cast<int>(static_cast<unsigned>(_Version) + 1u); }

    void CheckVersion(int version) const {
        if (version != _Version)
            throw Engine::InvalidOperationError("Enumerator version " + std::to_string(version) +
                                                " != Dictionary version " + std::to_string(_Version));
    }

    // The first live slot from `from` on, or _Count when there is none.
    int NextLiveSlot(int from) const {
        while (from < _Count && _HashCodes[from] < 0) ++from;
        return from;
    }

    template <class T>
    std::vector<T> Live(const std::vector<T>& slots) const {
        std::vector<T> live;
        live.reserve(Count());
        for (int i = 0; i < _Count; ++i) {
            if (_HashCodes[i] >= 0) live.push_back(slots[i]);
        }
        return live;
    }

    // The state of a moved-from dictionary: no arrays, so the next insert initializes them.
    void LeaveEmpty() noexcept {
        _Buckets.clear();
        _HashCodes.clear();
        _Next.clear();
        _Keys.clear();
        _Values.clear();
        _Count = 0;
        _FreeList = -1;
        _FreeCount = 0;
        BumpVersion();
    }

    std::vector<int> _Buckets;
    std::vector<int> _HashCodes;
    std::vector<int> _Next;
    std::vector<TKey> _Keys;
    std::vector<TValue> _Values;
    int _Count = 0;
    int _FreeList = -1;
    int _FreeCount = 0;
    int _Version = 0;
    TComparer _Comparer;
};

}  // namespace Vorn::UI
