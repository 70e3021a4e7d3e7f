/*
 * Recolours live controls by walking the root objects of the active and the persistent scene once
 * for each component type. ApplyToScene colours the text labels first and lets buttons and input
 * fields style themselves afterwards, so whatever they set on their own labels wins.
 */
#include "framework/ui/style.h"

#include "engine/world.h"
#include "framework/core/log.h"
#include "framework/ui/button.h"
#include "framework/ui/input_field.h"

namespace Vorn::UI {

namespace {

template <class F>
void ForEachActive(F&& visit) {
    auto& world = Engine::World::Current();
    for (auto* scene : {&world.activeScene(), &world.persistentScene()})
        for (std::size_t i = 0; i < scene->rootCount(); ++i) scene->root(i)->Walk(false, visit);
}

// The cast also accepts classes derived from T, and components that are disabled or on inactive
// objects are passed over.
template <class T, class F>
void ForEachActiveComponent(F&& visit) {
    ForEachActive([&](const Engine::GameObject& o) {
        for (std::size_t i = 0; i < o.componentCount(); ++i)
            if (auto* c = dynamic_cast<T*>(o.component(i)); c && c->isActiveAndEnabled()) visit(*c);
    });
}

}  // namespace

void Style::TextStyle::Fields(Engine::FieldVisitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("disabledColor", disabledColor);
    v("successColor", successColor);
    v("failedColor", failedColor);
}

Engine::ColorBlock Style::ColorBlock() const {
    // The values are matched by position, and pressed and selected come before disabled here,
    // unlike in the field list. Swapping two colours would still compile.
    return {normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, 1, 0.1f};
}

void Style::ApplyToScene() const {
    ForEachActiveComponent<Engine::Text>([&](Engine::Text& label) { label.color = Text.normalColor; });
    ForEachActiveComponent<Button>([&](Button& button) { button.SetStyle(*this); });
    ForEachActiveComponent<InputField>([&](InputField& field) { field.SetStyle(*this); });
    Log::Info("Style Updated");
}

void Style::Fields(Engine::FieldVisitor& v) {
    v("Text", Text);
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("disabledColor", disabledColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
}

}  // namespace Vorn::UI
