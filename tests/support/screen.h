// What the window tests share: the real backend on the display the test
// command's Xvfb provides, and keeping a drawn frame as a PNG file.
#pragma once

#include <SDL.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/display.h"
#include "platform/sdl_backend.h"

// True when there is a display to open a window on.
inline bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Motion events a test pushes itself carry this mouse id.
constexpr Uint32 kTestMouse = 0x7E57;

// The test display is shared by the window tests running side by side.
// With no window manager every window shown takes the input focus, and a
// pointer warp reaches whichever window lies under the pointer; neither is
// meant for the test whose window sees it (a lost focus forgets the keys a
// test holds). So focus changes and the X server's pointer motion are
// dropped while a window is open there; motion marked with kTestMouse gets
// through. A test on an X server of its own takes every event.
inline bool displayShared = true;

inline int DropNeighboursEvents(void*, SDL_Event* event) {
  if (!displayShared || !plat::GraphicsOpen()) return 1;
  if (event->type == SDL_MOUSEMOTION) return event->motion.which == kTestMouse;
  if (event->type == SDL_WINDOWEVENT)
    return event->window.event != SDL_WINDOWEVENT_FOCUS_LOST &&
           event->window.event != SDL_WINDOWEVENT_FOCUS_GAINED;
  return 1;
}

// Mesa's driver leaves a few bytes behind, and once it is unloaded with the
// display its allocations cannot be told from ours by the leak checker, so
// the display stays open until the program ends.
inline void KeepDisplayOpen() {
  static const bool keepDisplay = [] {
    SDL_SetEventFilter(DropNeighboursEvents, nullptr);
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  (void)keepDisplay;
}

// Installs the real backend, on the test command's shared display unless
// the test started one of its own. A test puts the headless backend back
// with plat::InstallHeadless().
inline void InstallRealScreen(bool sharedDisplay = true) {
  displayShared = sharedDisplay;
  KeepDisplayOpen();
  plat::SetBackend(plat::MakeSdlBackend());
}

// Writes 0xAARRGGBB pixels, top row first, as a PNG file.
inline bool WritePng(const std::vector<uint32_t>& pixels, int width, int height,
                     const std::string& path) {
  png_image image = {};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_BGRA;  // 0xAARRGGBB words in little-endian memory
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), width * 4, nullptr) != 0;
}
