/*
 * Gives the seconds since the object was made. It uses the steady clock, so changing the system
 * time can't make it jump or run backwards.
 */
#pragma once
// The monotonic clock of the machine.

#include <chrono>

#include "platform/clock.h"

namespace Engine {

class RealClock : public Clock {
public:
    double BeginFrame() override { return Now(); }
    double Now() const override { return std::chrono::duration<double>(std::chrono::steady_clock::now() - _start).count(); }

private:
    std::chrono::steady_clock::time_point _start = std::chrono::steady_clock::now();
};

}  // namespace Engine
