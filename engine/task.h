#pragma once
// Asynchronous operations: Task<T> is an awaitable result that resumes its awaiters on the
// main thread, in the routine phase of the frame. A task coroutine starts at once; awaiting a
// finished task goes on without waiting. Completion sources finish tasks from callbacks;
// WhenAll and WhenAny combine them; Delay is a task that finishes after real seconds.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/routine.h"

namespace Engine {

namespace detail {

struct TaskStateBase {
    bool completed = false;
    std::exception_ptr error;
    bool errorObserved = false;
    std::vector<Continuation> continuations;

    virtual ~TaskStateBase();
    // Frame awaiters resume in the routine phase; callbacks run at once.
    void Complete();
    void OnCompleted(Continuation c);
};

template <class T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};
template <>
struct TaskState<void> : TaskStateBase {};

// Task frames still suspended when the world shuts down are destroyed with it.
void TrackTaskFrame(void* frame);
void UntrackTaskFrame(void* frame);

}  // namespace detail

template <class T>
class Task;

// A task of any result type, for waiting on several of them.
class AnyTask {
public:
    AnyTask() = default;
    explicit AnyTask(std::shared_ptr<detail::TaskStateBase> state) : _state(std::move(state)) {}
    bool IsCompleted() const { return _state && _state->completed; }
    bool IsFaulted() const { return _state && _state->error; }
    const std::shared_ptr<detail::TaskStateBase>& state() const { return _state; }

protected:
    std::shared_ptr<detail::TaskStateBase> _state;
};

namespace detail {

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> taskState = std::make_shared<TaskState<T>>();
    std::shared_ptr<char> frameAlive = std::make_shared<char>();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() {
        taskState->error = std::current_exception();
        taskState->Complete();
    }
};

template <class T>
struct TaskPromise : TaskPromiseBase<T> {
    template <class U>
    void return_value(U&& v) {
        this->taskState->value.emplace(std::forward<U>(v));
        this->taskState->Complete();
    }
};
template <>
struct TaskPromise<void> : TaskPromiseBase<void> {
    void return_void() { taskState->Complete(); }
};

}  // namespace detail

template <class T = void>
class [[nodiscard]] Task : public AnyTask {
public:
    struct promise_type : detail::TaskPromise<T> {
        promise_type() { detail::TrackTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
        ~promise_type() { detail::UntrackTaskFrame(std::coroutine_handle<promise_type>::from_promise(*this).address()); }
        Task get_return_object() { return Task(this->taskState); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : AnyTask(state) {}

    // The result of a finished task; rethrows its failure. Throws when not finished.
    decltype(auto) Result() const {
        auto* s = typed();
        if (!s || !s->completed) throw std::logic_error("Task is not completed");
        if (s->error) {
            s->errorObserved = true;
            std::rethrow_exception(s->error);
        }
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*s->value);
    }

    template <class U = T>
    static Task FromResult(U value) requires(!std::is_void_v<T>) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->value.emplace(std::move(value));
        state->completed = true;
        return Task(state);
    }
    static Task Completed() requires std::is_void_v<T> {
        auto state = std::make_shared<detail::TaskState<void>>();
        state->completed = true;
        return Task(state);
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) const { _state->OnCompleted(detail::ContinuationOf(h)); }
    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) Result();
        else return T(Result());
    }

private:
    detail::TaskState<T>* typed() const { return static_cast<detail::TaskState<T>*>(_state.get()); }
};

// Finishes a task from outside a coroutine (an SDK callback, a timer).
template <class T = void>
class TaskCompletionSource {
public:
    Task<T> task() const { return Task<T>(_state); }

    template <class U = T>
    bool TrySetResult(U&& value) requires(!std::is_void_v<T>) {
        if (_state->completed) return false;
        _state->value.emplace(std::forward<U>(value));
        _state->Complete();
        return true;
    }
    bool TrySetResult() requires std::is_void_v<T> {
        if (_state->completed) return false;
        _state->Complete();
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (_state->completed) return false;
        _state->error = std::move(error);
        _state->Complete();
        return true;
    }
    bool IsCompleted() const { return _state->completed; }

private:
    std::shared_ptr<detail::TaskState<T>> _state = std::make_shared<detail::TaskState<T>>();
};

// Finishes after `seconds` of real (unscaled) time.
Task<void> Delay(double seconds);

// The index of the first task to finish (the lowest index when several already have).
Task<std::size_t> WhenAny(std::vector<AnyTask> tasks);

// Finishes when every task has finished; the results in the tasks' order.
template <class T>
Task<std::vector<T>> WhenAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    results.reserve(tasks.size());
    for (auto& t : tasks) results.push_back(co_await t);
    co_return results;
}
Task<void> WhenAll(std::vector<Task<void>> tasks);

}  // namespace Engine
