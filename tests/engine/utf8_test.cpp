#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

namespace {

TEST(Utf8Test, CountsCodePointsNotBytes) {
    const std::pair<std::string_view, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"\xC3\xA9t\xC3\xA9", 3},    // "été": two bytes each for the accented letters
        {"\xE2\x82\xAC" "5", 2},     // "€5": three bytes, then one
        {"\xF0\x9F\x99\x82", 1},     // a four-byte emoji
        {"a\x80\x80" "b", 2},        // stray continuation bytes start nothing
        {"\xC3", 1},                 // a lead byte cut short still counts
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(Engine::CodePoints(text), count) << text;
}

}  // namespace
