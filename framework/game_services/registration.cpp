/*
 * Ties the manager component to the dotted name the registry knows it by.
 */
#include "framework/game_services/registration.h"

#include "framework/game_services/manager.h"

namespace Vorn {

void RegisterGameServicesTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Game::Manager>("Vorn.Game.Manager");
}

}  // namespace Vorn
