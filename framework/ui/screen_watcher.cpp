/*
 * Polls the world's screen size every frame, cut to whole pixels, and compares it with the last
 * reported size. Start and Update both lead to Report, which stores the size before raising the
 * size event and then, if needed, the orientation event. The orientation is static, so it outlives
 * a single watcher.
 */
#include "framework/ui/screen_watcher.h"

#include <charconv>
#include <string>

#include "engine/world.h"
#include "framework/core/log.h"

namespace Vorn::UI {

namespace {

std::string ShortestText(float value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

}  // namespace

void ScreenWatcher::Start() {
    auto size = gameObject()->world().screenSize();
    Report(static_cast<int>(size.x), static_cast<int>(size.y));
}

void ScreenWatcher::Update() {
    auto size = gameObject()->world().screenSize();
    auto width = static_cast<int>(size.x);
    auto height = static_cast<int>(size.y);
    if (width != _width || height != _height) Report(width, height);
}

void ScreenWatcher::Report(int width, int height) {
    _width = width;
    _height = height;
    _aspect = height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 0;
    Log::Info("ScreenWatcher - OnScreenSizeChanged: " + std::to_string(width) + "x" + std::to_string(height) + "=" +
              ShortestText(_aspect));
    OnScreenSizeChanged.Raise(width, height, _aspect);
    // A square screen counts as portrait. IsLandscape begins as false, so a first report of
    // 1080x1920 raises no orientation event.
    bool landscape = width > height;
    if (landscape == IsLandscape) return;
    IsLandscape = landscape;
    Log::Info(std::string("ScreenWatcher - OnScreenOrientationChanged: ") + (landscape ? "Landscape" : "Portrait"));
    OnScreenOrientationChanged.Raise(IsLandscape);
}

}  // namespace Vorn::UI
