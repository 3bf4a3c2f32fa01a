#include "platform/platform.h"
#include "platform/sdl_backend.h"
#include "startup/startup.h"

// Until the start-up sequence is in place, the entry point opens the window
// and shows the game's name until Escape is pressed or the window is closed.
int QuarmothMain() {
  plat::SetBackend(plat::MakeSdlBackend());
  if (!plat::Graphics(1024, 768, 0, 60)) {
    plat::MessageBox("Quarmoth", "No suitable graphics driver available!");
    return 0;
  }
  plat::SetBlend(plat::ALPHABLEND);
  while (!plat::AppTerminate() && !plat::KeyHit(27)) {
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetColor(255, 255, 255);
    plat::DrawText("Quarmoth", 512, 384, true, true);
    plat::Flip(plat::SYNC_DEFAULT);
  }
  plat::EndGraphics();
  return 0;
}
