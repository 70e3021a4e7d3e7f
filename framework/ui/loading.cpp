/*
 * Tracks named loads in a list and keeps the overlay active while one remains. Show records the
 * name and activates the object, and OnEnable restarts the dots and the close button's delay. Hide
 * removes names, then either deactivates the object or puts the oldest remaining name back in the
 * label.
 */
#include "framework/ui/loading.h"

#include <algorithm>

#include "framework/ui/button.h"
#include "framework/ui/slider.h"

namespace Vorn::UI {

namespace {
constexpr double kDotInterval = 1;
constexpr double kCloseButtonDelay = 5;
constexpr float kMinProgress = 0.1f;

std::string NextDots(const std::string& dots) {
    if (dots.empty()) return ".";
    if (dots == ".") return "..";
    if (dots == "..") return "...";
    return "";
}
}  // namespace

void Loading::Show(const std::optional<std::string>& text, float progress) {
    // A name is stored once, so a single Hide ends it however many times it was shown.
    if (text && !text->empty() && std::find(_list.begin(), _list.end(), *text) == _list.end()) _list.push_back(*text);
    _mainText->text = text ? *text : "Loading";
    if (_dotsText) _dotsText->text.clear();
    if (_progressSlider) {
        _progressSlider->gameObject()->SetActive(progress >= 0);
        // A low progress is raised to stay visible: 0.02 shows as 0.1, while 0.5 is unchanged.
        if (progress >= 0) _progressSlider->SetValue(std::max(progress, kMinProgress));
    }
    gameObject()->SetActive(true);
}

void Loading::Hide(const std::optional<std::string>& text) {
    if (text && !text->empty()) std::erase(_list, *text);
    else _list.clear();
    if (_list.empty()) gameObject()->SetActive(false);
    else _mainText->text = _list.front();
}

void Loading::Hide() { Hide(std::nullopt); }

bool Loading::IsShown() const { return gameObject()->activeSelf(); }

void Loading::OnEnable() {
    // Without this, enabling the overlay again could leave two dot loops stepping the same label.
    StopAllRoutines();
    if (_dotsText) StartRoutine(StepDots());
    if (_closeButton) {
        _closeButton->gameObject()->SetActive(false);
        StartRoutine(ShowCloseButtonLater());
    }
}

Engine::Routine Loading::StepDots() {
    for (;;) {
        co_await Engine::WaitForSeconds{kDotInterval};
        _dotsText->text = NextDots(_dotsText->text);
    }
}

Engine::Routine Loading::ShowCloseButtonLater() {
    co_await Engine::WaitForSeconds{kCloseButtonDelay};
    _closeButton->gameObject()->SetActive(true);
}

void Loading::Fields(Engine::FieldVisitor& v) {
    v("_mainText", _mainText);
    v("_dotsText", _dotsText);
    v("_progressSlider", _progressSlider);
    v("_closeButton", _closeButton);
}

}  // namespace Vorn::UI
