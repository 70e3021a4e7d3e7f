#pragma once
// Names of enumeration members, for authored fields, stored values and log lines.
// An enumeration takes part by specialising EnumNames<E> with a `values` array of {member, name}.

#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template <class E>
struct EnumNames;  // specialise: static constexpr std::array<std::pair<E, std::string_view>, N> values{...};

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::values; };

// The member's name, or its number when it has none.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (auto& [member, name] : EnumNames<E>::values)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<long long>(value));
}

namespace detail {
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}
}  // namespace detail

// A member by name (letter case ignored when asked), or none.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view text, bool ignoreCase = false) {
    for (auto& [member, name] : EnumNames<E>::values)
        if (ignoreCase ? detail::EqualsIgnoreCase(name, text) : name == text) return member;
    return std::nullopt;
}

}  // namespace Engine
