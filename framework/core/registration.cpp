#include "framework/core/registration.h"

#include "framework/analytics/analytics_manager.h"
#include "framework/core/app_info.h"
#include "framework/core/clipboard.h"
#include "framework/core/configurator.h"
#include "framework/core/environments.h"

namespace Vorn {

void RegisterFrameworkTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Configurator>("Vorn.Configurator");
    types.RegisterComponent<Module>("Vorn.Module");
    types.RegisterComponent<Clipboard>("Vorn.Clipboard");
    types.RegisterComponent<Analytics::Manager>("Vorn.Analytics.Manager");
    types.RegisterAsset<AppInfo>("Vorn.AppInfo");
    types.RegisterAsset<Environments>("Vorn.Environments");
}

}  // namespace Vorn
