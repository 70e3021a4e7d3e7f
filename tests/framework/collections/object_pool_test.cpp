/*
 * Checks a pool that hands out objects, takes them back and reuses the last one returned first.
 * Actions given to the constructor run on Get and Release, and the items count those runs so the
 * tests can see them. Misuse shows up in two ways: a repeated release is logged as an error, a
 * null release throws.
 */
#include "framework/collections/object_pool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/log.h"

namespace Vorn::UI {
namespace {

using testing::ElementsAre;

struct Item {
    int gets = 0;
    int releases = 0;
};

class ObjectPoolTest : public testing::Test {
protected:
    ObjectPool<Item> pool{[](Item& item) { ++item.gets; }, [](Item& item) { ++item.releases; }};
    std::vector<std::string> errors;
    // Declared after errors, which its callback fills, so the vector outlives the listener.
    Engine::ScopedLogListener listener{[this](const std::string& message, Engine::LogLevel level) {
        if (level == Engine::LogLevel::Error) errors.push_back(message);
    }};
};

TEST_F(ObjectPoolTest, CreatesOnlyWhenNoObjectIsFree) {
    Item* a = pool.Get();
    Item* b = pool.Get();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.countAll(), 2);

    pool.Release(a);
    pool.Release(b);
    EXPECT_EQ(pool.Get(), b);  // last in, first out
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(pool.countAll(), 2);
    // Both free objects are out again, so this Get must create one. The count covers created
    // objects, whether free or in use, and goes from 2 to 3.
    Item* c = pool.Get();
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
    EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(ObjectPoolTest, RunsActionsOnEveryGetAndRelease) {
    Item* a = pool.Get();
    pool.Release(a);
    EXPECT_EQ(pool.Get(), a);
    EXPECT_EQ(a->gets, 2);
    EXPECT_EQ(a->releases, 1);

    // A pool built without actions must work too and leave the counters at 0.
    ObjectPool<Item> plain;
    Item* item = plain.Get();
    plain.Release(item);
    EXPECT_EQ(item->gets, 0);
    EXPECT_EQ(item->releases, 0);
}

TEST_F(ObjectPoolTest, RepeatedReleaseIsReportedAndNeverHandsOutTwice) {
    const char* message = "Internal error. Trying to destroy object that is already released to pool.";
    struct Case {
        const char* name;
        bool otherBetween;  // another object released between the two releases of the first
    };
    for (const Case c : {Case{"in a row", false}, Case{"with another between", true}}) {
        SCOPED_TRACE(c.name);
        ObjectPool<Item> local(nullptr, [](Item& item) { ++item.releases; });
        errors.clear();
        Item* a = local.Get();
        Item* b = local.Get();
        local.Release(a);
        // Releasing b puts it on top of a, so comparing only with the last released object would
        // miss the second release of a.
        if (c.otherBetween) local.Release(b);
        local.Release(a);

        EXPECT_THAT(errors, ElementsAre(message));
        // The rejected release must stop before its action, or the counter would be 2.
        EXPECT_EQ(a->releases, 1);
        std::vector<Item*> handedOut;
        // Three Gets empty a pool of two objects, so if a had been stored twice it would appear
        // twice here.
        for (int i = 0; i < 3; ++i) handedOut.push_back(local.Get());
        EXPECT_EQ(std::count(handedOut.begin(), handedOut.end(), a), 1);
    }
}

TEST_F(ObjectPoolTest, ReleasingNullIsAnArgumentError) {
    EXPECT_THROW(pool.Release(nullptr), Engine::ArgumentNullError);
}

}  // namespace
}  // namespace Vorn::UI
