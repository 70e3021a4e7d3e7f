#pragma once
// Notices screen size and orientation changes and tells listeners: the size on start and on
// every frame in which it changes, and the orientation whenever it flips.

#include "engine/event.h"
#include "engine/scene.h"

namespace Vorn::UI {

class ScreenWatcher : public Engine::Component {
public:
    static inline bool IsLandscape = false;
    // Width, height and aspect ratio (width ÷ height).
    static inline Engine::Event<int, int, float> OnScreenSizeChanged;
    // True for landscape.
    static inline Engine::Event<bool> OnScreenOrientationChanged;

protected:
    void Start() override;
    void Update() override;

private:
    void Report(int width, int height);

    int _width = 0;
    int _height = 0;
    float _aspect = 0;
};

}  // namespace Vorn::UI
