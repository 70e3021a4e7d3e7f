/*
 * Hands one registry to each folder's own function in turn, core first and net last, so a new
 * folder needs both its include and its call here.
 */
#include "framework/registration.h"

#include "framework/ads/registration.h"
#include "framework/analytics/registration.h"
#include "framework/core/registration.h"
#include "framework/game_services/registration.h"
#include "framework/net/registration.h"
#include "framework/ui/registration.h"

namespace Vorn {

void RegisterFrameworkTypes(Engine::TypeRegistry& types) {
    RegisterCoreTypes(types);
    RegisterUiTypes(types);
    RegisterAdsTypes(types);
    RegisterAnalyticsTypes(types);
    RegisterGameServicesTypes(types);
    RegisterNetTypes(types);
}

}  // namespace Vorn
