#pragma once
// A display backend with configurable displays and refresh rate that writes down what was applied.

#include <string>
#include <vector>

#include "platform/display.h"

namespace Engine {

class SimDisplay : public DisplayBackend {
public:
    // One 1920x1080 display at 60 Hz, windowed at 1280x720.
    SimDisplay();

    // Every request as one line, for example "resolution 1920x1080 full" or "vsync 1".
    std::vector<std::string> calls;

    void SetDisplays(std::vector<DisplayInfo> displays) { _displays = std::move(displays); }
    void SetRefreshRate(RefreshRate rate) { _refreshRate = rate; }

    int vSyncCount() const override { return _quality.vSyncCount; }
    void SetVSyncCount(int count) override;
    int targetFrameRate() const override { return _quality.targetFrameRate; }
    void SetTargetFrameRate(int rate) override;
    ShadowQuality shadows() const override { return _quality.shadows; }
    void SetShadows(ShadowQuality quality) override;
    int antiAliasing() const override { return _quality.antiAliasing; }
    void SetAntiAliasing(int samples) override;
    RefreshRate refreshRate() const override { return _refreshRate; }
    std::vector<DisplayInfo> displays() const override { return _displays; }
    int screenWidth() const override { return _width; }
    int screenHeight() const override { return _height; }
    bool fullScreen() const override { return _fullScreen; }
    void SetResolution(int width, int height, bool fullScreen) override;

private:
    std::vector<DisplayInfo> _displays;
    RefreshRate _refreshRate{60, 1};
    DisplayQuality _quality;
    int _width = 1280;
    int _height = 720;
    bool _fullScreen = false;
};

}  // namespace Engine
