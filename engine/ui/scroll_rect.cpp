/*
 * Scrolls by comparing the screen bounds of the content and the view, then shifting the content's
 * pivot by the same screen distance. The wheel, drags and both normalized setters end in
 * MoveContent, which clamps the move, so none of them needs its own limits. The mask functions use
 * the same screen bounds, which lets masks at different depths be intersected directly.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>

namespace Engine {
namespace {

// A rotated rectangle yields the upright box around its four corners, so scrolling and clipping
// work with that box.
Rect Bounds(const RectTransform& rect) {
    auto corners = rect.WorldCorners();
    Vector2 lo = corners[0], hi = corners[0];
    for (auto c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Intersect(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not overlap give a zero size here, never a negative one.
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// Where the content's low edge may go on one axis: inside the view when larger, else where
// its high edge meets the view's (top) or its low edge does (left).
float ClampEdge(float edge, float size, float viewEdge, float viewSize, bool highAligned) {
    // Handled before the clamp, whose lower bound would exceed its upper one for smaller content.
    // With a view from 0 to 100, content 300 long may have its low edge from -200 to 0, while
    // content 60 long and aligned high sits at 40.
    if (size <= viewSize) return highAligned ? viewEdge + viewSize - size : viewEdge;
    return std::clamp(edge, viewEdge + viewSize - size, viewEdge);
}

// How far the view has travelled along the content, from 0 at its low edge to 1 at its high one.
float Normalized(float edge, float size, float viewEdge, float viewSize, float whenFits) {
    // Also keeps the division below from meeting a zero range when the sizes are equal.
    if (size <= viewSize) return whenFits;
    return std::clamp((viewEdge - edge) / (size - viewSize), 0.0f, 1.0f);
}

}  // namespace

// Can still be null when no viewport is set and the object has no RectTransform, so callers check
// it.
RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

float ScrollRect::verticalNormalizedPosition() const {
    auto* view = View();
    if (!content || !view) return 0;
    auto c = Bounds(*content), v = Bounds(*view);
    return Normalized(c.y, c.height, v.y, v.height, 1);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    auto* view = View();
    if (!content || !view) return;
    auto c = Bounds(*content), v = Bounds(*view);
    // The reverse of Normalized: for content 300 high in a view of 100 at 0, a value of 0.25 puts
    // the low edge at -50. For content that fits, ClampEdge ignores this target.
    const float target = v.y - std::clamp(value, 0.0f, 1.0f) * (c.height - v.height);
    // The axis is passed outright, so this works even when `vertical` is off for the wheel and
    // drags.
    MoveContent({0, target - c.y}, false, true);
}

float ScrollRect::horizontalNormalizedPosition() const {
    auto* view = View();
    if (!content || !view) return 0;
    auto c = Bounds(*content), v = Bounds(*view);
    return Normalized(c.x, c.width, v.x, v.width, 0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    auto* view = View();
    if (!content || !view) return;
    auto c = Bounds(*content), v = Bounds(*view);
    const float target = v.x - std::clamp(value, 0.0f, 1.0f) * (c.width - v.width);
    MoveContent({target - c.x, 0}, true, false);
}

void ScrollRect::OnScroll(const PointerEventData&, Vector2 delta) {
    // Rolling up shows what is above: the content goes down.
    MoveContent({-delta.x * scrollSensitivity, -delta.y * scrollSensitivity}, horizontal, vertical);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) { _dragFrom = data.position; }

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!_dragFrom) return;
    MoveContent(data.position - *_dragFrom, horizontal, vertical);
    // Each move is measured from the last one, even when the content was held at its limit, so
    // reversing the drag moves it back at once.
    _dragFrom = data.position;
}

void ScrollRect::OnEndDrag(const PointerEventData&) { _dragFrom.reset(); }

void ScrollRect::MoveContent(Vector2 delta, bool alongX, bool alongY) {
    auto* view = View();
    if (!content || !view) return;
    auto c = Bounds(*content), v = Bounds(*view);
    Vector2 moved{};
    if (alongX) moved.x = ClampEdge(c.x + delta.x, c.width, v.x, v.width, false) - c.x;
    if (alongY) moved.y = ClampEdge(c.y + delta.y, c.height, v.y, v.height, true) - c.y;
    // Leaves the content's anchoredPosition untouched when the clamp allows no movement.
    if (moved == Vector2{}) return;
    auto p = content->position();
    content->SetPosition({p.x + moved.x, p.y + moved.y, p.z});
}

void ScrollRect::Fields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("scrollSensitivity", scrollSensitivity);
}

std::optional<Rect> RectMask2D::ClipOf(const GameObject& object) {
    // Staying empty means no clipping at all, unlike a zero-sized rectangle, which comes from
    // masks that do not overlap.
    std::optional<Rect> clip;
    for (auto* o = &object; o; o = o->parent()) {
        auto* mask = o->GetComponent<RectMask2D>();
        auto* rect = o->GetComponent<RectTransform>();
        if (!mask || !mask->isActiveAndEnabled() || !rect) continue;
        clip = clip ? Intersect(*clip, Bounds(*rect)) : Bounds(*rect);
    }
    return clip;
}

bool RectMask2D::Admits(const GameObject& object, Vector2 point) {
    auto clip = ClipOf(object);
    return !clip || clip->Contains(point);
}

}  // namespace Engine
