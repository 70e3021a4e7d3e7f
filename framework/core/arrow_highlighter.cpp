/*
 * Adds up frame time and, once SwitchInterval is reached, moves the index one image on, wrapping
 * at the end, and rewrites the whole row's alphas.
 */
#include "framework/core/arrow_highlighter.h"

#include <string>

#include "engine/time.h"
#include "framework/core/log.h"

namespace Corvane {

void ArrowHighlighter::Start() {
    ApplyLevels();
}

void ArrowHighlighter::Update() {
    _timer += static_cast<float>(Engine::Time::deltaTime());
    if (_timer < SwitchInterval) return;
    // A long frame advances one step only.
    _timer = 0;
    int n = static_cast<int>(ArrowImages.size());
    _currentIndex = n > 0 ? (_currentIndex + 1) % n : 0;
    ApplyLevels();
}

void ArrowHighlighter::ApplyLevels() {
    int n = static_cast<int>(ArrowImages.size());
    if (Alphas.size() < ArrowImages.size()) {
        Vorn::Log::Error("ArrowHighlighter - " + std::to_string(Alphas.size()) + " levels for " + std::to_string(n) + " images");
        return;
    }
    // Adding n keeps the dividend from going negative: with three images and index 1, image 0
    // takes level 2 and image 1 level 0.
    for (int i = 0; i < n; ++i)
        if (auto* image = ArrowImages[static_cast<std::size_t>(i)]) image->color.a = Alphas[static_cast<std::size_t>((i + n - _currentIndex) % n)];
}

}  // namespace Corvane
