/*
 * Fetches the condition anew each frame, so overrides may swap it.
 */
#include "framework/ui/condition_screen.h"

namespace Vorn::UI {

void ConditionScreen::Update() {
    if (!CanBeOpened()()) Hide(nullptr);
}

}  // namespace Vorn::UI
