/*
 * Exercises Event and the Subscription handles it gives out: call order, changes made during a
 * raise, exceptions and lifetimes. Subscribers append to a local list or counter, which then shows
 * who ran and when.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/event.h"

namespace {

TEST(EventTest, RaisesInSubscriptionOrderAndStopsWhenTheHandleGoes) {
    Engine::Event<int> event;
    std::vector<int> calls;
    auto first = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    {
        // This handle dies with the block, which ends its subscription, so Raise(2) adds 21 but no
        // 22.
        auto second = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
        event.Raise(1);
    }
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 12, 21}));
}

TEST(EventTest, SubscribersChangedWhileRaisingTakeEffectNextTime) {
    Engine::Event<> event;
    std::vector<int> calls;
    Engine::Subscription late;
    // Declared ahead of the first subscriber because its lambda captures both handles by
    // reference.
    Engine::Subscription second;
    auto first = event.Subscribe([&] {
        calls.push_back(1);
        // Removal works within the running raise, so 2 is never recorded. The subscriber added
        // next waits for the second raise, giving 1, then 1 and 3.
        second.Unsubscribe();
        if (!late.Active()) late = event.Subscribe([&] { calls.push_back(3); });
    });
    second = event.Subscribe([&] { calls.push_back(2); });
    event.Raise();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<int>{1, 1, 3}));
}

TEST(EventTest, ThrowingSubscriberPropagatesAndTheEventStaysUsable) {
    Engine::Event<> event;
    int calls = 0;
    auto bad = event.Subscribe([] { throw std::runtime_error("boom"); });
    EXPECT_THROW(event.Raise(), std::runtime_error);
    bad.Unsubscribe();
    auto good = event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
}

TEST(EventTest, DetachedSubscriberStaysAndHandleOutlivingTheEventIsHarmless) {
    Engine::Subscription outliving;
    int calls = 0;
    {
        Engine::Event<> event;
        // += returns no handle to keep, and the subscriber stays attached.
        event += [&] { ++calls; };
        outliving = event.Subscribe([&] { ++calls; });
        event.Raise();
    }
    // The event is already destroyed, so this must do nothing.
    outliving.Unsubscribe();
    EXPECT_EQ(calls, 2);
}

}  // namespace
