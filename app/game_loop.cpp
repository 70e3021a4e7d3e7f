#include "app/game_loop.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/composition.h"
#include "platform/desktop/sdl_events.h"
#include "platform/desktop/sdl_renderer.h"
#include "platform/log.h"

namespace Kelvo {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
// Simulated time is a sum of frame steps; a moment counts as reached within this much.
constexpr double kTimeTolerance = 1e-9;

std::unique_ptr<Engine::SdlRenderer> MakeRenderer(bool window) {
    if (window) {
        try {
            return std::make_unique<Engine::SdlRenderer>(kWidth, kHeight, true);
        } catch (const std::exception& e) {
            Engine::PlatformLog::Warning(std::string("No window (") + e.what() + "); drawing offscreen");
        }
    }
    return std::make_unique<Engine::SdlRenderer>(kWidth, kHeight, false);
}

}  // namespace

void RunGame(const Options& options) {
    auto world = MakeWorld(options);
    bool window = !options.headless;
    auto renderer = MakeRenderer(window);
    renderer->Attach(*world);
    if (options.screenshotDir) std::filesystem::create_directories(*options.screenshotDir);

    world->LoadScene(options.scene);
    // Headless, with nothing on screen to wait for yet, one second of the game is enough.
    auto limit = options.maxSeconds ? *options.maxSeconds : window ? -1.0 : 1.0;
    double nextShot = 0;
    int shots = 0;
    while (!world->app().quitRequested()) {
        if (window) Engine::PumpSdlEvents(*world);
        world->Step();
        // The frames of the first `limit` seconds are played; the one that reaches it is not.
        if (limit >= 0 && world->time().time + kTimeTolerance >= limit) break;
        if (options.screenshotDir && world->time().time + kTimeTolerance >= nextShot) {
            char name[32];
            std::snprintf(name, sizeof name, "frame-%04d.png", ++shots);
            renderer->SaveScreenshot((std::filesystem::path(*options.screenshotDir) / name).string());
            nextShot += options.screenshotEvery;
        }
    }
}

}  // namespace Kelvo
