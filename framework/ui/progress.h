#pragma once
// A horizontal bar whose fill image follows a fraction, with an optional handle, value label and
// a title that shows a localized hint while the pointer is over the bar.

#include <functional>
#include <string>

#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input.h"
#include "engine/ui/tween.h"

namespace Vorn::UI {

class Progress : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    Engine::Text* TitleText = nullptr;
    // Optional.
    Engine::Text* ValueText = nullptr;
    // The fill's width at a value of 1.
    float Width = 100;
    // The fill is required, the handle optional; `_hoverTitle` is a localization key.
    Engine::Image* _valueImage = nullptr;
    Engine::Image* _handleImage = nullptr;
    std::string _hoverTitle;

    // The fraction last set, normally 0 to 1.
    float Value() const { return _value; }
    // The fill becomes Width × value wide; its height stays.
    void SetValue(float value);
    // An inactive bar takes the value and calls back at once; otherwise the previous animation
    // stops and the value moves there over `duration`, after `delay`; `callback` runs at the end.
    void SetValueWithAnimation(float value, float duration, float delay = 0, std::function<void()> callback = nullptr);
    // Stores the value without touching the fill, only while no animation was ever started.
    void SetValueIfNoActive(float value);
    void SetColor(Engine::Color color);
    void HandleSetVisible(bool visible);

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnDestroy() override;

private:
    std::string _mainTitle;
    float _value = 0;
    Engine::Tweener _tween;
    bool _tweenStarted = false;
};

}  // namespace Vorn::UI
