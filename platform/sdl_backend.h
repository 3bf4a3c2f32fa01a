// The real backend: SDL2 for window, events, joystick and audio device, and
// OpenGL 2.1 for drawing.
#pragma once

#include <memory>

#include "platform/backend.h"

namespace plat {

std::unique_ptr<TBackend> MakeSdlBackend();

}  // namespace plat
