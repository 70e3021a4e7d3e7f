#pragma once
// The pieces the house ad builds its screens from: a canvas over everything in the persistent
// scene, rectangles placed in it, and a tap target.

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/input.h"
#include "engine/vector.h"

namespace Engine {

// Calls `onTap` when clicked or tapped.
class Tap : public Component, public IPointerClickHandler {
public:
    std::function<void()> onTap;
    void OnPointerClick(const PointerEventData&) override {
        if (onTap) onTap();
    }
};

// A root canvas named `name` in the persistent scene, drawn and hit above the game's canvases.
GameObject* TopCanvas(const std::string& name, int sortingOrder);
// A child that fills its parent, less `inset` on every side.
GameObject* FillChild(GameObject* parent, const std::string& name, float inset = 0);
// A child of `size` anchored (and pivoted) at `anchor` of its parent, moved by `position`.
GameObject* AnchoredChild(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position = {});

}  // namespace Engine
