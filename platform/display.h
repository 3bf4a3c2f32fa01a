// Display: the desktop's mode, the list of modes, opening and closing the one
// drawing surface (a window or the full screen) and the system pointer.
#pragma once

#include <string>
#include <vector>

namespace plat {

struct TDisplayMode {
  int width = 0;
  int height = 0;
  int depth = 0;  // bits per pixel, 0 where the platform gives none
  int hertz = 0;  // refresh rate, 0 where the platform gives none
  bool operator==(const TDisplayMode&) const = default;
};

// The desktop's own mode, read from the primary display.
TDisplayMode DesktopMode();

// Every full-screen mode the display offers, in the platform's order.
std::vector<TDisplayMode> GraphicsModes();

// Whether the display offers this mode. Depth 0 or hertz 0 match any value,
// and so does a listed mode's rate of 0 (a rate the display does not give).
bool GraphicsModeExists(int width, int height, int depth, int hertz);

// Whether an OpenGL 2D driver can be used at all.
bool GraphicsDriverAvailable();

// Opens the drawing surface. Depth 0 opens a window; any other depth opens
// the full screen. Hertz sets the pacing of the default page-flip
// synchronisation (see Flip). Returns false when no surface could be opened.
// At most one surface is open; opening again closes the old one first.
bool Graphics(int width, int height, int depth, int hertz);

// Closes the drawing surface (images stay in memory and are re-uploaded on
// the next surface).
void EndGraphics();

bool GraphicsOpen();
int GraphicsWidth();  // the game's drawing size, not the desktop's
int GraphicsHeight();
bool GraphicsFullscreen();

// System pointer.
void ShowMouse();
void HideMouse();
void MoveMouse(int x, int y);  // in game pixels

}  // namespace plat
