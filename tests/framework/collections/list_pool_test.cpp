#include "framework/collections/list_pool.h"

#include <gtest/gtest.h>

#include <string>

namespace Vorn::UI {
namespace {

// An element type of this file only, so that no other test shares its pool.
struct Canvas {
    std::string name;
};

TEST(ListPool, GetAfterReleaseReturnsTheSameListEmpty) {
    std::vector<Canvas>* list = ListPool<Canvas>::Get();
    EXPECT_TRUE(list->empty());
    list->assign({{"a"}, {"b"}, {"c"}});

    ListPool<Canvas>::Release(list);
    std::vector<Canvas>* again = ListPool<Canvas>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_GE(again->capacity(), 3u);
    ListPool<Canvas>::Release(again);
}

TEST(ListPool, ListsHandedOutTogetherAreDistinct) {
    std::vector<Canvas>* first = ListPool<Canvas>::Get();
    std::vector<Canvas>* second = ListPool<Canvas>::Get();
    EXPECT_NE(first, second);
    ListPool<Canvas>::Release(second);
    ListPool<Canvas>::Release(first);
}

}  // namespace
}  // namespace Vorn::UI
