/*
 * Copies the scene's authored references into the registry in Awake, then loads the game; the menu
 * waits for Start.
 */
#include "story/main.h"

#include "framework/core/music.h"
#include "framework/ui/log_viewer.h"
#include "story/core.h"
#include "story/menu_screen.h"
#include "story/ui.h"

namespace Vorn::Kelvo {

void Main::Awake() {
    if (_logViewer) _logViewer->Init();
    Core::UI = _ui;
    Vorn::UI::UI::Instance = _ui;
    Core::Music = _music;
    Core::DebugSettings = _debugSettings;
    // Runs last, because the configurator's callback uses the Core::UI set above.
    Core::Init();
}

void Main::Start() {
    if (Core::UI && Core::UI->Screens.Menu) Core::UI->Screens.Menu->Show();
}

void Main::Fields(Engine::FieldVisitor& v) {
    v("_logViewer", _logViewer);
    v("_ui", _ui);
    v("_music", _music);
    v("_debugSettings", _debugSettings);
}

}  // namespace Vorn::Kelvo
