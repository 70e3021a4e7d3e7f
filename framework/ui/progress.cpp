/*
 * Keeps a fraction and draws it as the width of the fill image, either at once or through a tween
 * that feeds SetValue. The pointer handlers swap the title for a localized hint and put the saved
 * title back afterwards.
 */
#include "framework/ui/progress.h"

#include "engine/ui/layout.h"
#include "framework/core/localization/localization.h"

namespace Vorn::UI {

void Progress::SetValue(float value) {
    _value = value;
    // With a Width of 100, a value of 0.25 makes the fill 25 wide; nothing clamps the value.
    if (auto* fill = _valueImage->GetComponent<Engine::RectTransform>()) fill->sizeDelta.x = Width * value;
}

void Progress::SetValueWithAnimation(float value, float duration, float delay, std::function<void()> callback) {
    if (!gameObject()->activeSelf()) {
        SetValue(value);
        if (callback) callback();
        return;
    }
    // The old tween has to stop first, or two would write _value. The new one starts from the
    // value the bar has reached.
    _tween.Kill();
    _tweenStarted = true;
    _tween = Engine::Tween::To(
        this, [this] { return _value; }, [this](float v) { SetValue(v); }, value, duration);
    if (delay != 0) _tween.SetDelay(delay);
    if (callback) _tween.OnComplete(std::move(callback));
}

void Progress::SetValueIfNoActive(float value) {
    if (!_tweenStarted) _value = value;
}

void Progress::SetColor(Engine::Color color) { _valueImage->color = color; }

void Progress::HandleSetVisible(bool visible) {
    if (_handleImage) _handleImage->gameObject()->SetActive(visible);
}

void Progress::OnPointerEnter(const Engine::PointerEventData&) {
    if (_hoverTitle.empty()) return;
    _mainTitle = TitleText->text;
    TitleText->text = LocalizationExtensions::Localize(_hoverTitle);
}

void Progress::OnPointerExit(const Engine::PointerEventData&) {
    if (!_hoverTitle.empty()) TitleText->text = _mainTitle;
}

// The tween's lambdas hold a raw pointer to this bar, so they must not run after it is gone.
void Progress::OnDestroy() { Engine::Tween::Kill(this); }

void Progress::Fields(Engine::FieldVisitor& v) {
    v("TitleText", TitleText);
    v("ValueText", ValueText);
    v("Width", Width);
    v("_valueImage", _valueImage);
    v("_handleImage", _handleImage);
    v("_hoverTitle", _hoverTitle);
}

}  // namespace Vorn::UI
