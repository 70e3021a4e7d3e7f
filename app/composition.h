#pragma once
// The composition root: which backends the program runs on.

#include <memory>

#include "app/options.h"
#include "engine/world.h"

namespace Kelvo {

// Headless: the simulated clock, running as fast as the machine allows. Otherwise the real
// clock. Both keep the player's preferences in the data folder. Throws with a clear reason
// when the data folder or its store can't be used.
std::unique_ptr<Engine::World> MakeWorld(const Options& options);

}  // namespace Kelvo
