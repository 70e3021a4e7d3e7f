#pragma once
// The game scene's entry component: it fills the registry, starts the game and shows the menu.

#include "engine/scene.h"
#include "story/twist.h"

namespace Vorn {
class Music;
}
namespace Vorn::UI {
class LogViewer;
}

namespace Vorn::Kelvo {

class UI;

class Main : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Vorn::UI::LogViewer* _logViewer = nullptr;
    Kelvo::UI* _ui = nullptr;
    Vorn::Music* _music = nullptr;
    DebugSettings* _debugSettings = nullptr;
};

}  // namespace Vorn::Kelvo
