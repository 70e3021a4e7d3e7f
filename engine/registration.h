#pragma once
// Registers the engine's own component types under the names hierarchies use for them. Every
// world does it when it is made.

#include "engine/type_registry.h"

namespace Engine {

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace Engine
