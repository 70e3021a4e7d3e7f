#pragma once
// The framework's click-to-step slider: each click adds a step to the value, wrapping from
// full back to empty; a fill image and a percent label show the value.

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "framework/ui/control_parts.h"

namespace Vorn::UI {

class Slider : public Engine::Component,
               public Engine::IPointerEnterHandler,
               public Engine::IPointerExitHandler,
               public Engine::IPointerClickHandler {
public:
    using SliderEvent = Engine::Event<float>;

    struct SliderImage {
        Engine::Image* backImage = nullptr;
        // Covers the left part of the back image, as far as the value.
        Engine::Image* fullImage = nullptr;
        bool changeColor = false;
        Engine::Color normalColor;
        Engine::Color highlightedColor;

        void Show(bool highlighted);
        void Fields(Engine::FieldVisitor& v);
    };
    using SliderText = TintedText;
    using Transparency = TransparencyPart;

    bool interactable = true;
    // From 0 to 1.
    float value = 0;
    float step = 0.2f;
    SliderImage sliderImage;
    SliderText sliderText;
    Transparency transparency;
    SliderEvent onValueChanged;

    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    void SetInteractable(bool newValue);

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Fields(Engine::FieldVisitor& v) override;
};

}  // namespace Vorn::UI
