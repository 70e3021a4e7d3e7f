#pragma once
// The loading overlay: covers the UI while anything loads, naming the oldest load in progress,
// with pulsing dots, an optional progress bar and a close button that appears after a delay.

#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"

namespace Vorn::UI {

class Button;
class Slider;

class Loading : public Engine::Component {
public:
    // Authored parts: the main text is required, the others are skipped when unset. What the
    // close button does is authored too.
    Engine::Text* _mainText = nullptr;
    Engine::Text* _dotsText = nullptr;
    Slider* _progressSlider = nullptr;
    Button* _closeButton = nullptr;

    // A null text shows "Loading"; an empty one shows nothing and names no load. A negative
    // progress hides the bar.
    void Show(const std::optional<std::string>& text = std::string(), float progress = -1);
    // Ends the load named `text`, or every load when it is null or empty.
    void Hide(const std::optional<std::string>& text);
    void Hide();
    bool IsShown() const;

    void Fields(Engine::FieldVisitor& v) override;

protected:
    void OnEnable() override;

private:
    Engine::Routine StepDots();
    Engine::Routine ShowCloseButtonLater();

    // The loads in progress, oldest first.
    std::vector<std::string> _list;
};

}  // namespace Vorn::UI
