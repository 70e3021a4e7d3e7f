#pragma once
// The UI's layout: rectangles anchored in their parent's rectangle, canvases that size their
// root to the screen through a scaler, and alpha groups. Coordinates follow the screen with the
// origin at the bottom left and y up; the renderer turns them over.

#include <array>

#include "engine/scene.h"
#include "engine/vector.h"

namespace Engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const Rect&) const = default;
};

// A 2D affine map: rotation and scale, then a translation.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 operator()(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine2 operator*(const Affine2& o) const;
    Affine2 Inverse() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};
    Vector2 anchoredPosition;
    Vector3 localScale{1, 1, 1};
    Vector3 localEulerAngles;

    // The nearest RectTransform above, or none at a root.
    RectTransform* parentRect() const;
    // This rectangle in its own space, relative to its pivot.
    Rect rect() const;
    // Where the pivot sits in the parent's space.
    Vector2 localPosition() const;
    // From this rectangle's space to the screen.
    Affine2 localToWorld() const;
    // The pivot on the screen; setting it moves anchoredPosition.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    // Bottom left, top left, top right, bottom right, on the screen.
    std::array<Vector2, 4> WorldCorners() const;
    bool ContainsScreenPoint(Vector2 point) const;

    void Fields(FieldVisitor& v) override;

private:
    bool IsRootCanvas() const;
};

// A drawing root. A canvas on an object with no RectTransform above sizes it to the screen.
class Canvas : public Component {
public:
    int sortingLayerID = 0;
    int sortingOrder = 0;
    // A nested canvas that draws by its own layer and order, not at its place in the parent's.
    bool overrideSorting = false;

    // No canvas above it.
    bool isRootCanvas() const {
        for (auto* o = gameObject()->parent(); o; o = o->parent())
            if (o->GetComponent<Canvas>()) return false;
        return true;
    }
    // The canvas whose drawing includes `object`: the nearest enabled root or overriding canvas.
    static const Canvas* DrawingCanvasOf(const GameObject& object) {
        for (auto* o = &object; o; o = o->parent())
            if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) {
                auto* rect = o->GetComponent<RectTransform>();
                if (c->overrideSorting || !rect || !rect->parentRect()) return c;
            }
        return nullptr;
    }
    void Fields(FieldVisitor& v) override {
        v("sortingLayerID", sortingLayerID);
        v("sortingOrder", sortingOrder);
        v("overrideSorting", overrideSorting);
    }
};

// How a root canvas scales with the screen: by the reference resolution, matching its width
// (0), its height (1), or between the two on a logarithmic scale.
class CanvasScaler : public Component {
public:
    Vector2 referenceResolution{1920, 1080};
    float matchWidthOrHeight = 0;

    float ScaleFactor(Vector2 screen) const;
    void Fields(FieldVisitor& v) override;
};

// Fades and blocks a whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of this object's groups and those above it.
    static float EffectiveAlpha(const GameObject& object);
    void Fields(FieldVisitor& v) override;
};

}  // namespace Engine
