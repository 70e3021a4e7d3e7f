/*
 * Runs coroutine frames under one shared state per started routine. StartRoutine takes the frame
 * over, lists its state with the host or the scheduler, and runs it to its first wait. A wait
 * hands a Continuation to the current world's scheduler, and calling that goes back through
 * RoutineState::Resume, which has the frame torn down once the routine is done or stopped.
 */
#include "engine/routine.h"

#include <algorithm>
#include <exception>

#include "engine/log.h"
#include "engine/world.h"

namespace Engine {

RoutineState::~RoutineState() {
    if (root) root.destroy();
}

void RoutineState::Resume(std::coroutine_handle<> frame) {
    running = true;
    frame.resume();
    running = false;
    if (done || stopped) Stop();
}

void RoutineState::Stop() {
    stopped = true;
    // A routine that stops itself is torn down once it has suspended. Callers hold a reference,
    // so leaving the host's list doesn't free this state under us.
    if (running) return;
    if (root) {
        // Destroying the frame also drops the reference its promise holds to this state. `root` is
        // emptied first, so a Stop called from a destructor in the frame can't destroy it twice.
        auto frame = std::exchange(root, {});
        frame.destroy();
    }
    if (host) {
        auto& list = host->_routines;
        std::erase_if(list, [this](auto& p) { return p.get() == this; });
    } else if (auto* world = World::TryCurrent()) {
        world->scheduler().ForgetHostless(this);
    }
}

void Continuation::operator()() const {
    if (callback) {
        callback();
        return;
    }
    if (!inRoutine) {
        if (guarded && frameAlive.expired()) return;
        frame.resume();
        return;
    }
    auto state = routine.lock();
    // A stopped state can outlive its frame while someone holds it, so a successful lock alone
    // doesn't allow resuming.
    if (!state || state->stopped || state->done) return;
    state->Resume(frame);
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& promise = h.promise();
    // A nested routine passes control straight to its awaiter, where await_resume rethrows the
    // error; without an awaiter it is logged here.
    if (promise.parent) return promise.parent;
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            PlatformLog::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            PlatformLog::Error("Routine failed");
        }
    }
    if (promise.state) promise.state->done = true;
    return std::noop_coroutine();
}

RoutineHandle StartRoutine(Component* host, Routine routine) {
    // A routine can't start on an inactive object; the unstarted frame goes with `routine`.
    if (host && (!host->gameObject() || !host->gameObject()->activeInHierarchy())) {
        PlatformLog::Error("Routine couldn't be started because '" + (host->gameObject() ? host->name() : std::string("?")) +
                           "' is inactive");
        return {};
    }
    auto frame = routine.Release();
    if (!frame) return {};
    auto state = std::make_shared<RoutineState>();
    state->host = host;
    state->root = frame;
    // The first wait copies this state into its Continuation, so the promise needs it before
    // Resume.
    frame.promise().state = state;
    if (host) {
        host->_routines.push_back(state);
    } else {
        World::Current().scheduler().AdoptHostless(state);
    }
    RoutineHandle handle(state);
    state->Resume(frame);
    return handle;
}

void NextFrame::Schedule(Continuation c) { World::Current().scheduler().AtNextFrame(std::move(c)); }

void WaitForSeconds::Schedule(double seconds, Continuation c) {
    auto& world = World::Current();
    // At game time 12.0 a wait of 0.5 is due at 12.5.
    world.scheduler().AtGameTime(world.time().time + seconds, std::move(c));
}

void WaitForSecondsRealtime::Schedule(double seconds, Continuation c) {
    auto& world = World::Current();
    world.scheduler().AtRealTime(world.realtimeSinceStartup() + seconds, std::move(c));
}

void WaitUntil::Schedule(std::function<bool()> predicate, Continuation c) {
    World::Current().scheduler().When(std::move(predicate), std::move(c));
}

}  // namespace Engine
