#pragma once
// Shows an object only while the pointer is over this one.

#include "engine/scene.h"
#include "engine/ui/input.h"

namespace Vorn::UI {

class UIHoverReveal : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    Engine::GameObject* RelatedObject = nullptr;

    void OnPointerEnter(const Engine::PointerEventData& data) override;
    void OnPointerExit(const Engine::PointerEventData& data) override;

    void Fields(Engine::FieldVisitor& v) override { v("RelatedObject", RelatedObject); }

protected:
    void Awake() override;
};

}  // namespace Vorn::UI
