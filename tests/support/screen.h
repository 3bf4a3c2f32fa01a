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
#include "platform/sdl_backend.h"

// True when there is a display to open a window on.
inline bool HaveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display && *display;
}

// Installs the real backend. Mesa's driver leaves a few bytes behind, and
// once it is unloaded with the display its allocations cannot be told from
// ours by the leak checker, so the display stays open until the program
// ends. A test puts the headless backend back with plat::InstallHeadless().
inline void InstallRealScreen() {
  static const bool keepDisplay = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  (void)keepDisplay;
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
