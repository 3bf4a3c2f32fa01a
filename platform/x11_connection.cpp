// The X server's end, turned into the game's own shutdown. Kept apart: the
// Xlib header's names clash with the rest of the backend.
#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/backend.h"
#include "platform/sdl_backend.h"

namespace plat {

namespace {

// Xlib ends the program when this returns; the game's handler ends it first.
int OnConnectionLost(Display*) {
  DisplayConnectionLost();
  std::_Exit(1);
}

}  // namespace

void WatchX11Connection() {
  XSetIOErrorHandler(OnConnectionLost);
}

}  // namespace plat
