#pragma once
// The clock a world runs on. The simulated clock advances a fixed step per frame; the real one
// follows the monotonic clock.

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock began, read once at the start of each frame.
    virtual double BeginFrame() = 0;
    // Seconds since the clock began, at this instant (real time).
    virtual double Now() const = 0;
};

}  // namespace Engine
