/*
 * Installs the SDL backend before running the game, which never returns.
 */
#include "platform/backend.h"
#include "platform/sdl_backend.h"
#include "startup/startup.h"

int QuarmothMain() {
  plat::SetBackend(plat::MakeSdlBackend());
  RunGame();
}
