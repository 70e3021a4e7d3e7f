/*
 * Ties one shake tween to the life of the component: Start records the position and starts the
 * tween, and completion, disabling or a missing RectTransform all lead to Destroy. OnDestroy is
 * the single place that stops the tween and then restores the position.
 */
#include "framework/ui/shaker.h"

#include "engine/fields.h"
#include "engine/ui/layout.h"

namespace Vorn::UI {

void Shaker::Fields(Engine::FieldVisitor& v) {
    v("Duration", Duration);
    v("Strength", Strength);
}

void Shaker::Start() {
    auto* rect = GetComponent<Engine::RectTransform>();
    if (!rect) {
        Engine::GameObject::Destroy(this);
        return;
    }
    _startPosition = rect->anchoredPosition;
    _started = true;
    _shake = Engine::Tween::Shake(
        this, [rect] { return Engine::Vector3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0}; },
        [rect](Engine::Vector3 p) { rect->anchoredPosition = {p.x, p.y}; }, Duration,
        Engine::Vector3{Strength, Strength, 0}, 10, 0, false, true);
    _shake.OnComplete([this] { Engine::GameObject::Destroy(this); });
}

void Shaker::OnDisable() { Engine::GameObject::Destroy(this); }

void Shaker::OnDestroy() {
    Engine::Tween::Kill(this);
    // Until Start has recorded a position, restoring would move the object to a meaningless place.
    if (!_started) return;
    if (auto* rect = GetComponent<Engine::RectTransform>()) rect->anchoredPosition = _startPosition;
}

}  // namespace Vorn::UI
