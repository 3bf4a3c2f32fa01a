// Bordered boxes drawn from nine 16 x 16 cells of imgBorders (four corners
// as they are, four edges and an optional centre stretched), and the
// pointer: the platform's own, or in full screen with custom pointers on the
// game's drawn arrow.
#pragma once

// Box styles: style s uses the frames 9s to 9s + 8.
enum : int { BORDER_FRAME = 0, BORDER_BOX = 1, BORDER_PANEL = 2, BORDER_HUD = 3 };

// 1 while the game wants a pointer on screen.
extern int showCursors;

// A box from (x, y) to (x + w, y + h) in the colour and alpha in force;
// fill not 0 adds the centre. Leaves the scale at (1, 1). Result 0.
int DrawBorder(int x, int y, int w, int h, int style, int fill);
// Hide or show the platform's pointer, unless the game draws its own
// (custom pointers in full screen). Result 0.
int HidePointer();
int ShowPointer();
// The game's own arrow at the pointer, while it is wanted, in full screen
// with custom pointers on; leaves the colour cyan and alpha 1. Result 0.
int DrawMouse();
