/*
 * Tests coroutines driven by the frame loop: routines owned by a component, and tasks that carry a
 * result or an exception. Each test starts one or more of the small coroutines defined beside it,
 * advances a TestWorld by a number of frames, and checks the list of calls they recorded. Routines
 * end with their object's activity, while tasks are completed by hand through a
 * TaskCompletionSource.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/task.h"
#include "tests/support/test_world.h"

namespace {

class Host : public Engine::Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declared first, so the world exists before the object and host below are created. A step of
    // 0.125 is exact in binary, so waits end on predictable frames.
    Testing::TestWorld world{{.step = 0.125}};
    Engine::GameObject* object = Engine::GameObject::Create("Host");
    Host* host = object->AddComponent<Host>();
    std::vector<std::string> calls;
};

// Loops without end, so it stops just when something outside stops it. It keeps a reference to the
// list, which must outlive the coroutine.
Engine::Routine Ticker(std::vector<std::string>& calls) {
    for (int i = 0;; ++i) {
        calls.push_back("tick" + std::to_string(i));
        co_await Engine::NextFrame{};
    }
}

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenOncePerFrame) {
    host->StartRoutine(Ticker(calls));
    // The first tick is recorded inside StartRoutine, before a frame has passed.
    EXPECT_EQ(calls, (std::vector<std::string>{"tick0"}));
    world.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"tick0", "tick1", "tick2"}));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
    auto handle = host->StartRoutine(Ticker(calls));
    host->SetEnabled(false);
    world.Step();
    // One tick from the start and one from the step: a disabled component still runs its routines.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_TRUE(handle.IsRunning());
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());
    // Reactivating does not revive the stopped routine, so the count stays at 2.
    object->SetActive(true);
    world.Step(3);
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(RoutineTest, StopsWhenItsParentIsDeactivatedOrItsObjectDestroyed) {
    auto* child = Engine::GameObject::Create("Child", object);
    auto* childHost = child->AddComponent<Host>();
    auto handle = childHost->StartRoutine(Ticker(calls));
    // The child itself is not switched off; losing its active parent is enough.
    object->SetActive(false);
    EXPECT_FALSE(handle.IsRunning());

    object->SetActive(true);
    auto again = childHost->StartRoutine(Ticker(calls));
    Engine::GameObject::Destroy(child);
    world.Step();
    EXPECT_FALSE(again.IsRunning());
}

Engine::Routine Waits(std::vector<std::string>& calls) {
    co_await Engine::WaitForSeconds{0.25};
    calls.push_back("game " + std::to_string(Engine::Time::frameCount()));
    co_await Engine::WaitForSecondsRealtime{0.25};
    calls.push_back("real " + std::to_string(Engine::Time::frameCount()));
}

TEST_F(RoutineTest, GameTimeWaitsFollowTheTimeScaleAndRealTimeWaitsDoNot) {
    world.Step();  // frame 1 at time 0
    // Set before the routine starts, so the whole game-time wait runs at half speed.
    world.world().SetTimeScale(0.5);
    host->StartRoutine(Waits(calls));
    world.Step(12);
    // Game time advances 0.0625 per frame, so 0.25 is reached on frame 5; real time advances
    // 0.125 per frame, so the second wait ends on frame 7.
    EXPECT_EQ(calls, (std::vector<std::string>{"game 5", "real 7"}));
}

Engine::Routine Inner(std::vector<std::string>& calls) {
    calls.push_back("inner start");
    co_await Engine::NextFrame{};
    calls.push_back("inner end");
}

Engine::Routine Outer(std::vector<std::string>& calls, bool& flag) {
    co_await Inner(calls);
    calls.push_back("after inner");
    // The predicate reads the caller's flag by reference, so the flag must live as long as the
    // wait.
    co_await Engine::WaitUntil{[&] { return flag; }};
    calls.push_back("flag seen");
}

TEST_F(RoutineTest, AwaitsNestedRoutinesAndPredicates) {
    bool flag = false;
    auto handle = host->StartRoutine(Outer(calls, flag));
    // The inner routine finishes and the outer one goes on, then waits on the false flag for the
    // remaining frames.
    world.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner start", "inner end", "after inner"}));
    flag = true;
    world.Step();
    EXPECT_EQ(calls.back(), "flag seen");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, StoppingDestroysTheNestedFrameToo) {
    bool flag = false;
    auto handle = host->StartRoutine(Outer(calls, flag));
    // If the inner frame survived the stop, "inner end" would appear during the steps below.
    handle.Stop();
    world.Step(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"inner start"}));
}

Engine::Routine SelfStopping(Engine::GameObject* object, std::vector<std::string>& calls) {
    calls.push_back("before");
    // The routine is running while it is being stopped, so its frame cannot be destroyed here; it
    // ends at the co_await below.
    object->SetActive(false);
    calls.push_back("still runs to its next wait");
    co_await Engine::NextFrame{};
    calls.push_back("never");
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    host->StartRoutine(SelfStopping(object, calls));
    // The object is active again before the next frame, yet the routine must not resume: the stop
    // is remembered.
    object->SetActive(true);
    world.Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"before", "still runs to its next wait"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    object->SetActive(false);
    auto handle = host->StartRoutine(Ticker(calls));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(world.log().Matching("inactive").size(), 1u);
}

Engine::Routine Failing() {
    co_await Engine::NextFrame{};
    throw std::runtime_error("broken step");
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    auto handle = host->StartRoutine(Failing());
    // The exception is thrown during this step but does not leave it; it goes to the log.
    world.Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(world.log().Contains("Routine failed: broken step"));
}

// ---- tasks

Engine::Task<int> AddLater(Engine::Task<int> a, int b) {
    // Awaiting gives the result or rethrows the stored exception. The task is taken by value, so
    // the coroutine frame holds its own handle.
    int v = co_await a;
    co_await Engine::NextFrame{};
    co_return v + b;
}

Engine::Routine AwaitTask(Engine::Task<int> task, std::vector<std::string>& calls) {
    int v = co_await task;
    calls.push_back("got " + std::to_string(v));
}

TEST_F(RoutineTest, TasksResumeTheirAwaitersInTheRoutinePhase) {
    Engine::TaskCompletionSource<int> source;
    auto sum = AddLater(source.task(), 2);
    host->StartRoutine(AwaitTask(sum, calls));
    world.Step();
    EXPECT_FALSE(sum.IsCompleted());
    source.TrySetResult(40);
    // The first result wins: 40 is kept, and the sum becomes 42.
    EXPECT_FALSE(source.TrySetResult(1));
    // Several frames are allowed because AddLater has to resume, wait a further frame and finish
    // before the routine can receive the sum.
    world.Step(3);
    EXPECT_EQ(sum.Result(), 42);
    EXPECT_EQ(calls, (std::vector<std::string>{"got 42"}));
}

Engine::Task<int> Throws(Engine::Task<> gate) {
    // Nothing is thrown until the gate completes, so the failure happens while Catches is already
    // waiting.
    co_await gate;
    throw std::runtime_error("no answer");
}

Engine::Task<std::string> Catches(Engine::Task<int> t) {
    try {
        co_await t;
    } catch (const std::runtime_error& e) {
        co_return std::string(e.what());
    }
    co_return std::string("no failure");
}

TEST_F(RoutineTest, TaskFailuresReachTheirAwaiters) {
    Engine::TaskCompletionSource<> gate;
    auto caught = Catches(Throws(gate.task()));
    gate.TrySetResult();
    world.Step(3);
    ASSERT_TRUE(caught.IsCompleted());
    EXPECT_EQ(caught.Result(), "no answer");
}

TEST_F(RoutineTest, WhenAllCollectsResultsInOrderAndWhenAnyGivesTheFirstToFinish) {
    Engine::TaskCompletionSource<int> a, b;
    auto all = Engine::WhenAll(std::vector<Engine::Task<int>>{a.task(), b.task()});
    auto any = Engine::WhenAny({a.task(), b.task(), Engine::Delay(10)});
    b.TrySetResult(2);
    world.Step(2);
    ASSERT_TRUE(any.IsCompleted());
    // The result is the zero-based position of the winner, and b is second in the list.
    EXPECT_EQ(any.Result(), 1u);
    EXPECT_FALSE(all.IsCompleted());
    a.TrySetResult(1);
    world.Step(2);
    // The results follow the order of the input, although b finished first.
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, DelayWinsWhenNothingAnswersInTime) {
    Engine::TaskCompletionSource<bool> never;
    auto any = Engine::WhenAny({never.task(), Engine::Delay(2.0)});
    // The first frame is at time 0, so 16 steps of 0.125 reach 1.875, short of the 2.0 delay. Two
    // more reach 2.125.
    world.Step(16);
    EXPECT_FALSE(any.IsCompleted());
    world.Step(2);
    ASSERT_TRUE(any.IsCompleted());
    EXPECT_EQ(any.Result(), 1u);
}

Engine::Task<int> NeverEnds(Engine::Task<int> t) { co_return co_await t; }

TEST(TaskShutdownTest, SuspendedTaskFramesGoWithTheWorld) {
    // Lives outside the block so that it can be completed after the first world is gone.
    Engine::TaskCompletionSource<int> source;
    {
        Testing::TestWorld world;
        auto pending = NeverEnds(source.task());
        world.Step();
    }
    // The frame is gone: completing its source later must not resume it.
    Testing::TestWorld next;
    source.TrySetResult(1);
    next.Step(2);
    // There is no value to compare: the test passes if the steps above run without touching the
    // destroyed frame.
    SUCCEED();
}

}  // namespace
