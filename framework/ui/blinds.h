#pragma once
// The dimming layer behind screens: visible while a screen that wants it is open, and a tap on
// it is the back action of the current screen.

#include "engine/scene.h"
#include "engine/ui/input.h"
#include "framework/ui/overlay.h"

namespace Vorn::UI {

class Blinds : public Engine::Component, public Overlay, public Engine::IPointerClickHandler {
public:
    void Show() override;
    void Hide() override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
};

}  // namespace Vorn::UI
