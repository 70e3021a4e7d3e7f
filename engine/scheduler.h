#pragma once
// Waiting routines and task continuations, resumed in the routine phase of a frame in the
// order they were scheduled. Timed waits sit in heaps, so a frame costs nothing for routines
// that are not due.

#include <cstdint>
#include <functional>
#include <memory>
#include <queue>
#include <vector>

#include "engine/routine.h"
#include "engine/time.h"

namespace Engine {

class Scheduler {
public:
    ~Scheduler();

    void AtNextFrame(Continuation c);
    void AtGameTime(double time, Continuation c);
    void AtRealTime(double time, Continuation c);
    void When(std::function<bool()> predicate, Continuation c);
    // Task continuations: run in the next routine phase.
    void Post(Continuation c) { AtNextFrame(std::move(c)); }

    // Resumes everything due at these times; what is scheduled meanwhile waits for the next call.
    void RunDue(double gameTime, double realTime);

    // Routines started without a host.
    void AdoptHostless(std::shared_ptr<RoutineState> state) { _hostless.push_back(std::move(state)); }
    void ForgetHostless(const RoutineState* state);
    // Drops every waiting entry and stops every routine without a host.
    void Clear();


private:
    struct Entry {
        std::uint64_t seq;
        Continuation continuation;
    };
    struct Timed {
        double time;
        std::uint64_t seq;
        Continuation continuation;
        bool operator>(const Timed& o) const { return time != o.time ? time > o.time : seq > o.seq; }
    };
    struct Polled {
        std::uint64_t seq;
        std::function<bool()> predicate;
        Continuation continuation;
    };
    using TimedHeap = std::priority_queue<Timed, std::vector<Timed>, std::greater<>>;

    std::uint64_t _seq = 0;
    std::vector<Entry> _nextFrame;
    TimedHeap _gameTimers;
    TimedHeap _realTimers;
    std::vector<Polled> _polled;
    std::vector<Entry> _due;
    std::vector<std::shared_ptr<RoutineState>> _hostless;
};

}  // namespace Engine
