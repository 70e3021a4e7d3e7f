#pragma once
// A debug counter: the average frame rate over the last three seconds of fixed steps.

#include <cstddef>
#include <vector>

#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace Vorn::UI {

class FPSViewer : public Engine::Component {
public:
    // The engine's fixed time step, which sizes the averaging window.
    static constexpr double FixedTimeStep = 0.02;
    static constexpr double WindowSeconds = 3;

    Engine::Text* FpsText = nullptr;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<double> _rates;
    std::size_t _index = 0;
    std::size_t _count = 0;
};

}  // namespace Vorn::UI
