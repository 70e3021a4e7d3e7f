/*
 * Turns the target by speed times the frame's duration, so the pace doesn't depend on the frame
 * rate.
 */
#include "framework/core/simple_rotator.h"

#include "engine/time.h"
#include "framework/core/rotate_manager.h"

namespace Vorn {

void SimpleRotator::Update() {
    if (target) RotateManager::Rotate(*target, speed * static_cast<float>(Engine::Time::deltaTime()));
}

}  // namespace Vorn
