#pragma once
// The game's UI root: the three screens, the video manager, and a background and scaling that
// follow the screen's shape.

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/ui/ui_root.h"

namespace Vorn::Kelvo {

class MainScreen;
class MenuScreen;
class SettingsScreen;
class VideoPlayerManager;

struct Screens {
    MenuScreen* Menu = nullptr;
    MainScreen* Main = nullptr;
    SettingsScreen* Settings = nullptr;

    void Fields(Engine::FieldVisitor& v);
};

class UI : public Vorn::UI::UI {
public:
    // Wider than this (width ÷ height) is a landscape background.
    static constexpr float LandscapeAspect = 0.560307f;

    VideoPlayerManager* VideoPlayer = nullptr;
    Kelvo::Screens Screens;

    void Init() override;

    void Fields(Engine::FieldVisitor& v) override;

private:
    void OnScreenSizeChanged(float aspect);

    Engine::CanvasScaler* _canvasScaler = nullptr;
    Engine::Image* _bgLandscape = nullptr;
    Engine::Image* _bgPortrait = nullptr;
    Engine::Subscription _screenSize;
};

}  // namespace Vorn::Kelvo
