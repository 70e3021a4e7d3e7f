#pragma once
// The window's events as the engine's input: the window closing quits, the mouse and touches
// become pointer events, Escape, the back key and Enter go to the UI's key event.

namespace Engine {

class World;

// Handles every pending SDL event; call once per frame before the world steps.
void PumpSdlEvents(World& world);

}  // namespace Engine
