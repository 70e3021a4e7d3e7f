/*
 * Turns clicks into a new value and draws that value as a fill width and a percent text. SetValue
 * goes through SetValueWithoutNotify, so listeners run after the visuals are up to date. Hovering
 * changes only the tints.
 */
#include "framework/ui/slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/layout.h"

namespace Vorn::UI {

namespace {

// Halves go to the even neighbour (the default rounding mode).
std::string Percent(float value) {
    // For example, 0.125 gives 12.5 and shows as 12%, while 0.375 gives 37.5 and shows as 38%.
    auto whole = static_cast<long long>(std::nearbyint(static_cast<double>(value) * 100));
    return std::to_string(whole) + "%";
}

}  // namespace

void Slider::SliderImage::Show(bool highlighted) {
    TintIf(changeColor, backImage, highlighted, highlightedColor, normalColor);
    TintIf(changeColor, fullImage, highlighted, highlightedColor, normalColor);
}

void Slider::SliderImage::Fields(Engine::FieldVisitor& v) {
    v("backImage", backImage);
    v("fullImage", fullImage);
    v("changeColor", changeColor);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
}

void Slider::SetValue(float newValue) {
    SetValueWithoutNotify(newValue);
    onValueChanged(newValue);
}

void Slider::SetValueWithoutNotify(float newValue) {
    value = newValue;
    if (auto* fill = sliderImage.fullImage) {
        // An empty slider hides the fill and leaves its anchor alone. Otherwise the value becomes
        // the right anchor, so 0.4 ends the fill at 40% of its parent's width; callers must keep
        // to 0..1, as nothing clamps here.
        fill->gameObject()->SetActive(newValue > 0);
        if (newValue > 0)
            if (auto* rect = fill->GetComponent<Engine::RectTransform>()) rect->anchorMax = {newValue, 1};
    }
    if (sliderText.mainText) sliderText.mainText->text = Percent(newValue);
}

void Slider::SetInteractable(bool newValue) {
    interactable = newValue;
    transparency.SetInteractable(newValue);
}

void Slider::OnPointerEnter(const Engine::PointerEventData&) {
    if (!interactable) return;
    sliderImage.Show(true);
    sliderText.Show(true);
}

void Slider::OnPointerExit(const Engine::PointerEventData&) {
    if (!interactable) return;
    sliderImage.Show(false);
    sliderText.Show(false);
}

void Slider::OnPointerClick(const Engine::PointerEventData&) {
    if (!interactable) return;
    // The cap makes the last step land exactly on 1, which the next click turns into 0: with a
    // step of 0.2, 0.9 goes to 1 and then to 0.
    SetValue(value >= 1 ? 0 : std::min(value + step, 1.0f));
}

void Slider::Fields(Engine::FieldVisitor& v) {
    v("interactable", interactable);
    v("value", value);
    v("step", step);
    v("sliderImage", sliderImage);
    v("sliderText", sliderText);
    v("transparency", transparency);
}

}  // namespace Vorn::UI
