/*
 * Holds continuations in four places by what they wait for (the next frame, game time, real time,
 * a predicate) and runs the due ones as one batch per RunDue call. One counter stamps each entry
 * when it is scheduled, which gives the batch a single order across all four. RunDue gathers first
 * and runs afterwards, so a continuation may schedule more work while the batch is running.
 */
#include "engine/scheduler.h"

#include <algorithm>

namespace Engine {

Scheduler::~Scheduler() { Clear(); }

void Scheduler::AtNextFrame(Continuation c) { _nextFrame.push_back({_seq++, std::move(c)}); }

void Scheduler::AtGameTime(double time, Continuation c) { _gameTimers.push({time, _seq++, std::move(c)}); }

void Scheduler::AtRealTime(double time, Continuation c) { _realTimers.push({time, _seq++, std::move(c)}); }

void Scheduler::When(std::function<bool()> predicate, Continuation c) {
    _polled.push_back({_seq++, std::move(predicate), std::move(c)});
}

void Scheduler::RunDue(double gameTime, double realTime) {
    _due.clear();
    _due.swap(_nextFrame);
    _nextFrame.reserve(_due.capacity());
    auto drain = [&](TimedHeap& heap, double now) {
        while (!heap.empty() && heap.top().time <= now) {
            // top() is const, hence the cast. The move takes the continuation and leaves time and
            // seq intact for the comparisons pop() makes.
            _due.push_back({heap.top().seq, std::move(const_cast<Timed&>(heap.top()).continuation)});
            heap.pop();
        }
    };
    drain(_gameTimers, gameTime);
    drain(_realTimers, realTime);
    // Predicates are tested now, before anything resumes.
    for (std::size_t i = 0; i < _polled.size();) {
        if (_polled[i].predicate()) {
            _due.push_back({_polled[i].seq, std::move(_polled[i].continuation)});
            _polled.erase(_polled.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    auto bySeq = [](const Entry& a, const Entry& b) { return a.seq < b.seq; };
    // A timer stamped 3 runs before a next-frame entry stamped 7, though it was gathered later.
    if (!std::is_sorted(_due.begin(), _due.end(), bySeq)) std::sort(_due.begin(), _due.end(), bySeq);
    auto due = std::move(_due);
    _due.clear();
    for (auto& entry : due) entry.continuation();
    // Keeps the buffer for the next frame rather than allocating it again.
    due.clear();
    _due.swap(due);
}

void Scheduler::ForgetHostless(const RoutineState* state) {
    std::erase_if(_hostless, [state](auto& p) { return p.get() == state; });
}

void Scheduler::Clear() {
    _nextFrame.clear();
    _gameTimers = {};
    _realTimers = {};
    _polled.clear();
    // Moved out first, so a ForgetHostless call during Stop cannot erase from the vector being
    // walked.
    auto hostless = std::move(_hostless);
    _hostless.clear();
    for (auto& r : hostless) r->Stop();
}

}  // namespace Engine
