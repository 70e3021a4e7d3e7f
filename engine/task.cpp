/*
 * Keeps the waiters of a task, releases them when it finishes, and builds timed and combined tasks
 * on top. Complete calls callbacks on the spot and posts other continuations to the current
 * world's scheduler; OnCompleted does the same for a waiter that arrives late. Delay and WhenAny
 * finish through a completion source whose state their callbacks share, while WhenAll is itself a
 * coroutine.
 */
#include "engine/task.h"

#include "engine/log.h"
#include "engine/world.h"

namespace Engine {
namespace detail {

TaskStateBase::~TaskStateBase() {
    // Result() sets errorObserved when it rethrows. The rethrow below is how the message is read
    // out of the exception_ptr.
    if (error && !errorObserved) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            PlatformLog::Error(std::string("Task failed and nobody observed it: ") + e.what());
        } catch (...) {
            PlatformLog::Error("Task failed and nobody observed it");
        }
    }
}

void TaskStateBase::Complete() {
    completed = true;
    // completed is already true, so a waiter added by one of these callbacks takes the early
    // branch of OnCompleted and does not enter the list.
    auto waiting = std::move(continuations);
    continuations.clear();
    for (auto& c : waiting) {
        if (c.callback) c();
        else if (auto* world = World::TryCurrent()) world->scheduler().Post(std::move(c));
    }
}

void TaskStateBase::OnCompleted(Continuation c) {
    if (completed) {
        if (c.callback) c();
        else World::Current().scheduler().Post(std::move(c));
        return;
    }
    continuations.push_back(std::move(c));
}

void TrackTaskFrame(void* frame) {
    if (auto* world = World::TryCurrent()) world->TrackTaskFrame(frame);
}

void UntrackTaskFrame(void* frame) {
    if (auto* world = World::TryCurrent()) world->UntrackTaskFrame(frame);
}

}  // namespace detail

Task<void> Delay(double seconds) {
    TaskCompletionSource<void> source;
    auto& world = World::Current();
    world.scheduler().AtRealTime(world.realtimeSinceStartup() + seconds, Continuation::Call([source]() mutable { source.TrySetResult(); }));
    return source.task();
}

Task<std::size_t> WhenAny(std::vector<AnyTask> tasks) {
    TaskCompletionSource<std::size_t> source;
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        if (tasks[i].IsCompleted()) {
            source.TrySetResult(i);
            return source.task();
        }
    }
    // The first task to finish sets the index; later calls find the source completed and change
    // nothing.
    for (std::size_t i = 0; i < tasks.size(); ++i)
        tasks[i].state()->OnCompleted(Continuation::Call([source, i]() mutable { source.TrySetResult(i); }));
    return source.task();
}

Task<void> WhenAll(std::vector<Task<void>> tasks) {
    for (auto& t : tasks) co_await t;
}

}  // namespace Engine
