// The real backend: SDL2 for window, events, joystick and audio device, and
// OpenGL 2.1 for drawing.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace plat {

std::unique_ptr<TBackend> MakeSdlBackend();
// Under X, a lost connection to the server goes to DisplayConnectionLost
// instead of Xlib's own exit, which would skip the game's shutdown.
void WatchX11Connection();

}  // namespace plat
