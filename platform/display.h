#pragma once
// Display and quality: vertical sync, the target frame rate, shadows, multisampling, the
// connected displays and the screen's resolution and full-screen mode. Implementations: a
// recording one for tests and headless runs, and SDL's video subsystem.

#include <cstdint>
#include <vector>

namespace Engine {

// A refresh rate as a ratio (59.94 Hz is 60000 / 1001); 0 / 1 when the platform doesn't know it.
struct RefreshRate {
    std::uint32_t numerator = 0;
    std::uint32_t denominator = 1;
    double value() const { return denominator == 0 ? 0.0 : static_cast<double>(numerator) / denominator; }
};

// One connected display, with its native (system) size in pixels.
struct DisplayInfo {
    int systemWidth = 0;
    int systemHeight = 0;
};

enum class ShadowQuality { Disable, HardOnly, All };

// The quality settings a display holds, with the values every display starts with.
struct DisplayQuality {
    int vSyncCount = 1;
    int targetFrameRate = -1;
    ShadowQuality shadows = ShadowQuality::All;
    int antiAliasing = 0;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // 0: no vertical sync; n: present every n-th refresh.
    virtual int vSyncCount() const = 0;
    virtual void SetVSyncCount(int count) = 0;
    // Frames per second the game loop aims at; -1 is the platform's default (no cap of our own).
    virtual int targetFrameRate() const = 0;
    virtual void SetTargetFrameRate(int rate) = 0;
    virtual ShadowQuality shadows() const = 0;
    virtual void SetShadows(ShadowQuality quality) = 0;
    // Multisample count; 0 is off.
    virtual int antiAliasing() const = 0;
    virtual void SetAntiAliasing(int samples) = 0;

    // The refresh rate of the current resolution.
    virtual RefreshRate refreshRate() const = 0;
    // The connected displays, the main one first.
    virtual std::vector<DisplayInfo> displays() const = 0;

    // The current resolution of the screen (the window's size when windowed).
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;
    virtual bool fullScreen() const = 0;
    virtual void SetResolution(int width, int height, bool fullScreen) = 0;
};

}  // namespace Engine
