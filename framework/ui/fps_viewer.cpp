#include "framework/ui/fps_viewer.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/fields.h"
#include "engine/time.h"

namespace Vorn::UI {

void FPSViewer::Fields(Engine::FieldVisitor& v) { v("FpsText", FpsText); }

void FPSViewer::Start() {
    _rates.assign(static_cast<std::size_t>(std::ceil(WindowSeconds / FixedTimeStep)), 0.0);
    _index = 0;
    _count = 0;
}

void FPSViewer::Update() {
    auto frameTime = Engine::Time::unscaledDeltaTime();
    // The first frame has no duration; its rate would be infinite.
    if (frameTime <= 0 || _rates.empty()) return;
    _rates[_index] = 1.0 / frameTime;
    _index = (_index + 1) % _rates.size();
    if (_count < _rates.size()) ++_count;
    auto average = std::accumulate(_rates.begin(), _rates.begin() + static_cast<std::ptrdiff_t>(_count), 0.0) /
                   static_cast<double>(_count);
    // nearbyint follows the default rounding mode: to nearest, halves to even.
    if (FpsText) FpsText->text = std::to_string(static_cast<long long>(std::nearbyint(average)));
}

}  // namespace Vorn::UI
