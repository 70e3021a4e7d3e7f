#include "app/composition.h"

#include <filesystem>

#include "app/folders.h"
#include "app/gallery.h"
#include "engine/backends.h"
#include "engine/log.h"
#include "framework/registration.h"
#include "platform/desktop/ffmpeg/ffmpeg_probe.h"
#include "platform/desktop/ffmpeg/ffmpeg_video.h"
#include "platform/desktop/house_ads/house_ads_sdk.h"
#include "platform/desktop/jsonl_analytics/jsonl_analytics.h"
#include "platform/desktop/posix/real_clock.h"
#include "platform/desktop/sdl/desktop_app.h"
#include "platform/desktop/sdl/sdl_audio.h"
#include "platform/desktop/sdl/sdl_display.h"
#include "platform/desktop/sdl/ttf_text_metrics.h"
#include "platform/desktop/sqlite/sqlite_prefs.h"
#include "platform/sim/sim_clock.h"
#include "story/registration.h"

namespace Kelvo {

std::unique_ptr<Engine::World> MakeWorld(const Options& options) {
    if (options.logFile) Engine::PlatformLog::SetFile(*options.logFile);

    Engine::Backends backends;
    backends.resourcesFolder = ResolveResourcesFolder(options.resources);
    backends.dataFolder = ResolveDataFolder(options.dataDir);
    if (options.headless) backends.clock = std::make_unique<Engine::SimClock>();
    else backends.clock = std::make_unique<Engine::RealClock>();
    backends.prefs = std::make_unique<Engine::SqlitePrefs>((std::filesystem::path(backends.dataFolder) / "prefs.sqlite").string());
    backends.app = std::make_unique<Engine::DesktopApp>(options.url.value_or(""));
    // Headless runs decode video for real but open no audio device.
    using Output = Engine::SdlAudio::Output;
    backends.audio = std::make_unique<Engine::SdlAudio>(options.headless ? Output::None : Output::Device);
    using Mode = Engine::SdlDisplay::Mode;
    backends.display = std::make_unique<Engine::SdlDisplay>(options.headless ? Mode::Headless : Mode::Window);
    // Headless, the simulated clock waits for the decoder: the same run shows the same frames.
    backends.makeVideo = [headless = options.headless] {
        return std::make_unique<Engine::FfmpegVideoBackend>(Engine::FfmpegVideoBackend::Options{.waitForDecoder = headless});
    };
    backends.probeVideo = Engine::ProbeVideoClip;
    // The font the renderer draws with, so that a click finds the link that is drawn there.
    backends.textMetrics = std::make_shared<Engine::TtfTextMetrics>();
    // The house ad; the command line's settings win over the configurator's.
    Engine::HouseAdsSdk::Overrides ads{options.adsFill, options.adsDelay, std::nullopt};
    if (options.adsFail) ads.fail = Engine::HouseAdsSdk::ParseFailure(*options.adsFail);
    backends.adsSdk = std::make_unique<Engine::HouseAdsSdk>(Engine::HouseAdsSdk::Settings{}, ads);

    backends.analytics = std::make_unique<Engine::JsonlAnalytics>(backends.dataFolder);
    auto world = std::make_unique<Engine::World>(std::move(backends));
    Vorn::RegisterFrameworkTypes(world->types());
    Vorn::Kelvo::RegisterStoryTypes(*world);
    world->types().RegisterComponent<Gallery>("Kelvo.Gallery");
    return world;
}

}  // namespace Kelvo
