#pragma once
// Switches chosen components off while the renderer on its object is not visible and on again
// when it becomes visible, so that off-screen work costs nothing. The renderer is the object's
// Graphic; it is visible while it is drawn (enabled, its object active) and its rectangle
// overlaps the screen. Visibility is checked once per frame after layout, in the late step.

#include <vector>

#include "engine/scene.h"

namespace Vorn {

class InvisibleDisabler : public Engine::Component {
public:
    // Empty at construction.
    std::vector<Engine::Component*> targets;

    bool isVisible() const { return _visible; }
    // Drops a target that is going away.
    void Forget(Engine::Component* target);

    void Fields(Engine::FieldVisitor& v) override { v("targets", targets); }

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool RendererVisible() const;
    void SetTargetsEnabled(bool enabled);

    // Targets start enabled, as if seen.
    bool _visible = true;
};

}  // namespace Vorn
