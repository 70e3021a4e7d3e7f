#pragma once
// Cycles a fixed set of transparency levels over a row of arrow images, so that the most
// opaque arrow moves one place along the row every SwitchInterval seconds.

#include <vector>

#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace Corvane {

class ArrowHighlighter : public Engine::Component {
public:
    // In order along the row.
    std::vector<Engine::Image*> ArrowImages;
    // Needs at least as many entries as there are images.
    std::vector<float> Alphas{1.0f, 0.66f, 0.33f};
    float SwitchInterval = 0.5f;

    int currentIndex() const { return _currentIndex; }

    void Fields(Engine::FieldVisitor& v) override {
        v("ArrowImages", ArrowImages);
        v("Alphas", Alphas);
        v("SwitchInterval", SwitchInterval);
    }

protected:
    void Start() override;
    void Update() override;

private:
    void ApplyLevels();

    int _currentIndex = 0;
    float _timer = 0;
};

}  // namespace Corvane
