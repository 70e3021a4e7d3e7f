#pragma once
// Turns its object through the RotateManager while it is enabled. With a renderer object set,
// an InvisibleDisabler placed there switches the rotator off while that renderer is not
// visible, which unregisters the object until it comes back into view.

#include <vector>

#include "engine/scene.h"
#include "engine/vector.h"

namespace Engine {
class RectTransform;
}

namespace Vorn {

class InvisibleDisabler;

class Rotator : public Engine::Component {
public:
    // Degrees per second about the object's own axes.
    Engine::Vector3 rotation;
    // The object whose visibility decides whether this rotator runs; may be empty.
    Engine::GameObject* mainRenderer = nullptr;

    // Sets the speed (registering the object even while disabled), then attaches to the
    // renderer object.
    void SetRotation(Engine::Vector3 rotation, Engine::GameObject* mainRenderer = nullptr);
    // Called by a disabler that goes away first.
    void ForgetDisabler(InvisibleDisabler* disabler);

    void Fields(Engine::FieldVisitor& v) override {
        v("rotation", rotation);
        v("mainRenderer", mainRenderer);
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::RectTransform* OwnTransform() const;
    // Adds one more disabler to the renderer object each time, even when it has one.
    void AttachTo(Engine::GameObject* renderer);

    std::vector<InvisibleDisabler*> _disablers;
};

}  // namespace Vorn
