/*
 * Registers the object's transform with the RotateManager on enable and takes it out again on
 * disable and on destroy. The link to a disabler runs both ways: the disabler lists this rotator
 * among its targets and the rotator keeps the disabler in its own list, so whichever goes first
 * has to tell the other.
 */
#include "framework/core/rotator.h"

#include <algorithm>

#include "engine/ui/layout.h"
#include "framework/core/invisible_disabler.h"
#include "framework/core/log.h"
#include "framework/core/rotate_manager.h"

namespace Vorn {

Engine::RectTransform* Rotator::OwnTransform() const {
    auto* transform = GetComponent<Engine::RectTransform>();
    if (!transform) Log::Warning("Rotator - No transform to turn on '" + gameObject()->Path() + "'");
    return transform;
}

void Rotator::SetRotation(Engine::Vector3 rotation, Engine::GameObject* mainRenderer) {
    this->rotation = rotation;
    RotateManager::SetSpeed(OwnTransform(), rotation);
    AttachTo(mainRenderer);
}

void Rotator::ForgetDisabler(InvisibleDisabler* disabler) {
    std::erase(_disablers, disabler);
}

void Rotator::AttachTo(Engine::GameObject* renderer) {
    mainRenderer = renderer;
    if (!renderer) return;
    auto* disabler = renderer->AddComponent<InvisibleDisabler>();
    disabler->targets.push_back(this);
    _disablers.push_back(disabler);
}

void Rotator::Awake() {
    AttachTo(mainRenderer);
}

void Rotator::OnEnable() {
    RotateManager::Add(OwnTransform(), rotation);
}

void Rotator::OnDisable() {
    // GetComponent is used instead of OwnTransform, so a missing transform gives no second warning
    // on the way out.
    RotateManager::Remove(GetComponent<Engine::RectTransform>());
}

void Rotator::OnDestroy() {
    // Repeated here because SetRotation may have registered the object while it was disabled, when
    // no OnDisable would remove it.
    RotateManager::Remove(GetComponent<Engine::RectTransform>());
    for (auto* disabler : _disablers) disabler->Forget(this);
    _disablers.clear();
}

}  // namespace Vorn
