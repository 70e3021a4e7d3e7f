/*
 * Samples what the game's video shows and writes one text line each time the world raises its
 * render event. Each sample searches the active scene for the video manager, then for the surface
 * drawing its player, and reads the picture and curtain from them.
 */
#include "story/frame_log.h"

#include <cstdio>
#include <stdexcept>

#include "engine/media_assets.h"
#include "engine/ui/video_surface.h"
#include "engine/world.h"
#include "story/curtain.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {
namespace {

VideoPlayerManager* FindManager(Engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        if (auto* manager = scene.root(i)->GetComponentInChildren<VideoPlayerManager>(true)) return manager;
    return nullptr;
}

const Engine::VideoSurface* FindSurface(Engine::Scene& scene, const Engine::VideoPlayer* player) {
    for (std::size_t i = 0; i < scene.rootCount(); ++i)
        for (auto* surface : scene.root(i)->GetComponentsInChildren<Engine::VideoSurface>())
            if (surface->player == player && surface->enabled()) return surface;
    return nullptr;
}

}  // namespace

ShownFrame CurrentShownFrame(Engine::World& world) {
    ShownFrame shown;
    shown.time = world.time().time;
    auto* manager = FindManager(world.activeScene());
    // Early returns keep the defaults for whatever wasn't found: without a manager the line still
    // has its time, with "-", -1 and 0.00.
    if (!manager) return shown;
    if (auto* curtain = manager->curtain()) shown.curtain = curtain->opacity();
    const auto* surface = FindSurface(world.activeScene(), manager->player());
    const auto* picture = surface && surface->player ? surface->player->picture() : nullptr;
    if (!picture) return shown;
    shown.clip = picture->clip ? picture->clip->assetPath() : "-";
    shown.frame = picture->frame;
    return shown;
}

std::string FrameLogLine(const ShownFrame& shown) {
    char time[32], curtain[16];
    std::snprintf(time, sizeof time, "%.3f", shown.time);
    std::snprintf(curtain, sizeof curtain, "%.2f", static_cast<double>(shown.curtain));
    // For example, frame 40 of a clip "intro" at 12.5 seconds under a closed curtain gives "12.500
    // intro 40 1.00".
    return std::string(time) + ' ' + shown.clip + ' ' + std::to_string(shown.frame) + ' ' + curtain;
}

FrameLog::FrameLog(Engine::World& world, const std::string& path) : _out(path, std::ios::trunc) {
    if (!_out) throw std::runtime_error("Can't write the frame log " + path);
    // The handler holds the log and the world by address, so the log must stay where it was
    // constructed.
    _render = world.onRender.Subscribe([this, &world] { _out << FrameLogLine(CurrentShownFrame(world)) << '\n'; });
}

}  // namespace Vorn::Kelvo
