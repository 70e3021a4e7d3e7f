/*
 * Pins down how a growable list manages its storage: allocated on the first Add, doubled when
 * full, and kept by Clear. The tests read the public buffer and size next to Capacity, because the
 * slots beyond size are part of what is checked.
 */
#include "framework/collections/better_list.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace Vorn {
namespace {

TEST(BetterList, BufferIsNullUntilFirstAdd) {
    BetterList<std::string> list;
    EXPECT_EQ(list.buffer, nullptr);
    EXPECT_EQ(list.Capacity(), 0);
    // With no buffer the length is 0, so even index 0 is out of range.
    EXPECT_THROW(list[0], std::out_of_range);

    list.Add("a");
    ASSERT_NE(list.buffer, nullptr);
    EXPECT_EQ(list.Capacity(), 32);
    EXPECT_EQ(list.size, 1);
    EXPECT_EQ(list[0], "a");
}

TEST(BetterList, ThirtyThirdAddDoublesTheBuffer) {
    BetterList<int> list;
    for (int i = 0; i < 32; ++i) list.Add(i * 10);
    EXPECT_EQ(list.Capacity(), 32);

    // The 32 slots are full, so this Add has to grow the buffer and carry the old values over.
    list.Add(320);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.size, 33);
    for (int i = 0; i < 33; ++i) EXPECT_EQ(list.buffer[i], i * 10);
}

TEST(BetterList, ClearKeepsBufferAndAddOverwritesFirstSlot) {
    BetterList<std::string> list;
    list.Add("a");
    list.Add("b");
    const std::string* storage = list.buffer.get();

    list.Clear();
    EXPECT_EQ(list.size, 0);
    EXPECT_EQ(list.buffer.get(), storage);
    EXPECT_EQ(list.Capacity(), 32);

    list.Add("c");
    EXPECT_EQ(list.size, 1);
    EXPECT_EQ(list.buffer[0], "c");
    // Clear resets only the size, so old elements stay alive in their slots until overwritten.
    EXPECT_EQ(list.buffer[1], "b");
}

TEST(BetterList, IndexIsCheckedAgainstBufferLengthOnly) {
    BetterList<int> list;
    list.Add(7);
    struct Case {
        int index;
        bool inside;
    };
    // One item was added but the buffer has 32 slots, so 1 and 31 pass while 32 and -1 throw.
    const Case cases[] = {{0, true}, {1, true}, {31, true}, {32, false}, {-1, false}};
    for (const auto& c : cases) {
        if (c.inside) {
            EXPECT_NO_THROW(list[c.index]) << c.index;
        } else {
            EXPECT_THROW(list[c.index], std::out_of_range) << c.index;
        }
    }
}

}  // namespace
}  // namespace Vorn
