#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/desktop/ffmpeg/picture_pool.h"

namespace {

TEST(PicturePoolTest, GivesBackBuffersOfTheSizeAskedForWithoutClearingThem) {
    Engine::PicturePool pool(2);
    auto first = pool.Take(6, 3);
    EXPECT_EQ(first->planes[0].size(), 18u);
    EXPECT_EQ(first->planes[1].size(), 6u);  // 3 x 2: odd sizes round up
    EXPECT_EQ(first->pitches[2], 3);
    first->planes[0][0] = 42;
    const auto* buffer = first->planes[0].data();
    pool.Give(std::move(first));

    // Another size is a new picture; the same size is the given one, bytes as they were.
    auto other = pool.Take(4, 4);
    EXPECT_NE(other->planes[0].data(), buffer);
    auto again = pool.Take(6, 3);
    EXPECT_EQ(again->planes[0].data(), buffer);
    EXPECT_EQ(again->planes[0][0], 42);
    EXPECT_EQ(pool.freeCount(), 0u);

    // Beyond its capacity, what is given back is freed.
    std::vector<std::unique_ptr<Engine::VideoPicture>> taken;
    for (int i = 0; i < 3; ++i) taken.push_back(pool.Take(6, 3));
    for (auto& picture : taken) pool.Give(std::move(picture));
    EXPECT_EQ(pool.freeCount(), 2u);
}

}  // namespace
