/*
 * Forwards display, surface and pointer requests to the backend, keeping only the drawing size
 * here. Graphics and EndGraphics set that size, and the width and height getters read it without
 * asking the backend.
 */
#include "platform/display.h"

#include "platform/backend.h"
#include "platform/graphics.h"

namespace plat {

namespace {
int openWidth = 0;
int openHeight = 0;
}  // namespace

TDisplayMode DesktopMode() {
  return Backend().DesktopMode();
}

std::vector<TDisplayMode> GraphicsModes() {
  return Backend().GraphicsModes();
}

// The wildcards differ: a listed depth of 0 matches only a requested 0, so asking for depth 32 at
// 60 hertz accepts a listed 32 at 0 but not a listed 0 at 60.
bool GraphicsModeExists(int width, int height, int depth, int hertz) {
  for (const TDisplayMode& m : Backend().GraphicsModes()) {
    // A listed rate of 0 is a rate the display does not report (an X server
    // without one, for example): the mode is there at whatever rate is asked.
    if (m.width == width && m.height == height && (depth == 0 || m.depth == depth) &&
        (hertz == 0 || m.hertz == 0 || m.hertz == hertz))
      return true;
  }
  return false;
}

bool GraphicsDriverAvailable() {
  return Backend().GraphicsDriverAvailable();
}

void StartPacing(bool fullscreen, int hertz);  // graphics.cpp

bool Graphics(int width, int height, int depth, int hertz) {
  TBackend& backend = Backend();
  if (backend.GraphicsOpen()) backend.CloseGraphics();
  if (!backend.OpenGraphics(width, height, depth, hertz)) {
    // The old surface is already closed by now, so a failed reopen must not leave its size behind.
    openWidth = openHeight = 0;
    return false;
  }
  openWidth = width;
  openHeight = height;
  ResetDrawState();
  // Any nonzero depth counts as full screen.
  StartPacing(depth != 0, hertz);
  return true;
}

void EndGraphics() {
  if (Backend().GraphicsOpen()) Backend().CloseGraphics();
  // Cleared even when no surface was open, so repeated calls are harmless.
  openWidth = openHeight = 0;
}

bool GraphicsOpen() {
  return Backend().GraphicsOpen();
}
int GraphicsWidth() {
  return openWidth;
}
int GraphicsHeight() {
  return openHeight;
}
bool GraphicsFullscreen() {
  return Backend().Fullscreen();
}

void ShowMouse() {
  Backend().SetPointerVisible(true);
}
void HideMouse() {
  Backend().SetPointerVisible(false);
}
void MoveMouse(int x, int y) {
  Backend().MovePointer(x, y);
}

}  // namespace plat
