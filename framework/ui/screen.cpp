/*
 * Runs the life of a screen: opening with parameters, closing or staying behind another screen,
 * and choosing the motion for each case. Show and Hide only forward to the UI root, which must
 * exist by then; AnimOpen and AnimClose do the work on the screen itself. Both pick a row of a
 * constant motion table, and that row tweens one property of the screen between rest and one of
 * two ends. Setup has to run before the first slide or zoom, because it finds the transform they
 * move, and AnimationsSetup has to set the slide distances.
 */
#include "framework/ui/screen.h"

#include <array>
#include <cstddef>
#include <variant>

#include "engine/ui/input.h"
#include "engine/ui/tween.h"
#include "framework/core/configurator.h"
#include "framework/core/utils.h"
#include "framework/ui/button.h"
#include "framework/ui/ui_root.h"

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

// The parts of a screen its animations move.
struct Parts {
    Engine::RectTransform* rt;
    Engine::CanvasGroup* group;
};

// The ends of a transition away from rest: a screen shows from In and hides back to it; it
// hides to Out when another screen covers it, and shows back from there.
enum class End { In, Out };

// One property of a screen, tweened between its rest and the two ends.
template <class Owner, class T>
struct Course {
    Owner* Parts::*owner;
    T Owner::*property;
    T rest;
    // Pointers, not values, because the table is constant while AnimationsSetup fills the slide
    // positions at run time; each animation reads the position current at its start.
    const T* in;
    const T* out;

    // Jumps to the end first and then tweens to rest. The owner is used unchecked, so a fade needs
    // a canvas group and a slide or zoom needs the transform.
    void ShowFrom(const Parts& parts, End end, Ease ease, float time) const {
        auto* o = parts.*owner;
        o->*property = At(end);
        TweenTo(o, rest, ease, time);
    }
    void HideTo(const Parts& parts, End end, Ease ease, float time) const { TweenTo(parts.*owner, At(end), ease, time); }

    const T& At(End end) const { return end == End::In ? *in : *out; }
    void TweenTo(Owner* o, T end, Ease ease, float time) const {
        // A local copy lets the lambdas capture the member pointer by value instead of this.
        auto p = property;
        auto tween = Engine::Tween::To(
            o, [o, p] { return o->*p; }, [o, p](T value) { o->*p = value; }, end, time);
        tween.SetEase(ease);
        Vorn::Start(WaitFor(tween));
    }
};

// The course of None.
struct Still {
    // Empty bodies with the same signatures let None go through the same visit as the real
    // courses, without a special case.
    void ShowFrom(const Parts&, End, Ease, float) const {}
    void HideTo(const Parts&, End, Ease, float) const {}
};

// A fade shows from clear and hides to clear, whichever the end.
constexpr float kClear = 0;

constexpr Course<Engine::RectTransform, Vector2> Slide(const Vector2& in, const Vector2& out) {
    return {&Parts::rt, &Engine::RectTransform::anchoredPosition, {}, &in, &out};
}
constexpr Course<Engine::RectTransform, Vector3> Zoom(const Vector3& in, const Vector3& out) {
    return {&Parts::rt, &Engine::RectTransform::localScale, {1, 1, 1}, &in, &out};
}
constexpr Course<Engine::CanvasGroup, float> Fade() { return {&Parts::group, &Engine::CanvasGroup::alpha, 1, &kClear, &kClear}; }

// What one kind of animation does. A kind that drives both screens of a transition also moves
// the screen it covers or uncovers, whatever that screen's own kind.
struct Motion {
    std::variant<Still, Course<Engine::RectTransform, Vector2>, Course<Engine::RectTransform, Vector3>,
                 Course<Engine::CanvasGroup, float>>
        course;
    Ease showEase = Ease::OutQuad;
    Ease hideEase = Ease::InQuad;
    bool drivesBoth = false;

    void Show(const Parts& parts, End end, float time) const {
        std::visit([&](const auto& c) { c.ShowFrom(parts, end, showEase, time); }, course);
    }
    void Hide(const Parts& parts, End end, float time) const {
        std::visit([&](const auto& c) { c.HideTo(parts, end, hideEase, time); }, course);
    }
};

// Indexed by Screen::Animation.
constexpr std::array<Motion, 7> kMotions{{
    {Still{}},                                                                                    // None
    {Slide(Screen::positionUp, Screen::positionBottom), Ease::OutQuad, Ease::InQuad, false},       // MoveUpDown
    {Slide(Screen::positionBottom, Screen::positionUp), Ease::OutQuad, Ease::InQuad, false},       // MoveDownUp
    {Slide(Screen::positionRight, Screen::positionLeft), Ease::InOutQuad, Ease::InOutQuad, true},  // MoveLeftRight
    {Slide(Screen::positionLeft, Screen::positionRight), Ease::InOutQuad, Ease::InOutQuad, true},  // MoveRightLeft
    {Zoom(Screen::scaleMax, Screen::scaleMin), Ease::OutQuad, Ease::InQuad, true},                 // ScaleInOut
    {Fade(), Ease::OutQuad, Ease::OutQuad, false},                                                 // Fade
}};
// This checks the count, not the order: each row's position has to match its enum value by hand.
static_assert(kMotions.size() == Engine::EnumNames<A>::values.size(), "one motion for each kind");

// A number in the data that names no kind animates nothing.
const Motion& MotionOf(A kind) {
    // A negative number becomes a huge index here, so -1 and 7 both fail the range test and fall
    // back to the row of None.
    auto index = static_cast<std::size_t>(kind);
    return index < kMotions.size() ? kMotions[index] : kMotions[0];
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

// With a height of 1000 and an aspect ratio of 1.5, the vertical ends lie 1000 away from rest and
// the horizontal ones 1500.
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

// The any holds exactly a std::function<void()>, and a reader must cast to that same type to get
// it back.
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
    // The close button goes through the virtual OnEscapeKey, so an override such as the popup's
    // governs both the button and the key.
    if (settings.CloseButton) settings.CloseButton->SetCallback([this] { OnEscapeKey(); });
}

void Screen::Open(const OpenParams* openParams) {
    // The map is copied, so the screen keeps its parameters after the caller's map is gone. Params
    // is settled before the Open without arguments, which reads it; opening without a map clears
    // the earlier ones.
    if (openParams) Params = *openParams;
    else Params.reset();
    Open();
}

void Screen::OnEscapeKey() {
    if (previous) Hide(nullptr);
}

void Screen::OnKeyEnter() {
    auto* button = settings.MainButton;
    // A button that is switched off, or sits under an inactive parent, ignores the key. A popup
    // showing only its secondary button therefore does nothing on Enter.
    if (button && button->gameObject()->activeInHierarchy() && button->IsInteractable()) button->onClick();
}

void Screen::AnimOpen(const OpenParams* openParams, Screen* closed) {
    // A screen that AnimClose left active in the background only takes the new parameters: no
    // blinds, onOpen, animation or AfterOpen.
    if (gameObject()->activeSelf()) {
        Open(openParams);
        return;
    }
    if (settings.blinds && UI::Instance->Blinds) UI::Instance->Blinds->Show();
    gameObject()->SetActive(true);
    // tvOS is navigated by moving a focus with the remote, so a starting element has to be
    // selected.
    if (settings.firstSelected && Utils::IsPlatform(Platform::tvOS))
        Engine::EventSystem::SetSelected(settings.firstSelected->gameObject());
    // Set before Open, since an override may read it: the popup shows its close button only when
    // previous is set.
    if (settings.fixedPrevious) previous = settings.fixedPrevious;
    Open(openParams);
    if (onOpen) onOpen();
    // A closed screen with an animation means this one is being uncovered, so it returns from the
    // Out end. Otherwise it enters from the In end with its own kind, if it has one.
    if (closed && closed->settings.anim != A::None) AnimationShowBack(closed->settings.anim);
    else if (settings.anim != A::None) AnimationShow(settings.anim);
    AfterOpen();
}

void Screen::AnimClose(Screen* next) {
    // A modal screen followed by one that is not modal stays active beneath it and is only told
    // through Background; neither PreClose nor Close runs.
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
    MotionOf(anim).Show({rt, settings.canvasGroup}, End::In, settings.animationTime);
}

void Screen::AnimationShowBack(Animation currentAnim) {
    // The closed screen's kind wins only if it drives both screens. After a MoveLeftRight screen
    // closes, this one slides in from positionLeft even if its own kind is Fade; after a Fade
    // closes, its own kind is used. The duration is this screen's own in either case.
    const auto& motion = MotionOf(currentAnim).drivesBoth ? MotionOf(currentAnim) : MotionOf(settings.anim);
    motion.Show({rt, settings.canvasGroup}, End::Out, settings.animationTime);
}

void Screen::AnimationHide(Animation nextAnim) {
    // The same choice as in AnimationShowBack, made with the kind of the screen that is coming:
    // ScaleInOut there overrides this screen's kind, while MoveUpDown leaves it in force.
    const auto& motion = MotionOf(nextAnim).drivesBoth ? MotionOf(nextAnim) : MotionOf(settings.anim);
    motion.Hide({rt, settings.canvasGroup}, End::Out, settings.animationTime);
}

void Screen::AnimationHideBack(Animation anim) {
    // In is the end AnimationShow starts from, so the screen heads back the way it came:
    // MoveUpDown enters from positionUp and leaves towards it.
    MotionOf(anim).Hide({rt, settings.canvasGroup}, End::In, settings.animationTime);
}

}  // namespace Vorn::UI
