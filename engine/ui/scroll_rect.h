#pragma once
// A scroll view and a clipping rectangle.
//
// ScrollRect moves its content inside its viewport by the mouse wheel over it and by dragging
// with the pointer; the content never leaves the viewport where it is larger than it, and sits
// at the top left where it is smaller. Normalized positions run from 0 (bottom, left) to 1
// (top, right).
//
// RectMask2D keeps its subtree drawn and hit only inside its own rectangle (its screen bounds,
// nested masks intersecting).

#include <optional>

#include "engine/ui/input.h"
#include "engine/ui/layout.h"

namespace Engine {

class ScrollRect : public Component, public IScrollHandler, public IDragHandler, public IPointerDownHandler {
public:
    RectTransform* content = nullptr;
    // Defaults to this object's rectangle when unset.
    RectTransform* viewport = nullptr;
    bool horizontal = true;
    bool vertical = true;
    // Screen pixels scrolled per wheel step.
    float scrollSensitivity = 20;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    void OnScroll(const PointerEventData& data, Vector2 delta) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    // Takes presses on the content so that dragging it scrolls.
    void OnPointerDown(const PointerEventData&) override {}

    void Fields(FieldVisitor& v) override;

private:
    RectTransform* View() const;
    // Moves the content by `delta` on the screen along the chosen axes, kept inside the viewport.
    void MoveContent(Vector2 delta, bool alongX, bool alongY);

    std::optional<Vector2> _dragFrom;
};

class RectMask2D : public Component {
public:
    // The intersection of the screen bounds of the active masks above and on `object`, or
    // none when no mask encloses it.
    static std::optional<Rect> ClipOf(const GameObject& object);
    // Whether `point` is inside every mask that encloses `object`.
    static bool Admits(const GameObject& object, Vector2 point);
};

}  // namespace Engine
