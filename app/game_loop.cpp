#include "app/game_loop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <thread>

#include "app/autoplay.h"
#include "app/composition.h"
#include "engine/log.h"
#include "engine/world.h"
#include "framework/core/app_info.h"
#include "platform/app.h"
#include "platform/desktop/sdl/sdl_events.h"
#include "platform/desktop/sdl/sdl_renderer.h"
#include "platform/display.h"
#include "story/frame_log.h"

namespace Kelvo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kHeadlessSeconds = 1;
// Simulated time is a sum of frame steps; a moment counts as reached within this much.
constexpr double kTimeTolerance = 1e-9;

// The window bears the title of the app info asset.
std::string WindowTitle(Engine::World& world) {
    const auto* info = world.assets().Load<Vorn::AppInfo>("AppInfo");
    return info && !info->title.empty() ? info->title : "Kelvo";
}

std::unique_ptr<Engine::SdlRenderer> MakeRenderer(Engine::World& world, bool window) {
    if (window) {
        try {
            return std::make_unique<Engine::SdlRenderer>(kWidth, kHeight, true, WindowTitle(world));
        } catch (const std::exception& e) {
            Engine::PlatformLog::Warning(std::string("No window (") + e.what() + "); drawing offscreen");
        }
    }
    return std::make_unique<Engine::SdlRenderer>(kWidth, kHeight, false);
}

}  // namespace

int RunGame(const Options& options) {
    auto world = MakeWorld(options);
    bool window = !options.headless;
    auto renderer = MakeRenderer(*world, window);
    // A window shows every frame; headless, only the frames saved as screenshots are drawn.
    if (window) renderer->Attach(*world);
    std::unique_ptr<Vorn::Kelvo::FrameLog> frameLog;
    if (options.frameLog) frameLog = std::make_unique<Vorn::Kelvo::FrameLog>(*world, *options.frameLog);
    if (options.screenshotDir) std::filesystem::create_directories(*options.screenshotDir);

    world->LoadScene(options.scene);
    std::unique_ptr<Autoplay> bot;
    if (options.autoplay) bot = std::make_unique<Autoplay>(*world, *options.autoplay, options.seed);
    // Headless, with nobody to play, one second of the game shows that it starts.
    auto limit = options.maxSeconds ? *options.maxSeconds : (window || bot) ? -1.0 : kHeadlessSeconds;
    double nextShot = 0;
    int shots = 0;
    while (!world->app().quitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        if (window) Engine::PumpSdlEvents(*world);
        world->Step();
        if (bot) {
            bot->AfterFrame();
            if (bot->done()) break;
        }
        // The frames of the first `limit` seconds are played; the one that reaches it is not.
        if (limit >= 0 && world->time().time + kTimeTolerance >= limit) break;
        if (options.screenshotDir && world->time().time + kTimeTolerance >= nextShot) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", ++shots);
            if (!window) renderer->Render(*world);
            renderer->SaveScreenshot((std::filesystem::path(*options.screenshotDir) / name).string());
            nextShot += options.screenshotEvery;
        }
        // Without vertical sync the display's target frame rate paces the window.
        if (const int fps = world->display().targetFrameRate(); window && fps > 0)
            std::this_thread::sleep_until(frameStart + std::chrono::duration<double>(1.0 / fps));
    }
    return bot ? bot->exitCode() : 0;
}

}  // namespace Kelvo
