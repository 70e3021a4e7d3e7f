#pragma once
// Turns every registered transform once per frame about its own axes, so that rotating objects
// need no frame work of their own. One instance placed in the scene drives all entries.

#include <map>

#include "engine/scene.h"
#include "engine/ui/layout.h"
#include "engine/vector.h"

namespace Vorn {

class RotateManager : public Engine::Component {
public:
    // Angular speed in degrees per second about the transform's own x, y and z axes. Owners
    // remove their transform before it goes away (Rotator does when disabled or destroyed).
    static inline std::map<Engine::RectTransform*, Engine::Vector3> rotators;

    // Registers the transform unless it is registered already (then its speed stays).
    static void Add(Engine::RectTransform* transform, Engine::Vector3 speed);
    static void Remove(Engine::RectTransform* transform);
    // Sets the speed, registering the transform when absent.
    static void SetSpeed(Engine::RectTransform* transform, Engine::Vector3 speed);

    // Adds `degrees` to the transform's angles, each kept in [0, 360).
    static void Rotate(Engine::RectTransform& transform, Engine::Vector3 degrees);

protected:
    void Update() override;
};

}  // namespace Vorn
