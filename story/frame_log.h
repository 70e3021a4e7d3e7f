#pragma once
// What the game's video shows in each rendered frame, for tools and tests that check cuts from
// outside: one line per frame, "<game time> <clip> <frame> <curtain opacity>", the clip as the
// story names it ("-" and -1 when no picture is on show), the time with three decimals and the
// opacity (0 open to 1 closed) with two.

#include <cstdint>
#include <fstream>
#include <string>

#include "engine/event.h"

namespace Engine {
class World;
}

namespace Vorn::Kelvo {

struct ShownFrame {
    double time = 0;
    std::string clip = "-";
    std::int64_t frame = -1;
    float curtain = 0;

    bool operator==(const ShownFrame&) const = default;
};

// The picture on the game's video surface and the curtain over it, as they stand now.
ShownFrame CurrentShownFrame(Engine::World& world);
std::string FrameLogLine(const ShownFrame& shown);

// Appends a line for every frame the world renders, while it lives. Throws
// std::runtime_error naming the file when it can't be written.
class FrameLog {
public:
    FrameLog(Engine::World& world, const std::string& path);

private:
    std::ofstream _out;
    Engine::Subscription _render;
};

}  // namespace Vorn::Kelvo
