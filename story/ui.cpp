/*
 * Passes the UI's references to a field visitor and, once Init has subscribed, swaps the
 * background and the canvas scaling whenever a new screen size is announced.
 */
#include "story/ui.h"

#include "framework/ui/screen_watcher.h"
#include "story/main_screen.h"
#include "story/menu_screen.h"
#include "story/settings_screen.h"
#include "story/video_player_manager.h"

namespace Vorn::Kelvo {

void Screens::Fields(Engine::FieldVisitor& v) {
    v("Menu", Menu);
    v("Main", Main);
    v("Settings", Settings);
}

void UI::Init() {
    Vorn::UI::UI::Init();
    _screenSize = Vorn::UI::ScreenWatcher::OnScreenSizeChanged.Subscribe([this](int, int, float aspect) { OnScreenSizeChanged(aspect); });
}

void UI::OnScreenSizeChanged(float aspect) {
    if (_bgLandscape) _bgLandscape->gameObject()->SetActive(aspect > LandscapeAspect);
    if (_bgPortrait) _bgPortrait->gameObject()->SetActive(aspect <= LandscapeAspect);
    if (_canvasScaler) {
        auto reference = _canvasScaler->referenceResolution;
        // Either one side or the other, with no blend. With a reference of 1080 by 1920 the ratio
        // is 0.5625, so an aspect of 0.5 gives 1 and 0.75 gives 0.
        _canvasScaler->matchWidthOrHeight = aspect <= reference.x / reference.y ? 1.0f : 0.0f;
    }
}

void UI::Fields(Engine::FieldVisitor& v) {
    Vorn::UI::UI::Fields(v);
    v("VideoPlayer", VideoPlayer);
    v("Screens", Screens);
    v("_canvasScaler", _canvasScaler);
    v("_bgLandscape", _bgLandscape);
    v("_bgPortrait", _bgPortrait);
}

}  // namespace Vorn::Kelvo
