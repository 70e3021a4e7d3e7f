#include "app/composition.h"

#include <filesystem>

#include "framework/core/registration.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/real_clock.h"
#include "platform/desktop/sqlite_prefs.h"
#include "platform/folders.h"
#include "platform/log.h"
#include "platform/sim/sim_audio.h"
#include "platform/sim/sim_clock.h"
#include "platform/sim/sim_video.h"
#include "story/registration.h"

namespace Kelvo {

std::unique_ptr<Engine::World> MakeWorld(const Options& options) {
    if (options.logFile) Engine::PlatformLog::SetFile(*options.logFile);

    Engine::Backends backends;
    backends.resourcesFolder = Engine::ResolveResourcesFolder(options.resources);
    backends.dataFolder = Engine::ResolveDataFolder(options.dataDir);
    if (options.headless) backends.clock = std::make_unique<Engine::SimClock>();
    else backends.clock = std::make_unique<Engine::RealClock>();
    backends.prefs = std::make_unique<Engine::SqlitePrefs>((std::filesystem::path(backends.dataFolder) / "prefs.sqlite").string());
    backends.app = std::make_unique<Engine::DesktopApp>();
    // Until the desktop decoder and mixer arrive, playback runs on the simulated backends.
    backends.audio = std::make_unique<Engine::SimAudio>();
    backends.makeVideo = [] { return std::make_unique<Engine::SimVideoBackend>(std::make_shared<Engine::SimVideoCatalog>()); };
    backends.probeVideo = [](const Engine::VideoClip&, std::string& error) -> std::optional<Engine::VideoInfo> {
        error = "no probe yet";
        return std::nullopt;
    };

    auto world = std::make_unique<Engine::World>(std::move(backends));
    Vorn::RegisterFrameworkTypes(world->types());
    Vorn::Kelvo::RegisterStoryTypes(*world);
    return world;
}

}  // namespace Kelvo
