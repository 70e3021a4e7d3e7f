#pragma once
// Registers the component and asset types of this folder under their dotted names.

#include "engine/type_registry.h"

namespace Vorn {

void RegisterGameServicesTypes(Engine::TypeRegistry& types);

}  // namespace Vorn
