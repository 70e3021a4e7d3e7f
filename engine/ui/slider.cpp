/*
 * Turns pointer presses and drags into a value and shows it by moving the anchors of the fill and
 * the handle. Pointer positions and direct calls both end in Set, which settles the value, redraws
 * and then raises the event, so listeners find the visuals already up to date. Drags count only
 * while _held is on, from an accepted press to its release.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::Set(float value, bool notify) {
    value = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) value = std::round(value);
    if (value == _value) return;
    _value = value;
    UpdateVisuals();
    if (notify) onValueChanged.Raise(_value);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0;
    return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetMinMax(float min, float max) {
    minValue = min;
    maxValue = max;
    Set(_value, true);
    // Set returns early when the value still fits, yet its share of the range has changed: 5 moves
    // from 0.5 to 0.25 when 0 to 10 becomes 0 to 20.
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (fillRect) {
        fillRect->anchorMin.x = 0;
        fillRect->anchorMax.x = t;
    }
    if (handleRect) handleRect->anchorMin.x = handleRect->anchorMax.x = t;
}

void Slider::SetFromPoint(Vector2 point) {
    RectTransform* area = handleRect ? handleRect->parentRect() : fillRect ? fillRect->parentRect() : nullptr;
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    const Rect r = area->rect();
    if (r.width <= 0) return;
    const Vector2 local = area->localToWorld().Inverse()(point);
    const float t = std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f);
    // A point 50 along an area 200 wide gives t = 0.25, so a range of 0 to 10 yields 2.5.
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (!IsInteractable()) return;
    _held = true;
    onPointerPressed.Raise();
    SetFromPoint(data.position);
}

void Slider::OnPointerUp(const PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // Released is raised only after an accepted press, even if the control was made unusable in
    // between.
    if (!std::exchange(_held, false)) return;
    onPointerReleased.Raise();
}

void Slider::OnBeginDrag(const PointerEventData& data) {
    if (_held) SetFromPoint(data.position);
}

void Slider::OnDrag(const PointerEventData& data) {
    if (_held) SetFromPoint(data.position);
}

void Slider::Fields(FieldVisitor& v) {
    Selectable::Fields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", _value);
}

}  // namespace Engine
