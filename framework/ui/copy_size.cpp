/*
 * Each frame Update works out the wanted size from the targets and the mode, and ApplyWidth or
 * ApplyHeight writes it to this object's own rectangle only when it has changed. Awake has to find
 * that rectangle first.
 */
#include "framework/ui/copy_size.h"

#include <algorithm>

#include "engine/fields.h"

namespace Vorn::UI {

namespace {

// Sets one dimension of the rectangle's size as laid out, keeping its anchors.
void SetSize(Engine::RectTransform& rect, bool horizontal, float size) {
    // sizeDelta is the size beyond the span between the anchors. With anchors 0 and 1 in a parent
    // 200 wide, a size of 150 gives 150 - 200 = -50; without a parent it is the size itself.
    auto* parent = rect.parentRect();
    auto parentSize = parent ? parent->rect() : Engine::Rect{};
    if (horizontal)
        rect.sizeDelta.x = size - parentSize.width * (rect.anchorMax.x - rect.anchorMin.x);
    else
        rect.sizeDelta.y = size - parentSize.height * (rect.anchorMax.y - rect.anchorMin.y);
}

}  // namespace

void CopySize::Fields(Engine::FieldVisitor& v) {
    v("mode", mode);
    v("min", min);
    v("max", max);
    v("add", add);
    v("targets", targets);
}

void CopySize::Awake() { _rect = GetComponent<Engine::RectTransform>(); }

void CopySize::Update() {
    if (_stopped) return;
    if (!_rect || targets.empty() || !targets.front()) {
        // Final: nothing clears the flag, so the first target must be set before the first Update.
        _stopped = true;
        return;
    }
    auto first = targets.front()->rect();
    switch (mode) {
        case Mode::Width:
            widthTarget = first.width + add;
            ApplyWidth();
            break;
        case Mode::WidthSum:
            widthTarget = add + SumOfWidths();
            ApplyWidth();
            break;
        case Mode::Height:
            heightTarget = first.height + add;
            ApplyHeight();
            break;
        case Mode::HeightSum:
            heightTarget = add + SumOfHeights();
            ApplyHeight();
            break;
        case Mode::WidthHeight:
            widthTarget = first.width + add;
            heightTarget = first.height + add;
            ApplyWidth();
            ApplyHeight();
            break;
    }
}

float CopySize::SumOfWidths() const {
    float sum = 0;
    // The offset counts too: a width of 100 at x -10 adds 110, at x 10 it adds 90. Null targets
    // add nothing.
    for (auto* target : targets)
        if (target) sum += target->rect().width - target->anchoredPosition.x;
    return sum;
}

float CopySize::SumOfHeights() const {
    float sum = 0;
    for (auto* target : targets)
        if (target) sum += target->rect().height - target->anchoredPosition.y;
    return sum;
}

void CopySize::ApplyWidth() {
    // Compares the target before clamping, so a new min or max takes effect when the target next
    // changes. std::clamp needs min no greater than max.
    if (widthTarget == widthPrevious) return;
    widthPrevious = widthTarget;
    SetSize(*_rect, true, std::clamp(widthTarget, min, max));
}

void CopySize::ApplyHeight() {
    if (heightTarget == heightPrevious) return;
    heightPrevious = heightTarget;
    SetSize(*_rect, false, std::clamp(heightTarget, min, max));
}

}  // namespace Vorn::UI
