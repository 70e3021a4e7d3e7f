#pragma once
// The utilities that act on UI objects: text labels and rectangles.

#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "framework/ui/shaker.h"

namespace Vorn::Utils {

// The component's transform as a rectangle, or none when it has no RectTransform.
inline Engine::RectTransform* RectTransform(const Engine::Component* component) {
    return component ? component->GetComponent<Engine::RectTransform>() : nullptr;
}

// Starts a shake of the component's object unless one is already running there.
inline void Shake(const Engine::Component* component, float strength = 50) {
    auto* object = component->gameObject();
    if (object->GetComponent<UI::Shaker>()) return;
    object->AddComponent<UI::Shaker>()->Strength = strength;
}

// The label shows the text form of `value`.
template <class T>
void SetText(Engine::Text* label, const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        label->text = std::string(value);
    } else if constexpr (std::is_pointer_v<T>) {
        if (!value) throw std::invalid_argument("SetText: the value is null");
        std::ostringstream text;
        text << *value;
        label->text = text.str();
    } else {
        std::ostringstream text;
        text << value;
        label->text = text.str();
    }
}

// Activates the label's object and shows `text`.
inline Engine::Text* SetTextAndActivate(Engine::Text* label, const std::string& text) {
    label->gameObject()->SetActive(true);
    label->text = text;
    return label;
}

}  // namespace Vorn::Utils
