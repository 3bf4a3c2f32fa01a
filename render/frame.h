// The frame: every screen drawn in its fixed order of layers and presented,
// once per pass of the main loop.
#pragma once

#include <cstdint>

// Draws and presents one whole frame for the current game state and overlay
// screen. With loading 1 a game frame ends with the "Loading..." box and is
// presented at once: it stays on screen while the work that follows keeps
// the loop away. Result 0.
int Render(int loading);
// The front end's layers over the cave, the backdrop and the border: the
// state's pictures and texts, the widgets and the pointer. `loading` is the
// frame's loading flag.
void DrawFrontEnd(int loading);
// The debug overlay over the whole frame; renderStart is the clock when the
// frame began.
void DrawDebugOverlay(uint32_t renderStart);
