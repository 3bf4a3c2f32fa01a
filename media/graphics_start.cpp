#include "media/graphics_start.h"

#include "loop/input.h"
#include "media/display_modes.h"
#include "media/media_failure.h"
#include "platform/platform.h"
#include "startup/log.h"
#include "startup/settings.h"

int screenOpenings = 0;

namespace {

bool OpenWindow() {
  if (!plat::Graphics(scrWidth, scrHeight, 0, scrHertz)) return false;
  // The stored depth is logged although a window takes the desktop's.
  WriteLog("  " + std::to_string(scrWidth) + "x" + std::to_string(scrHeight) + "x" +
           std::to_string(scrDepth) + " - Windowed");
  return true;
}

bool OpenFullscreen() {
  if (autoResize) {
    gfxCurMode = FindAspect();
    autoResize = 0;
    // The desktop's own mode may be one the table does not hold; the
    // dialog then shows the stored mode nearest to it.
    if (gfxCurMode < 0) gfxCurMode = NearestGraphicsMode(scrWidth, scrHeight, scrDepth, scrHertz);
  }
  // A depth of 0 would ask the platform for a window.
  const int depth = scrDepth != 0 ? scrDepth : 32;
  if (!plat::Graphics(scrWidth, scrHeight, depth, scrHertz)) return false;
  WriteLog("  " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz) + " - Fullscreen");
  return true;
}

// Steps shared by both openings; false when the mode could not be opened
// (with fallBack, not even as a window), and then nothing is open.
bool OpenScreen(bool fallBack) {
  if (!plat::GraphicsModeExists(scrWidth, scrHeight, scrDepth, scrHertz)) {
    if (!fullscreen) {
      scrWidth = 1024;
      scrHeight = 768;
      scrDepth = 16;
      scrHertz = 60;
    } else {
      scrWidth = deskWidth;
      scrHeight = deskHeight;
      scrDepth = deskDepth;
      scrHertz = deskHertz;
    }
  }
  plat::ShowMouse();

  bool opened = false;
  if (fullscreen) {
    opened = OpenFullscreen();
    if (!opened && fallBack) {
      // The display cannot switch to the mode: the same size in a window.
      fullscreen = 0;
      opened = OpenWindow();
    }
  } else {
    opened = OpenWindow();
  }
  if (!opened) return false;
  ++screenOpenings;

  if (fullscreen) {
    mx = scrWidth / 2;
    my = scrHeight / 2;
    plat::MoveMouse(mx, my);
  } else {
    mx = plat::MouseX();
    my = plat::MouseY();
  }
  plat::PollSystem();
  if (customCursors && fullscreen) {
    plat::HideMouse();
  } else {
    plat::ShowMouse();
  }
  plat::SetBlend(plat::ALPHABLEND);
  return true;
}

}  // namespace

int StartGraphics() {
  const bool afterStartUp = screenOpenings > 0;
  if (!OpenScreen(true)) MediaFailure("No suitable graphics driver available!", afterStartUp);
  return 0;
}

bool TryStartGraphics() {
  return OpenScreen(false);
}
