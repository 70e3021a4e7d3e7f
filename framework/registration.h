#pragma once
// Registers every component and asset type of the framework, folder by folder.

#include "engine/type_registry.h"

namespace Vorn {

void RegisterFrameworkTypes(Engine::TypeRegistry& types);

}  // namespace Vorn
