/*
 * Makes the four ad components known to the type registry, each under a dotted name given as a
 * string, so renaming or moving a class does not by itself change its registered name.
 */
#include "framework/ads/registration.h"

#include "framework/ads/manager.h"
#include "framework/ads/max.h"
#include "framework/ads/max_rewarded.h"
#include "framework/ads/max_test_window.h"

namespace Vorn {

void RegisterAdsTypes(Engine::TypeRegistry& types) {
    types.RegisterComponent<Advertisement::Manager>("Vorn.Advertisement.Manager");
    types.RegisterComponent<Advertisement::Max::Max>("Vorn.Advertisement.Max.Max");
    types.RegisterComponent<Advertisement::Max::MaxRewarded>("Vorn.Advertisement.Max.MaxRewarded");
    types.RegisterComponent<Advertisement::Max::MaxTestWindow>("Vorn.Advertisement.Max.MaxTestWindow");
}

}  // namespace Vorn
