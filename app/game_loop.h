#pragma once
// Runs the game: its world, a renderer (a window, or offscreen when headless or when no
// window can be opened), the scene, the frame loop and the screenshots.

#include "app/options.h"

namespace Kelvo {

// Returns when the game time reaches --max-seconds, the player quits or the bot is done, with
// the process's exit code. Throws with a clear reason on a fatal configuration error.
int RunGame(const Options& options);

}  // namespace Kelvo
