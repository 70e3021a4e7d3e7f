#pragma once
// The desktop display backend on SDL's video subsystem: the connected displays with their
// native sizes and refresh rates, and the resolution and full-screen mode of the game's window.
//
// The window is the one the renderer made (SetWindow, or else SDL's first window when there is
// one). Without a window (headless) every value is only recorded. Vertical sync goes to the
// window's renderer; the target frame rate is read by the game loop, which caps its frames to it.
// Shadows and multisampling have no effect on the 2D renderer and are recorded.

#include <string>
#include <vector>

#include "platform/display.h"

struct SDL_Window;

namespace Engine {

class SdlDisplay : public DisplayBackend {
public:
    enum class Mode { Window, Headless };

    explicit SdlDisplay(Mode mode = Mode::Window);
    ~SdlDisplay() override;
    SdlDisplay(const SdlDisplay&) = delete;
    SdlDisplay& operator=(const SdlDisplay&) = delete;

    // The window that resolution and vertical sync apply to.
    void SetWindow(SDL_Window* window) { _window = window; }

    int vSyncCount() const override { return _quality.vSyncCount; }
    void SetVSyncCount(int count) override;
    int targetFrameRate() const override { return _quality.targetFrameRate; }
    void SetTargetFrameRate(int rate) override { _quality.targetFrameRate = rate; }
    ShadowQuality shadows() const override { return _quality.shadows; }
    void SetShadows(ShadowQuality quality) override { _quality.shadows = quality; }
    int antiAliasing() const override { return _quality.antiAliasing; }
    void SetAntiAliasing(int samples) override { _quality.antiAliasing = samples; }
    RefreshRate refreshRate() const override;
    std::vector<DisplayInfo> displays() const override;
    int screenWidth() const override;
    int screenHeight() const override;
    bool fullScreen() const override { return _fullScreen; }
    void SetResolution(int width, int height, bool fullScreen) override;

private:
    SDL_Window* window() const;

    Mode _mode;
    bool _videoInit = false;
    SDL_Window* _window = nullptr;
    DisplayQuality _quality;
    int _width = 1280;
    int _height = 720;
    bool _fullScreen = false;
};

}  // namespace Engine
