#pragma once
// The frame's time. Game time is scaled by the time scale; unscaled and real time are not.

#include <cstdint>

namespace Engine {

struct FrameTime {
    double time = 0;               // game time at the start of this frame
    double deltaTime = 0;          // game time since the previous frame
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    std::int64_t frameCount = 0;
};

// The current world's frame time, for code that isn't handed a world.
namespace Time {
double time();
double deltaTime();
double unscaledTime();
double unscaledDeltaTime();
double realtimeSinceStartup();
double timeScale();
void SetTimeScale(double scale);
std::int64_t frameCount();
}  // namespace Time

}  // namespace Engine
