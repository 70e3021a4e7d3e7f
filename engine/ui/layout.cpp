/*
 * Computes rectangles and screen transforms on demand by walking up the object tree. Nothing is
 * cached: rect, localPosition and localToWorld each ask the parent rectangle again, so a changed
 * anchor or size shows in the next call, at a cost that grows with depth. The recursion ends at an
 * object with no RectTransform above it; if that object has a canvas, its size and placement come
 * from the screen and the scaler instead of its own fields.
 */
#include <cmath>
#include <numbers>

#include "engine/ui/layout.h"
#include "engine/world.h"

namespace Engine {
namespace {

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

}  // namespace

// The product applies `o` first and then this map, so a parent's map goes on the left.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2 Affine2::Inverse() const {
    float det = a * d - b * c;
    // A map flattened by a zero scale has no inverse; the result sends every point to the origin
    // instead of dividing by zero.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

void RectTransform::Fields(FieldVisitor& v) {
    v("anchorMin", anchorMin);
    v("anchorMax", anchorMax);
    v("pivot", pivot);
    v("sizeDelta", sizeDelta);
    v("anchoredPosition", anchoredPosition);
    v("localScale", localScale);
    v("localEulerAngles", localEulerAngles);
}

RectTransform* RectTransform::parentRect() const {
    // Objects without a RectTransform are skipped, so a plain grouping object between two
    // rectangles does not affect layout.
    for (auto* p = gameObject()->parent(); p; p = p->parent())
        if (auto* r = p->GetComponent<RectTransform>()) return r;
    return nullptr;
}

bool RectTransform::IsRootCanvas() const { return GetComponent<Canvas>() && !parentRect(); }

static float ScaleOf(const RectTransform& r) {
    auto* scaler = r.GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactor(r.gameObject()->world().screenSize()) : 1.0f;
}

Rect RectTransform::rect() const {
    Vector2 size;
    if (IsRootCanvas()) {
        auto screen = gameObject()->world().screenSize();
        float scale = ScaleOf(*this);
        // Size in canvas units: a 1280x720 screen at scale 2/3 gives 1920x1080. The origin is the
        // centre whatever the pivot, which matches localToWorld placing it at mid-screen.
        size = {screen.x / scale, screen.y / scale};
        return {-0.5f * size.x, -0.5f * size.y, size.x, size.y};
    }
    size = sizeDelta;
    if (auto* parent = parentRect()) {
        auto pr = parent->rect();
        // sizeDelta adds to the span between the anchors: in a parent 400 wide, anchors 0 and 1
        // with a delta of -20 give 380. Where the anchors coincide it is the whole size.
        size.x += (anchorMax.x - anchorMin.x) * pr.width;
        size.y += (anchorMax.y - anchorMin.y) * pr.height;
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::localPosition() const {
    auto* parent = parentRect();
    if (!parent) return anchoredPosition;
    auto pr = parent->rect();
    auto aMin = Lerp(pr.min(), pr.max(), anchorMin);
    auto aMax = Lerp(pr.min(), pr.max(), anchorMax);
    return Lerp(aMin, aMax, pivot) + anchoredPosition;
}

Affine2 RectTransform::localToWorld() const {
    if (IsRootCanvas()) {
        auto screen = gameObject()->world().screenSize();
        float scale = ScaleOf(*this);
        return {scale, 0, 0, scale, screen.x / 2, screen.y / 2};
    }
    auto pos = localPosition();
    float angle = localEulerAngles.z * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(angle), sn = std::sin(angle);
    // Scale applies first, then the rotation about z, then the move to the pivot's place in the
    // parent.
    Affine2 local{cs * localScale.x, sn * localScale.x, -sn * localScale.y, cs * localScale.y, pos.x, pos.y};
    auto* parent = parentRect();
    return parent ? parent->localToWorld() * local : local;
}

Vector3 RectTransform::position() const {
    auto p = localToWorld()(Vector2{0, 0});
    return {p.x, p.y, 0};
}

void RectTransform::SetPosition(Vector3 position) {
    auto* parent = parentRect();
    Vector2 local{position.x, position.y};
    if (parent) local = parent->localToWorld().Inverse()(local);
    // Only the shift is added, since localPosition also holds the anchors' part: with
    // anchoredPosition 10 and localPosition 30, a target of 50 gives 30.
    anchoredPosition = anchoredPosition + (local - localPosition());
}

std::array<Vector2, 4> RectTransform::WorldCorners() const {
    auto r = rect();
    auto m = localToWorld();
    return {m({r.x, r.y}), m({r.x, r.y + r.height}), m({r.x + r.width, r.y + r.height}), m({r.x + r.width, r.y})};
}

// Taking the point back into local space lets a rotated rectangle be tested by its true shape, not
// its screen bounds.
bool RectTransform::ContainsScreenPoint(Vector2 point) const { return rect().Contains(localToWorld().Inverse()(point)); }

float CanvasScaler::ScaleFactor(Vector2 screen) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float logWidth = std::log2(screen.x / referenceResolution.x);
    float logHeight = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms balances opposite ratios: a screen twice as wide and half as high as the
    // reference, matched at 0.5, gives 2^0 = 1, where a plain average would give 1.25.
    return std::pow(2.0f, logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

void CanvasScaler::Fields(FieldVisitor& v) {
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    // Components are walked one by one so that several groups on one object all count: two at 0.5
    // give 0.25.
    float alpha = 1;
    for (auto* o = &object; o; o = o->parent())
        for (std::size_t i = 0; i < o->componentCount(); ++i)
            if (auto* g = dynamic_cast<const CanvasGroup*>(o->component(i))) alpha *= g->alpha;
    return alpha;
}

void CanvasGroup::Fields(FieldVisitor& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
}

}  // namespace Engine
