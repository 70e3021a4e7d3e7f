#pragma once
// Frame-spanning routines on C++20 coroutines.
//
//     Engine::Routine Blink(Image* image) {
//         for (;;) { image->SetActive(!image->activeSelf()); co_await Engine::WaitForSeconds{0.5}; }
//     }
//     component->StartRoutine(Blink(image));
//
// A started routine runs at once up to its first wait. A routine hosted on a component stops
// when the component's object is deactivated or destroyed, not when only the component is
// disabled. Routines may await other routines, tasks (task.h), and the waits below.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

class Component;
class Scheduler;

// The running state of one started routine: its host and the frame it owns.
struct RoutineState {
    Component* host = nullptr;
    std::coroutine_handle<> root;
    bool running = false;
    bool stopped = false;
    bool done = false;

    ~RoutineState();
    // Resumes `frame` (the root or a nested routine) and tidies up when the routine ended or was stopped.
    void Resume(std::coroutine_handle<> frame);
    void Stop();
};

// How a suspended coroutine is resumed later: routine frames only while their routine lives,
// task frames only while the frame does.
struct Continuation {
    std::coroutine_handle<> frame;
    std::weak_ptr<RoutineState> routine;
    bool inRoutine = false;
    std::function<void()> callback;  // instead of a frame
    std::weak_ptr<void> frameAlive;
    bool guarded = false;

    static Continuation Call(std::function<void()> callback) { return Continuation{{}, {}, false, std::move(callback), {}, false}; }
    void operator()() const;
};

namespace detail {
inline const std::shared_ptr<RoutineState> kNoRoutine;
template <class P>
const std::shared_ptr<RoutineState>& RoutineOf(std::coroutine_handle<P> h) {
    if constexpr (requires { h.promise().state; }) return h.promise().state;
    else return kNoRoutine;
}
template <class P>
Continuation ContinuationOf(std::coroutine_handle<P> h) {
    auto& state = RoutineOf(h);
    Continuation c{h, state, state != nullptr, {}, {}, false};
    if constexpr (requires { h.promise().frameAlive; }) {
        c.frameAlive = h.promise().frameAlive;
        c.guarded = true;
    }
    return c;
}
}  // namespace detail

class [[nodiscard]] Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        std::coroutine_handle<> parent;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (_frame) _frame.destroy();
            _frame = std::exchange(other._frame, {});
        }
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return !_frame || _frame.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) {
        _frame.promise().state = detail::RoutineOf(parent);
        _frame.promise().parent = parent;
        return _frame;
    }
    void await_resume() {
        if (_frame && _frame.promise().error) std::rethrow_exception(_frame.promise().error);
    }

    std::coroutine_handle<promise_type> Release() { return std::exchange(_frame, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> frame) : _frame(frame) {}
    std::coroutine_handle<promise_type> _frame;
};

// What StartRoutine returns: stops the routine on request; outliving it is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : _state(std::move(state)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->done && !s->stopped;
    }
    void Stop() {
        if (auto s = _state.lock()) s->Stop();
    }

private:
    std::weak_ptr<RoutineState> _state;
};

// Starts a routine hosted by `host` (none: it lives until it ends or the world shuts down).
RoutineHandle StartRoutine(Component* host, Routine routine);

// Waits. Each resumes in the routine phase of a later frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Schedule(detail::ContinuationOf(h)); }
    void await_resume() const noexcept {}
    static void Schedule(Continuation c);
};

// Game time, scaled by the time scale.
struct WaitForSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Schedule(seconds, detail::ContinuationOf(h)); }
    void await_resume() const noexcept {}
    static void Schedule(double seconds, Continuation c);
};

struct WaitForSecondsRealtime {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Schedule(seconds, detail::ContinuationOf(h)); }
    void await_resume() const noexcept {}
    static void Schedule(double seconds, Continuation c);
};

// Goes on at once when the predicate already holds; otherwise it is tested once per frame.
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) { Schedule(predicate, detail::ContinuationOf(h)); }
    void await_resume() const noexcept {}
    static void Schedule(std::function<bool()> predicate, Continuation c);
};

}  // namespace Engine
