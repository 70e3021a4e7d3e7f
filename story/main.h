#pragma once
// The game scene's entry component: it fills the registry and starts the game.

#include "platform/scene.h"
#include "story/twist.h"

namespace Vorn::Kelvo {

class Main : public Engine::Component {
public:
    void Fields(Engine::FieldVisitor& v) override { v("_debugSettings", _debugSettings); }

protected:
    void Awake() override;

private:
    DebugSettings* _debugSettings = nullptr;
};

}  // namespace Vorn::Kelvo
