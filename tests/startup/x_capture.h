// What another program's window shows, read from the X server, for the
// tests that watch the real game from outside its process. Xlib stays in
// the source file: its macros clash with the game's names.
#pragma once

#include <string>

#include "support/shot.h"

class TXCapture {
 public:
  TXCapture();
  ~TXCapture();
  TXCapture(const TXCapture&) = delete;
  TXCapture& operator=(const TXCapture&) = delete;

  bool Open() const { return display_ != nullptr; }
  // The window's pixels as 0xAARRGGBB, top row first; an empty shot when
  // the window cannot be read (not mapped, gone, not a true-colour visual).
  TShot Read(const std::string& windowId) const;

 private:
  void* display_ = nullptr;
};
