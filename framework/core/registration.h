#pragma once
// Registers the framework's component and asset types under their dotted names.

#include "platform/type_registry.h"

namespace Vorn {

void RegisterFrameworkTypes(Engine::TypeRegistry& types);

}  // namespace Vorn
