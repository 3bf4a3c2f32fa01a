#include "platform/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/audio.h"
#include "platform/system.h"

namespace plat {

namespace {
void (*displayLostHandler)() = nullptr;
bool displayLost = false;

std::unique_ptr<TBackend>& Installed() {
  // The mixer is made first so that it is destroyed last: a backend's sound
  // device pulls from it until the backend itself is gone.
  Mixer();
  static std::unique_ptr<TBackend> backend;
  return backend;
}
}  // namespace

void SetBackend(std::unique_ptr<TBackend> backend) {
  auto& installed = Installed();
  if (installed && installed->GraphicsOpen()) installed->CloseGraphics();
  installed = std::move(backend);
  displayLost = false;  // a new backend, a new display
}

void SetDisplayLostHandler(void (*handler)()) {
  displayLostHandler = handler;
}

bool DisplayLost() {
  return displayLost;
}

void DisplayConnectionLost() {
  if (displayLost) return;
  displayLost = true;
  if (displayLostHandler) displayLostHandler();
}

TBackend& Backend() {
  auto& installed = Installed();
  if (!installed) {
    // A program of the platform installs its backend before its first use;
    // there is no machine to fall back on.
    std::fputs("quarmoth: the platform was used before a backend was installed\n", stderr);
    std::abort();
  }
  return *installed;
}

}  // namespace plat
