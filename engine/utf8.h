#pragma once
// UTF-8 text counted by code points rather than bytes.

#include <cstddef>
#include <string_view>

namespace Engine {

// A byte that continues a code point (10xxxxxx) rather than starting one.
constexpr bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Every byte that starts a code point counts, so a malformed sequence still counts its lead byte.
constexpr std::size_t CodePoints(std::string_view utf8) {
    std::size_t count = 0;
    for (char c : utf8) count += IsUtf8Continuation(c) ? 0 : 1;
    return count;
}

}  // namespace Engine
