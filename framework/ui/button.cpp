/*
 * Pointer enter and exit pass the button's colour block to the look parts: images and text change
 * at once, scale and tip move by tweens. Click and submit share the CanBeUsed check before raising
 * onClick, and a submit also shows the pressed state for a while. Enabling replays a pointer exit
 * to start from the normal look, and destroying stops the tweens.
 */
#include "framework/ui/button.h"

#include "engine/time.h"
#include "engine/ui/layout.h"
#include "framework/ui/style.h"

namespace Vorn::UI {

namespace {
constexpr float kTipFadeTime = 0.3f;
}

void Button::Scale::SetTo(Engine::Vector3 target) {
    if (!mainTransform) return;
    // The running tween goes first, or two would write localScale in the same frames. The new one
    // starts from the current scale, so a quick exit turns back from midway.
    tween.Kill();
    auto* t = mainTransform;
    tween = Engine::Tween::To(
        t, [t] { return t->localScale; }, [t](Engine::Vector3 s) { t->localScale = s; }, target, animationTime);
}

void Button::Scale::Fields(Engine::FieldVisitor& v) {
    v("mainTransform", mainTransform);
    v("animationTime", animationTime);
    v("highlighted", highlighted);
    v("normal", normal);
}

void Button::ButtonImage::Show(bool highlighted, const Engine::ColorBlock& colors) {
    if (!mainImage) return;
    const auto& sprite = highlighted ? highlightedSprite : normalSprite;
    // An empty sprite name keeps the image as it is, so a button can change colour alone.
    if (!sprite.empty()) mainImage->sprite = sprite;
    TintIf(changeColor, mainImage, highlighted, colors.highlightedColor, colors.normalColor);
}

void Button::ButtonImage::Fields(Engine::FieldVisitor& v) {
    v("mainImage", mainImage);
    v("normalSprite", normalSprite);
    v("highlightedSprite", highlightedSprite);
    v("changeColor", changeColor);
}

void Button::ButtonText::Show(bool highlighted, const Engine::ColorBlock& colors) {
    TintIf(changeColor, mainText, highlighted, colors.highlightedColor, colors.normalColor);
}

void Button::ButtonText::Fields(Engine::FieldVisitor& v) {
    v("mainText", mainText);
    v("changeColor", changeColor);
}

void Button::TipText::Show() {
    if (!mainText) return;
    // Active before the fade, because Hide leaves the object inactive at its end.
    mainText->gameObject()->SetActive(true);
    fade.Kill();
    auto* g = mainText;
    fade = Engine::Tween::To(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 1.0f, kTipFadeTime);
}

void Button::TipText::Hide() {
    if (!mainText) return;
    fade.Kill();
    auto* g = mainText;
    fade = Engine::Tween::To(
        g, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, 0.0f, kTipFadeTime);
    // Switched off only when the fade is done; doing it at once would cut the fade short.
    fade.OnComplete([g] { g->gameObject()->SetActive(false); });
}

Button& Button::SetCallback(std::function<void()> callback) {
    // Also drops listeners that were added to onClick directly.
    onClick.Clear();
    onClick += std::move(callback);
    return *this;
}

Button& Button::SetText(const std::string& text) {
    if (buttonText.mainText) buttonText.mainText->text = text;
    return *this;
}

Button& Button::SetTextAndActivate(const std::string& text) {
    gameObject()->SetActive(true);
    return SetText(text);
}

Button& Button::SetIcon(const std::string& sprite) {
    if (iconImage.mainImage) iconImage.mainImage->sprite = sprite;
    return *this;
}

void Button::SetInteractable(bool value) {
    Selectable::SetInteractable(value);
    transparency.SetInteractable(value);
}

void Button::SetStyle(const Style& style) {
    if (transition == Engine::Transition::ColorTint) {
        colors = style.ColorBlock();
        if (targetGraphic) targetGraphic->color = style.normalColor;
    }
    // Set here because Show colours the parts only on the next pointer enter or exit.
    for (auto* part : {&buttonImage, &iconImage})
        if (part->mainImage && part->changeColor) part->mainImage->color = style.normalColor;
    if (buttonText.mainText && buttonText.changeColor) buttonText.mainText->color = style.Text.normalColor;
}

void Button::OnPointerEnter(const Engine::PointerEventData& data) {
    Selectable::OnPointerEnter(data);
    if (!interactable()) return;
    scale.SetTo(scale.highlighted);
    buttonImage.Show(true, colors);
    iconImage.Show(true, colors);
    buttonText.Show(true, colors);
    tipText.Show();
}

void Button::OnPointerExit(const Engine::PointerEventData& data) {
    Selectable::OnPointerExit(data);
    if (!interactable()) return;
    scale.SetTo(scale.normal);
    buttonImage.Show(false, colors);
    iconImage.Show(false, colors);
    buttonText.Show(false, colors);
    tipText.Hide();
}

void Button::OnPointerClick(const Engine::PointerEventData&) {
    if (CanBeUsed()) onClick();
}

void Button::OnSubmit() {
    if (!CanBeUsed()) return;
    onClick();
    // A submit has no pointer press, so the pressed look is set by hand and taken back by the
    // routine.
    DoStateTransition(Engine::SelectionState::Pressed);
    StartRoutine(ShowPressedFor(colors.fadeDuration));
}

Engine::Routine Button::ShowPressedFor(float seconds) {
    // Unscaled time keeps this running while game time is stopped. At 0.02 s a frame, 0.1 s takes
    // about five frames; a duration of 0 restores the state at once.
    for (double elapsed = 0; elapsed < seconds; elapsed += Engine::Time::unscaledDeltaTime()) co_await Engine::NextFrame{};
    DoStateTransition(currentSelectionState());
}

void Button::Fields(Engine::FieldVisitor& v) {
    Selectable::Fields(v);
    v("buttonImage", buttonImage);
    v("iconImage", iconImage);
    v("buttonText", buttonText);
    v("tipText", tipText);
    v("scale", scale);
    v("transparency", transparency);
}

void Button::OnEnable() {
    if (tipText.mainText) tipText.mainText->gameObject()->SetActive(false);
    // Returns scale, images and text to normal if the button can be used. The tip is switched off
    // directly above, so its fade-out isn't seen.
    OnPointerExit(Engine::PointerEventData{});
    Selectable::OnEnable();
}

void Button::OnDestroy() {
    // Both tweens write through raw pointers to the parts, so they must not outlive the button.
    tipText.fade.Kill();
    scale.tween.Kill();
}

}  // namespace Vorn::UI
