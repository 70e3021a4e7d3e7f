#pragma once
// The framework's two-state toggle, optionally one option of a radio group. Its look is split
// into optional parts that follow the pointer and the value.

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/tween.h"
#include "framework/ui/control_parts.h"

namespace Vorn::UI {

class ToggleGroup;

class Toggle : public Engine::Component,
               public Engine::IPointerEnterHandler,
               public Engine::IPointerExitHandler,
               public Engine::IPointerDownHandler,
               public Engine::IPointerUpHandler,
               public Engine::IPointerClickHandler {
public:
    using ToggleEvent = Engine::Event<bool>;

    struct Scale {
        Engine::RectTransform* mainTransform = nullptr;
        float animationTime = 0.2f;
        Engine::Vector3 highlighted{1.05f, 1.05f, 1};
        Engine::Vector3 normalOn{1, 1, 1};
        Engine::Vector3 normalOff{1, 1, 1};
        Engine::Vector3 pressed{0.9f, 0.9f, 1};
        Engine::Tweener tween;

        // At once when animationTime is not positive.
        void SetTo(Engine::Vector3 target);
        Engine::Vector3 Normal(bool value) const { return value ? normalOn : normalOff; }
        void Fields(Engine::FieldVisitor& v);
    };
    using Transparency = TransparencyPart;
    struct HighlightImage {
        Engine::Image* image = nullptr;
        std::string normalSprite;
        std::string highlightedSprite;
        bool changeColor = false;
        Engine::Color highlightedColor;
        Engine::Color normalColor;

        void Show(bool highlighted);
        void Fields(Engine::FieldVisitor& v);
    };
    // The mark that shows the value: a sprite, a colour, a place and a rotation per value.
    struct ToggleImage {
        Engine::Image* image = nullptr;
        std::string offSprite;
        std::string onSprite;
        bool changeColor = false;
        Engine::Color onColor;
        Engine::Color offColor;
        // Both or neither.
        Engine::RectTransform* onPosition = nullptr;
        Engine::RectTransform* offPosition = nullptr;
        Engine::Vector3 onRotation;
        Engine::Vector3 offRotation;

        void Show(bool value, bool animated);
        void Fields(Engine::FieldVisitor& v);
    };
    // A tinted label that shows the value in its colour and in the alpha of its group.
    struct ToggleText : TintedText {
        Engine::CanvasGroup* canvasGroup = nullptr;
        float interactableAlpha = 1;
        float nonInteractableAlpha = 0.5f;

        void ShowValue(bool value);
        void Fields(Engine::FieldVisitor& v);
    };

    bool interactable = true;
    bool value = false;
    ToggleGroup* group = nullptr;
    Engine::Image* iconImage = nullptr;
    HighlightImage highlightImage;
    ToggleImage toggleImage;
    ToggleText buttonText;
    Scale scale;
    Transparency transparency;
    ToggleEvent onValueChanged;

    void SetValue(bool newValue, bool invokeEvent = true);
    void Change() { SetValue(!value, true); }
    void SetInteractable(bool newValue);
    // Leaves `callback` as the only listener of onValueChanged.
    Toggle& SetCallback(std::function<void(bool)> callback);
    Toggle& SetText(const std::string& text);
    Toggle& SetIconSprite(const std::string& sprite);

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerDown(const Engine::PointerEventData& data) override;
    void OnPointerUp(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;
};

}  // namespace Vorn::UI
