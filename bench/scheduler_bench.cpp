// The scheduler's cost per frame with 10,000 routines: all waiting on a far timer, and all
// resuming every frame. The reference is a frame that calls 10,000 std::function callbacks.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "engine/world.h"
#include "platform/sim/sim_backends.h"

namespace {

constexpr int kRoutines = 10000;
constexpr int kFrames = 200;

class Host : public Engine::Component {};

// A billion seconds is over thirty years, so the timer does not come due within the few hundred
// measured steps.
Engine::Routine Sleeper() { co_await Engine::WaitForSeconds{1e9}; }

// Adds one to the counter per resume and has no end of its own. The coroutine keeps the reference
// across frames, so the counter must outlive the world that runs it; main declares it outside the
// world's block.
Engine::Routine Spinner(long long& counter) {
    for (;;) {
        ++counter;
        co_await Engine::NextFrame{};
    }
}

std::unique_ptr<Engine::World> MakeWorld() { return std::make_unique<Engine::World>(Engine::SimBackends("")); }

// Calls the frame once per sample and returns the value at index 100 of the 200 sorted times, so a
// few slow first frames do not move the result.
template <class F>
double MedianFrameMicros(F&& frame) {
    std::vector<double> samples;
    for (int i = 0; i < kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        frame();
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

}  // namespace

int main() {
    double idle, busy, empty;
    long long counter = 0;
    {
        auto world = MakeWorld();
        auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        // Measured on the same world and host before any routine starts, so the difference from
        // the waiting figure is down to the sleeping routines.
        empty = MedianFrameMicros([&] { world->Step(); });
        for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Sleeper());
        idle = MedianFrameMicros([&] { world->Step(); });
    }
    {
        auto world = MakeWorld();
        auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
        for (int i = 0; i < kRoutines; ++i) host->StartRoutine(Spinner(counter));
        busy = MedianFrameMicros([&] { world->Step(); });
    }
    // Copies of one callback that does the same increment as Spinner, so the ratio sets the cost
    // of a resume against that of a plain indirect call.
    std::vector<std::function<void()>> callbacks(kRoutines, [&counter] { ++counter; });
    double reference = MedianFrameMicros([&] {
        for (auto& c : callbacks) c();
    });

    std::printf("scheduler_empty_frame_us: %.2f\n", empty);
    std::printf("scheduler_10000_waiting_frame_us: %.2f\n", idle);
    std::printf("scheduler_10000_resuming_frame_us: %.2f\n", busy);
    std::printf("reference_10000_callbacks_us: %.2f\n", reference);
    std::printf("scheduler_resuming_vs_callbacks_ratio: %.2f\n", busy / reference);
    // Using the counter in the exit code gives the increments a visible result.
    return counter > 0 ? 0 : 1;
}
