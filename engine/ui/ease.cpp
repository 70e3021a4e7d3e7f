/*
 * Maps clamped progress through a polynomial picked by the curve's name.
 */
#include "engine/ui/ease.h"

#include <algorithm>

namespace Engine {
namespace {
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    constexpr float s = kBackOvershoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            // u runs from -1 to 0; at -1 the bracket is -1, so the curve starts at 0.
            float u = t - 1;
            return 1 + u * u * ((s + 1) * u + s);
        }
    }
    return t;
}

}  // namespace Engine
