/*
 * Writes the text to the log, then passes it to the current world's app.
 */
#include "framework/core/clipboard.h"

#include "engine/world.h"
#include "framework/core/log.h"
#include "platform/app.h"

namespace Vorn {

void Clipboard::Copy(const std::string& text) {
    Log::Info("Clipboard - Copied: " + text);
    Engine::World::Current().app().SetClipboardText(text);
}

}  // namespace Vorn
