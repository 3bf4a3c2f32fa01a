/*
 * Copies the pixels of another program's window from the X server, giving an empty shot when there
 * is no display or the window cannot be read.
 */
#include "x_capture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

TXCapture::TXCapture() {
  // A window that goes away while it is read is an error the test sees as
  // an empty shot, not an end of the program.
  ::XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  display_ = ::XOpenDisplay(nullptr);
}

TXCapture::~TXCapture() {
  if (display_) ::XCloseDisplay(static_cast<Display*>(display_));
}

TShot TXCapture::Read(const std::string& windowId) const {
  TShot shot;
  if (!display_ || windowId.empty()) return shot;
  Display* display = static_cast<Display*>(display_);
  // The id is decimal text, and stoul throws when it does not start with a number.
  const Window window = Window(std::stoul(windowId));
  XWindowAttributes attributes;
  if (!::XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
    return shot;
  XImage* image = ::XGetImage(display, window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
  if (!image) return shot;
  if (image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
      image->blue_mask == 0xFF) {
    shot.width = image->width;
    shot.height = image->height;
    shot.pixels.resize(size_t(shot.width) * size_t(shot.height));
    for (int y = 0; y < shot.height; ++y) {
      // Rows are stepped by bytes_per_line, as the server may pad them beyond the width.
      const auto* row = reinterpret_cast<const uint32_t*>(
          image->data + size_t(y) * size_t(image->bytes_per_line));
      for (int x = 0; x < shot.width; ++x) {
        // The top byte carries no colour, so it is set to opaque: 0x00123456 becomes 0xFF123456.
        shot.pixels[size_t(y) * size_t(shot.width) + size_t(x)] =
            0xFF000000u | (row[x] & 0xFFFFFFu);
      }
    }
  }
  XDestroyImage(image);
  return shot;
}
