#pragma once
// Registers the game's component and asset types and where its story assets live.

#include "engine/world.h"

namespace Vorn::Kelvo {

void RegisterStoryTypes(Engine::World& world);

}  // namespace Vorn::Kelvo
