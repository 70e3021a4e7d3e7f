#pragma once
// The framework's push button: the platform's selectable control plus optional look parts
// that follow the pointer, and an event raised on click or submit.

#include <functional>
#include <string>

#include "engine/event.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/tween.h"
#include "framework/ui/control_parts.h"

namespace Vorn::UI {

class Style;

class Button : public Engine::Selectable, public Engine::IPointerClickHandler, public Engine::ISubmitHandler {
public:
    using ButtonClickedEvent = Engine::Event<>;

    struct Scale {
        Engine::RectTransform* mainTransform = nullptr;
        float animationTime = 0.2f;
        Engine::Vector3 highlighted{1.05f, 1.05f, 1};
        Engine::Vector3 normal{1, 1, 1};
        Engine::Tweener tween;

        void SetTo(Engine::Vector3 target);
        void Fields(Engine::FieldVisitor& v);
    };
    using Transparency = TransparencyPart;
    // A sprite and colour that follow the pointer; used for the button's image and its icon.
    struct ButtonImage {
        Engine::Image* mainImage = nullptr;
        std::string normalSprite;
        std::string highlightedSprite;
        bool changeColor = false;

        void Show(bool highlighted, const Engine::ColorBlock& colors);
        void Fields(Engine::FieldVisitor& v);
    };
    using IconImage = ButtonImage;
    struct ButtonText {
        Engine::Text* mainText = nullptr;
        bool changeColor = false;

        void Show(bool highlighted, const Engine::ColorBlock& colors);
        void Fields(Engine::FieldVisitor& v);
    };
    // A tooltip that fades in while the pointer is over the button.
    struct TipText {
        Engine::CanvasGroup* mainText = nullptr;
        Engine::Tweener fade;

        void Show();
        void Hide();
        void Fields(Engine::FieldVisitor& v) { v("mainText", mainText); }
    };

    ButtonClickedEvent onClick;
    ButtonImage buttonImage;
    IconImage iconImage;
    ButtonText buttonText;
    TipText tipText;
    Scale scale;
    Transparency transparency;

    // Leaves `callback` as the only listener of onClick.
    Button& SetCallback(std::function<void()> callback);
    Button& SetText(const std::string& text);
    Button& SetTextAndActivate(const std::string& text);
    Button& SetIcon(const std::string& sprite);
    void SetInteractable(bool value);
    void SetStyle(const Style& style);

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;
    void OnPointerClick(const Engine::PointerEventData& data) override;
    void OnSubmit() override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool CanBeUsed() const { return isActiveAndEnabled() && IsInteractable(); }
    Engine::Routine ShowPressedFor(float seconds);
};

}  // namespace Vorn::UI
