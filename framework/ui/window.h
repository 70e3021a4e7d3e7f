#pragma once
// A titled panel with a close button, for layouts that only need the two references.

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "framework/ui/button.h"

namespace Vorn::UI {

class Window : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override {
        v("_titleText", _titleText);
        v("_closeButton", _closeButton);
    }

protected:
    Engine::Text* _titleText = nullptr;
    Button* _closeButton = nullptr;
};

}  // namespace Vorn::UI
