/*
 * Both helpers go through the current world: its app opens the link, and its screen size gives the
 * ratio.
 */
#include "framework/ui/helpers.h"

#include "engine/world.h"
#include "framework/core/log.h"
#include "platform/app.h"

namespace Vorn::UI::Helpers {

void OpenLink(const std::string& url) {
    if (url.empty()) {
        Log::Error("Url is empty");
        return;
    }
    Engine::World::Current().app().OpenURL(url);
}

float aspectRatio() {
    auto size = Engine::World::Current().screenSize();
    return size.x / size.y;
}

}  // namespace Vorn::UI::Helpers
