#pragma once
// The standard continuous slider: a value between a minimum and a maximum, set by pressing
// and dragging along its area, shown by a fill and a handle. Left to right only.

#include "engine/event.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"

namespace Engine {

class Slider : public Selectable, public IDragHandler {
public:
    RectTransform* fillRect = nullptr;
    RectTransform* handleRect = nullptr;
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;

    Event<float> onValueChanged;
    // The pointer went down on the slider, and came up again: scrubbing starts and ends here.
    Event<> onPointerPressed;
    Event<> onPointerReleased;

    float value() const { return _value; }
    // Clamped to the range, rounded when whole numbers are asked for; an unchanged value
    // raises nothing.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetMinMax(float min, float max);

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData&) override {}

    void Fields(FieldVisitor& v) override;

protected:
    void Start() override { UpdateVisuals(); }

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    // The value under a screen point, along the handle's or the fill's area.
    void SetFromPoint(Vector2 point);

    float _value = 0;
    bool _held = false;
};

}  // namespace Engine
