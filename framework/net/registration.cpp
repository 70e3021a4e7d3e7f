/*
 * Links the external-parameters manager to its dotted name in the type registry.
 */
#include "framework/net/registration.h"

#include "framework/net/external_parameters_manager.h"

namespace Vorn {

void RegisterNetTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<ExternalParameters::Manager>("Vorn.ExternalParameters.Manager");
}

}  // namespace Vorn
