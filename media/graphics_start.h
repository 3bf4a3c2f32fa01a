// Opening the game's one drawing surface, a window or the full screen, in the
// mode held by scrWidth, scrHeight, scrDepth and scrHertz.
#pragma once

// Times StartGraphics has opened the screen in this run; every opening but
// the first comes from a change of display mode.
extern int screenOpenings;

// Opens the screen: a mode the display does not offer falls back to a
// 1024 x 768 window (16 bits and 60 Hz stored) or to the desktop's mode in
// full screen; the first full-screen opening with autoResize set takes the
// mode from the desktop instead and clears autoResize. A full screen that
// cannot be set opens as a window of the same size (fullscreen becomes 0);
// when no window opens either, the program ends with "No suitable graphics
// driver available!". Places the pointer sample mx, my (the centre in full
// screen), shows or hides the system pointer and sets alpha blending.
// Returns 0, with the screen values holding the mode opened.
int StartGraphics();
// Opens the screen as StartGraphics does, except that a mode the display
// refuses is reported instead of opening a window in its place or ending
// the program: false, with nothing open and the screen values as tried.
bool TryStartGraphics();
