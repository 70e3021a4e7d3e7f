#pragma once
// A one-shot shake of the object's anchored position. Adding it starts the shake; it removes
// itself when the shake ends or the object is disabled, and puts the position back.

#include "engine/scene.h"
#include "engine/ui/tween.h"
#include "engine/vector.h"

namespace Vorn::UI {

class Shaker : public Engine::Component {
public:
    float Duration = 0.6f;
    float Strength = 50;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Tweener _shake;
    Engine::Vector2 _startPosition;
    bool _started = false;
};

}  // namespace Vorn::UI
