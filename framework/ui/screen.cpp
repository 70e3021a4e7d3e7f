#include "framework/ui/screen.h"

#include "framework/core/configurator.h"
#include "framework/core/utils.h"
#include "framework/ui/button.h"
#include "framework/ui/ui_root.h"
#include "engine/ui/input.h"
#include "engine/ui/tween.h"

namespace Vorn::UI {

namespace {

using A = Screen::Animation;
using Engine::Ease;
using Engine::Vector2;
using Engine::Vector3;

// Hosted on the configurator so that it outlives the screen's deactivation.
Engine::Routine WaitFor(Engine::Tweener tween) {
    // A named awaiter: GCC 12 mishandles the lifetime of a temporary one holding a lambda.
    Engine::WaitUntil ended{[tween] { return !tween.IsActive(); }};
    co_await ended;
}

void MoveTo(Engine::RectTransform* rt, Vector2 end, Ease ease, float time) {
    auto tween = Engine::Tween::To(
        rt, [rt] { return rt->anchoredPosition; }, [rt](Vector2 p) { rt->anchoredPosition = p; }, end, time);
    tween.SetEase(ease);
    Vorn::Start(WaitFor(tween));
}

void ScaleTo(Engine::RectTransform* rt, Vector3 end, Ease ease, float time) {
    auto tween = Engine::Tween::To(
        rt, [rt] { return rt->localScale; }, [rt](Vector3 s) { rt->localScale = s; }, end, time);
    tween.SetEase(ease);
    Vorn::Start(WaitFor(tween));
}

void FadeTo(Engine::CanvasGroup* group, float end, Ease ease, float time) {
    auto tween = Engine::Tween::To(
        group, [group] { return group->alpha; }, [group](float a) { group->alpha = a; }, end, time);
    tween.SetEase(ease);
    Vorn::Start(WaitFor(tween));
}

}  // namespace

void Screen::Settings::Fields(Engine::FieldVisitor& v) {
    v("modal", modal);
    v("header", header);
    v("blinds", blinds);
    v("TitleText", TitleText);
    v("CloseButton", CloseButton);
    v("MainButton", MainButton);
    v("anim", anim);
    v("animationTime", animationTime);
    v("canvasGroup", canvasGroup);
    v("firstSelected", firstSelected);
    v("fixedPrevious", fixedPrevious);
}

void Screen::Fields(Engine::FieldVisitor& v) { v("settings", settings); }

void Screen::AnimationsSetup(float height, float aspectRatio) {
    positionUp = {0, height};
    positionBottom = {0, -height};
    positionRight = {height * aspectRatio, 0};
    positionLeft = {-height * aspectRatio, 0};
}

void Screen::Show(const OpenParams* openParams, Screen* previousScreen) {
    UI::Instance->ScreenShow(this, openParams, previousScreen);
}

void Screen::Show() { Show(nullptr, nullptr); }

void Screen::Show(const std::string& openParamName, std::any openParamValue, Screen* previousScreen) {
    OpenParams params{{openParamName, std::move(openParamValue)}};
    Show(&params, previousScreen);
}

void Screen::Show(std::function<void()> callback) { Show("callback", std::move(callback)); }

void Screen::Hide(const OpenParams* openParams) { UI::Instance->ScreenHide(openParams, nullptr); }

void Screen::Hide() { Hide(nullptr); }

void Screen::Hide(const std::string& openParamName, std::any openParamValue) {
    OpenParams params{{openParamName, std::move(openParamValue)}};
    Hide(&params);
}

bool Screen::IsCurrent() const { return UI::Instance->current == this; }

void Screen::Setup() {
    rt = GetComponent<Engine::RectTransform>();
    if (settings.CloseButton) settings.CloseButton->SetCallback([this] { OnEscapeKey(); });
}

void Screen::Open(const OpenParams* openParams) {
    if (openParams) Params = *openParams;
    else Params.reset();
    Open();
}

void Screen::OnEscapeKey() {
    if (previous) Hide(nullptr);
}

void Screen::OnKeyEnter() {
    auto* button = settings.MainButton;
    if (button && button->gameObject()->activeInHierarchy() && button->IsInteractable()) button->onClick();
}

void Screen::AnimOpen(const OpenParams* openParams, Screen* closed) {
    if (gameObject()->activeSelf()) {
        Open(openParams);
        return;
    }
    if (settings.blinds && UI::Instance->Blinds) UI::Instance->Blinds->Show();
    gameObject()->SetActive(true);
    if (settings.firstSelected && Utils::IsPlatform(Platform::tvOS))
        Engine::EventSystem::SetSelected(settings.firstSelected->gameObject());
    if (settings.fixedPrevious) previous = settings.fixedPrevious;
    Open(openParams);
    if (onOpen) onOpen();
    if (closed && closed->settings.anim != A::None) AnimationShowBack(closed->settings.anim);
    else if (settings.anim != A::None) AnimationShow(settings.anim);
    AfterOpen();
}

void Screen::AnimClose(Screen* next) {
    if (next && !next->settings.modal && settings.modal) {
        Background();
        return;
    }
    PreClose();
    if (next && next->settings.anim != A::None) AnimationHide(next->settings.anim);
    else if (settings.anim != A::None) AnimationHideBack(settings.anim);
    Close();
    if (settings.blinds && UI::Instance->Blinds) UI::Instance->Blinds->Hide();
    gameObject()->SetActive(false);
    if (rt) {
        rt->anchoredPosition = {0, 0};
        rt->localScale = {1, 1, 1};
    }
}

void Screen::AnimationShow(Animation anim) {
    float time = settings.animationTime;
    switch (anim) {
        case A::MoveUpDown:
            rt->anchoredPosition = positionUp;
            return MoveTo(rt, {}, Ease::OutQuad, time);
        case A::MoveDownUp:
            rt->anchoredPosition = positionBottom;
            return MoveTo(rt, {}, Ease::OutQuad, time);
        case A::MoveLeftRight:
            rt->anchoredPosition = positionRight;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            rt->anchoredPosition = positionLeft;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::ScaleInOut:
            rt->localScale = scaleMax;
            return ScaleTo(rt, {1, 1, 1}, Ease::OutQuad, time);
        case A::Fade:
            settings.canvasGroup->alpha = 0;
            return FadeTo(settings.canvasGroup, 1, Ease::OutQuad, time);
        case A::None:
            return;
    }
}

void Screen::AnimationShowBack(Animation currentAnim) {
    float time = settings.animationTime;
    switch (currentAnim) {
        case A::MoveLeftRight:
            rt->anchoredPosition = positionLeft;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            rt->anchoredPosition = positionRight;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::ScaleInOut:
            rt->localScale = scaleMin;
            return ScaleTo(rt, {1, 1, 1}, Ease::OutQuad, time);
        default:
            break;
    }
    switch (settings.anim) {
        case A::MoveUpDown:
            rt->anchoredPosition = positionBottom;
            return MoveTo(rt, {}, Ease::OutQuad, time);
        case A::MoveDownUp:
            rt->anchoredPosition = positionUp;
            return MoveTo(rt, {}, Ease::OutQuad, time);
        case A::MoveLeftRight:
            rt->anchoredPosition = positionLeft;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            rt->anchoredPosition = positionRight;
            return MoveTo(rt, {}, Ease::InOutQuad, time);
        case A::ScaleInOut:
            rt->localScale = scaleMin;
            return ScaleTo(rt, {1, 1, 1}, Ease::OutQuad, time);
        case A::Fade:
            settings.canvasGroup->alpha = 0;
            return FadeTo(settings.canvasGroup, 1, Ease::OutQuad, time);
        case A::None:
            return;
    }
}

void Screen::AnimationHide(Animation nextAnim) {
    float time = settings.animationTime;
    switch (nextAnim) {
        case A::MoveLeftRight:
            return MoveTo(rt, positionLeft, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            return MoveTo(rt, positionRight, Ease::InOutQuad, time);
        case A::ScaleInOut:
            return ScaleTo(rt, scaleMin, Ease::InQuad, time);
        default:
            break;
    }
    switch (settings.anim) {
        case A::MoveUpDown:
            return MoveTo(rt, positionBottom, Ease::InQuad, time);
        case A::MoveDownUp:
            return MoveTo(rt, positionUp, Ease::InQuad, time);
        case A::MoveLeftRight:
            return MoveTo(rt, positionLeft, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            return MoveTo(rt, positionRight, Ease::InOutQuad, time);
        case A::ScaleInOut:
            return ScaleTo(rt, scaleMin, Ease::InQuad, time);
        case A::Fade:
            return FadeTo(settings.canvasGroup, 0, Ease::OutQuad, time);
        case A::None:
            return;
    }
}

void Screen::AnimationHideBack(Animation anim) {
    float time = settings.animationTime;
    switch (anim) {
        case A::MoveUpDown:
            return MoveTo(rt, positionUp, Ease::InQuad, time);
        case A::MoveDownUp:
            return MoveTo(rt, positionBottom, Ease::InQuad, time);
        case A::MoveLeftRight:
            return MoveTo(rt, positionRight, Ease::InOutQuad, time);
        case A::MoveRightLeft:
            return MoveTo(rt, positionLeft, Ease::InOutQuad, time);
        case A::ScaleInOut:
            return ScaleTo(rt, scaleMax, Ease::InQuad, time);
        case A::Fade:
            return FadeTo(settings.canvasGroup, 0, Ease::OutQuad, time);
        case A::None:
            return;
    }
}

}  // namespace Vorn::UI
