#pragma once
// Easing curves: progress t in [0, 1] to eased progress, 0 at t = 0 and 1 at t = 1.
// The Back curves overshoot by 1.70158, the customary amount.

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InBack, OutBack };

// t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace Engine
