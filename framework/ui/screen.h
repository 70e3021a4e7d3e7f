#pragma once
// A page or dialog of the UI: opened and closed by the UI root with animated transitions, it
// remembers the screen it was opened from so that hiding returns there.

#include <any>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/enum_names.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/vector.h"
#include "framework/ui/open_params.h"

namespace Vorn::UI {

class Button;

class Screen : public Engine::Component {
public:
    enum class Animation { None = 0, MoveUpDown = 1, MoveDownUp = 2, MoveLeftRight = 3, MoveRightLeft = 4, ScaleInOut = 5, Fade = 6 };

    struct Settings {
        bool modal = true;
        bool header = false;
        bool blinds = true;
        Engine::Text* TitleText = nullptr;
        Button* CloseButton = nullptr;
        Button* MainButton = nullptr;
        Animation anim = Animation::None;
        float animationTime = 0.4f;
        Engine::CanvasGroup* canvasGroup = nullptr;
        Engine::Selectable* firstSelected = nullptr;
        Screen* fixedPrevious = nullptr;

        void Fields(Engine::FieldVisitor& v);
    };

    static inline const Engine::Vector3 scaleMin{0.1f, 0.1f, 1};
    static inline const Engine::Vector3 scaleMax{1.5f, 1.5f, 1};
    static inline Engine::Vector2 positionUp;
    static inline Engine::Vector2 positionBottom;
    static inline Engine::Vector2 positionRight;
    static inline Engine::Vector2 positionLeft;

    Settings settings;
    Screen* previous = nullptr;
    std::function<void()> onOpen;

    static void AnimationsSetup(float height, float aspectRatio);

    void Show(const OpenParams* openParams, Screen* previous = nullptr);
    void Show();
    void Show(const std::string& openParamName, std::any openParamValue, Screen* previous = nullptr);
    void Show(std::function<void()> callback);
    // Each of these hides the UI's current screen, whichever screen it is called on.
    void Hide(const OpenParams* openParams);
    void Hide();
    void Hide(const std::string& openParamName, std::any openParamValue);
    bool IsCurrent() const;

    virtual void Setup();
    virtual void Open(const OpenParams* openParams);
    virtual void Open() {}
    virtual void AfterOpen() {}
    virtual void Background() {}
    virtual void PreClose() {}
    virtual void Close() {}
    virtual void OnEscapeKey();
    virtual void OnKeyEnter();

    // The two halves of a transition, driven by the UI root.
    void AnimOpen(const OpenParams* openParams, Screen* previous = nullptr);
    void AnimClose(Screen* next = nullptr);

    void Fields(Engine::FieldVisitor& v) override;

protected:
    // Null when the latest open had no parameters.
    std::optional<OpenParams> Params;
    Engine::RectTransform* rt = nullptr;

    // Without parameters: false and null. Otherwise true, with the first parameter when it
    // is a T and null when it is not.
    template <class T>
    bool TryGetOpenParam(const T*& obj) const {
        obj = nullptr;
        if (!Params) return false;
        if (!Params->empty()) obj = std::any_cast<T>(&Params->begin()->second);
        return true;
    }

private:
    void AnimationShow(Animation anim);
    void AnimationShowBack(Animation currentAnim);
    void AnimationHide(Animation nextAnim);
    void AnimationHideBack(Animation anim);
};

}  // namespace Vorn::UI

template <>
struct Engine::EnumNames<Vorn::UI::Screen::Animation> {
    using A = Vorn::UI::Screen::Animation;
    static constexpr std::array<std::pair<A, std::string_view>, 7> values{{{A::None, "None"},
                                                                          {A::MoveUpDown, "MoveUpDown"},
                                                                          {A::MoveDownUp, "MoveDownUp"},
                                                                          {A::MoveLeftRight, "MoveLeftRight"},
                                                                          {A::MoveRightLeft, "MoveRightLeft"},
                                                                          {A::ScaleInOut, "ScaleInOut"},
                                                                          {A::Fade, "Fade"}}};
};
