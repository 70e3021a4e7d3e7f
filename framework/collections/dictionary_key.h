#pragma once
// What SerializableDictionary needs of a key type: whether a key can be null, a comparer
// (hash code and equality) and the key's text for error messages.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Vorn::UI {

// Only pointer-like keys can be null.
template <class T>
struct IsNullableKey : std::is_pointer<T> {};
template <class T>
struct IsNullableKey<std::shared_ptr<T>> : std::true_type {};
template <class T>
struct IsNullableKey<std::optional<T>> : std::true_type {};

template <class TKey>
bool IsNullKey(const TKey& key) {
    if constexpr (std::is_pointer_v<TKey>) {
        return key == nullptr;
    } else if constexpr (IsNullableKey<TKey>::value) {
        return !key;
    } else {
        return false;
    }
}

// A comparer gives a key's hash code (any int; the dictionary clears the sign bit) and tells
// whether two keys are equal. Keys that are equal must have the same hash code.
template <class C, class TKey>
concept KeyComparer = std::copy_constructible<C> && requires(const C& comparer, const TKey& a, const TKey& b) {
    { comparer.Hash(a) } -> std::convertible_to<int>;
    { comparer.Equals(a, b) } -> std::convertible_to<bool>;
};

// The key type's own equality: std::hash cut to its low 32 bits, and operator==.
template <class TKey>
struct DefaultKeyComparer {
    int Hash(const TKey& key) const { return static_cast<int>(static_cast<std::uint32_t>(std::hash<TKey>{}(key))); }
    bool Equals(const TKey& a, const TKey& b) const { return a == b; }
};

template <class T>
concept Streamable = requires(std::ostream& out, const T& value) { out << value; };

// The key as text: a string as it is, anything printable as it prints, otherwise the type's name.
template <class TKey>
std::string KeyText(const TKey& key) {
    if constexpr (std::is_convertible_v<const TKey&, std::string>) {
        return std::string(key);
    } else if constexpr (Streamable<TKey>) {
        std::ostringstream out;
        out << key;
        return out.str();
    } else {
        return typeid(TKey).name();
    }
}

template <class T>
std::string KeyText(const std::optional<T>& key) {
    return key ? KeyText(*key) : std::string();
}

}  // namespace Vorn::UI
