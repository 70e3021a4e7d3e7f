/*
 * Switches its object off at start unless the running platform is listed, so an empty list hides
 * it everywhere.
 */
#include "framework/ui/platform_visible.h"

#include <algorithm>

#include "engine/world.h"

namespace Vorn::UI {

void PlatformVisible::Start() {
    auto running = gameObject()->world().app().platform();
    if (std::find(platforms.begin(), platforms.end(), running) == platforms.end()) gameObject()->SetActive(false);
}

}  // namespace Vorn::UI
