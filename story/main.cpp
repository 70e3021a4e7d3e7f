#include "story/main.h"

#include "story/core.h"

namespace Vorn::Kelvo {

void Main::Awake() {
    Core::DebugSettings = _debugSettings;
    Core::Init();
}

}  // namespace Vorn::Kelvo
