#pragma once
// The window's events as the engine's input: the window closing quits, the mouse and touches
// become pointer and wheel events, typed text and keys go to the event system (an editing text
// field, else the UI's key event). SDL's text entry is on only while a field is editing.

namespace Engine {

class World;

// Handles every pending SDL event; call once per frame before the world steps.
void PumpSdlEvents(World& world);

}  // namespace Engine
