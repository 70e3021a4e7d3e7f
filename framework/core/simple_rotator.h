#pragma once
// Turns one target about its own axes every frame by itself.

#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "engine/vector.h"

namespace Vorn {

class SimpleRotator : public Engine::Component {
public:
    // Degrees per second.
    Engine::Vector3 speed;
    Engine::RectTransform* target = nullptr;

    void Fields(Engine::FieldVisitor& v) override {
        v("speed", speed);
        v("target", target);
    }

protected:
    void Update() override;
};

}  // namespace Vorn
