#pragma once
// A screen that stays open only while a condition holds: each frame while it is active it
// checks the condition and, when it fails, hides the UI's current screen.

#include <functional>

#include "framework/ui/screen.h"

namespace Vorn::UI {

class ConditionScreen : public Screen {
public:
    virtual std::function<bool()> CanBeOpened() const = 0;

protected:
    void Update() override;
};

}  // namespace Vorn::UI
