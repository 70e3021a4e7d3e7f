/*
 * Applies each setting by storing it and adding a line to `calls`, so a test can check both the
 * final state and the order of requests. Values are kept as given and not compared with the
 * current ones: setting vsync to 1 twice logs "vsync 1" twice.
 */
#include "platform/sim/sim_display.h"

namespace Engine {

namespace {

const char* ShadowName(ShadowQuality quality) {
    switch (quality) {
        case ShadowQuality::Disable: return "disable";
        case ShadowQuality::HardOnly: return "hard";
        case ShadowQuality::All: return "all";
    }
    // Reached only by a value that has no case above.
    return "?";
}

}  // namespace

SimDisplay::SimDisplay() : _displays{{1920, 1080}} {}

void SimDisplay::SetVSyncCount(int count) {
    _quality.vSyncCount = count;
    calls.push_back("vsync " + std::to_string(count));
}

void SimDisplay::SetTargetFrameRate(int rate) {
    _quality.targetFrameRate = rate;
    calls.push_back("target " + std::to_string(rate));
}

void SimDisplay::SetShadows(ShadowQuality quality) {
    _quality.shadows = quality;
    calls.push_back(std::string("shadows ") + ShadowName(quality));
}

void SimDisplay::SetAntiAliasing(int samples) {
    _quality.antiAliasing = samples;
    calls.push_back("msaa " + std::to_string(samples));
}

void SimDisplay::SetResolution(int width, int height, bool fullScreen) {
    _width = width;
    _height = height;
    _fullScreen = fullScreen;
    // For example, 1280, 720 and false log "resolution 1280x720 window".
    calls.push_back("resolution " + std::to_string(width) + "x" + std::to_string(height) + (fullScreen ? " full" : " window"));
}

}  // namespace Engine
