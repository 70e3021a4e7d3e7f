/*
 * Compares the renderer's visibility with the last known state in each late update and switches
 * the targets only when it flips.
 */
#include "framework/core/invisible_disabler.h"

#include <algorithm>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/world.h"
#include "framework/core/rotator.h"

namespace Vorn {

void InvisibleDisabler::Forget(Engine::Component* target) {
    std::erase(targets, target);
}

bool InvisibleDisabler::RendererVisible() const {
    auto* renderer = GetComponent<Engine::Graphic>();
    if (!renderer || !renderer->isActiveAndEnabled()) return false;
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) return true;
    auto screen = gameObject()->world().screenSize();
    auto corners = rect->WorldCorners();
    // Takes the box around the four corners, so a rotated rectangle is judged by its bounds.
    // Touching edges count: x from -50 to 0 still overlaps the screen.
    auto [minX, maxX] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
    auto [minY, maxY] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    return maxX >= 0 && maxY >= 0 && minX <= screen.x && minY <= screen.y;
}

void InvisibleDisabler::SetTargetsEnabled(bool enabled) {
    // A target may drop itself from the list when it is switched.
    auto current = targets;
    for (auto* target : current)
        if (target) target->SetEnabled(enabled);
}

void InvisibleDisabler::LateUpdate() {
    bool visible = RendererVisible();
    if (visible == _visible) return;
    _visible = visible;
    SetTargetsEnabled(visible);
}

void InvisibleDisabler::OnDestroy() {
    // Rotators are told first, because clearing the list drops the only path to them used here. A
    // null entry casts to null and is skipped.
    for (auto* target : targets)
        if (auto* rotator = dynamic_cast<Rotator*>(target)) rotator->ForgetDisabler(this);
    targets.clear();
}

}  // namespace Vorn
