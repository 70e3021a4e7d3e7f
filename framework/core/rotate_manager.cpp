/*
 * Keeps one static table of transforms and speeds, which Update walks to advance the angles by
 * speed times frame time. Entries can be added without an instance but turn only while one is
 * updating; two instances would turn them twice as fast.
 */
#include "framework/core/rotate_manager.h"

#include <cmath>

#include "engine/time.h"

namespace Vorn {
namespace {

float Wrap(float degrees) {
    // fmod keeps the sign, so -370 becomes -10 and then 350.
    float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0 ? wrapped + 360.0f : wrapped;
}

}  // namespace

void RotateManager::Add(Engine::RectTransform* transform, Engine::Vector3 speed) {
    // Null is kept out because Update dereferences each key unchecked.
    if (transform) rotators.try_emplace(transform, speed);
}

void RotateManager::Remove(Engine::RectTransform* transform) {
    rotators.erase(transform);
}

void RotateManager::SetSpeed(Engine::RectTransform* transform, Engine::Vector3 speed) {
    if (transform) rotators[transform] = speed;
}

void RotateManager::Rotate(Engine::RectTransform& transform, Engine::Vector3 degrees) {
    auto& angles = transform.localEulerAngles;
    angles = {Wrap(angles.x + degrees.x), Wrap(angles.y + degrees.y), Wrap(angles.z + degrees.z)};
}

void RotateManager::Update() {
    auto dt = static_cast<float>(Engine::Time::deltaTime());
    for (auto& [transform, speed] : rotators) {
        // An object destroyed this frame is still valid until the frame ends.
        if (transform->gameObject()->destroyPending()) continue;
        Rotate(*transform, speed * dt);
    }
}

}  // namespace Vorn
