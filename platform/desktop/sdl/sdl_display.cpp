/*
 * Answers questions about the displays and applies resolution, full screen and vertical sync to
 * the game's window. Requested values are recorded first, then passed on if window() finds a
 * window. Size queries prefer the live window over the recorded size, and without the video
 * subsystem a fixed virtual display stands in.
 */
#include "platform/desktop/sdl/sdl_display.h"

#include <SDL.h>

#include "engine/log.h"

namespace Engine {

namespace {

// Headless runs and machines without a display see one virtual screen of the default size.
const DisplayInfo kVirtualDisplay{1280, 720};
constexpr int kVirtualRefreshRate = 60;

}  // namespace

SdlDisplay::SdlDisplay(Mode mode) : _mode(mode) {
    if (_mode == Mode::Headless) return;
    _videoInit = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!_videoInit) PlatformLog::Warning(std::string("Display - no video subsystem: ") + SDL_GetError());
}

SdlDisplay::~SdlDisplay() {
    // SDL counts subsystem starts, so this gives back only this object's own.
    if (_videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlDisplay::window() const {
    if (_window || !_videoInit) return _window;
    // SDL numbers windows from 1, so this finds the first window made, or null.
    return SDL_GetWindowFromID(1);
}

void SdlDisplay::SetVSyncCount(int count) {
    _quality.vSyncCount = count;
    auto* w = window();
    // Sync is only switched on or off here: a count of 2 acts like 1, while vSyncCount() still
    // gives 2.
    if (auto* renderer = w ? SDL_GetRenderer(w) : nullptr) SDL_RenderSetVSync(renderer, count > 0 ? 1 : 0);
}

RefreshRate SdlDisplay::refreshRate() const {
    if (!_videoInit) return {kVirtualRefreshRate, 1};
    auto* w = window();
    int index = w ? SDL_GetWindowDisplayIndex(w) : 0;
    SDL_DisplayMode mode;
    // A rate of 0 over 1 stands for unknown, also when SDL reports no rate for the mode.
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return {0, 1};
    return {static_cast<std::uint32_t>(mode.refresh_rate > 0 ? mode.refresh_rate : 0), 1};
}

std::vector<DisplayInfo> SdlDisplay::displays() const {
    if (!_videoInit) return {kVirtualDisplay};
    std::vector<DisplayInfo> all;
    int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // A display whose mode can't be read is left out, so positions here can differ from SDL's
        // indices.
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0) all.push_back({mode.w, mode.h});
    }
    return all;
}

int SdlDisplay::screenWidth() const {
    int width = _width;
    if (auto* w = window()) SDL_GetWindowSize(w, &width, nullptr);
    return width;
}

int SdlDisplay::screenHeight() const {
    int height = _height;
    if (auto* w = window()) SDL_GetWindowSize(w, nullptr, &height);
    return height;
}

void SdlDisplay::SetResolution(int width, int height, bool fullScreen) {
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
    auto* w = window();
    if (!w || width <= 0 || height <= 0) return;
    // Leave full screen first so the new size applies to the window, then enter it again.
    SDL_SetWindowFullscreen(w, 0);
    SDL_SetWindowSize(w, width, height);
    if (fullScreen) {
        // The desktop's own size needs no mode switch; any other size changes the display's mode.
        Uint32 flag = SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_DisplayMode mode;
        int index = SDL_GetWindowDisplayIndex(w);
        if (index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 && (mode.w != width || mode.h != height)) {
            mode.w = width;
            mode.h = height;
            // The copied desktop mode keeps its pixel format and refresh rate: on a 1920x1080
            // desktop, asking for 1280x720 changes only the size and picks the mode-switching
            // flag.
            SDL_SetWindowDisplayMode(w, &mode);
            flag = SDL_WINDOW_FULLSCREEN;
        }
        if (SDL_SetWindowFullscreen(w, flag) != 0)
            PlatformLog::Warning(std::string("Display - full screen failed: ") + SDL_GetError());
    } else {
        SDL_SetWindowPosition(w, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
}

}  // namespace Engine
