#pragma once
// Runs the game: its world, a renderer (a window, or offscreen when headless or when no
// window can be opened), the scene, the frame loop and the screenshots.

#include "app/options.h"

namespace Kelvo {

// Returns when the game time reaches --max-seconds or the player quits. Throws with a clear
// reason on a fatal configuration error.
void RunGame(const Options& options);

}  // namespace Kelvo
