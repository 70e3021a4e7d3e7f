#pragma once
// A clock that advances a fixed step per frame, whatever the machine does.

#include "platform/clock.h"

namespace Engine {

class SimClock : public Clock {
public:
    explicit SimClock(double step = 1.0 / 60.0) : _step(step) {}
    double BeginFrame() override {
        if (_frames++ > 0) _now += _step;
        return _now;
    }
    double Now() const override { return _now; }

private:
    double _step;
    double _now = 0;
    long long _frames = 0;
};

}  // namespace Engine
