#pragma once
// The base of the pointer-driven controls: whether the control can be used, and its selection
// state shown on a target graphic. The tint is applied at once; the fade duration is kept for
// the controls that time their own visual changes.

#include <array>
#include <string_view>
#include <utility>

#include "engine/ui/graphic.h"
#include "engine/ui/input.h"

namespace Engine {

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
    float fadeDuration = 0.1f;

    void Fields(FieldVisitor& v) {
        v("normalColor", normalColor);
        v("highlightedColor", highlightedColor);
        v("pressedColor", pressedColor);
        v("selectedColor", selectedColor);
        v("disabledColor", disabledColor);
        v("colorMultiplier", colorMultiplier);
        v("fadeDuration", fadeDuration);
    }
};

enum class Transition { None, ColorTint };

template <>
struct EnumNames<Transition> {
    static constexpr std::array<std::pair<Transition, std::string_view>, 2> values{{
        {Transition::None, "None"},
        {Transition::ColorTint, "ColorTint"},
    }};
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;

    bool interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Interactable, and so is every alpha group on this object and above it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Shows `state` on the target graphic.
    void DoStateTransition(SelectionState state);
    void EvaluateAndTransition();

private:
    bool _interactable = true;
    bool _pointerInside = false;
    bool _pointerDown = false;
};

}  // namespace Engine
