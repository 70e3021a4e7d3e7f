#pragma once
// Keeps its object only on the chosen run-time platforms.

#include <vector>

#include "engine/scene.h"
#include "platform/app.h"

namespace Vorn::UI {

class PlatformVisible : public Engine::Component {
public:
    std::vector<Engine::RuntimePlatform> platforms;

    void Fields(Engine::FieldVisitor& v) override { v("platforms", platforms); }

protected:
    void Start() override;
};

}  // namespace Vorn::UI
