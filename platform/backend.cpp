#include "platform/backend.h"

#include "platform/audio.h"
#include "platform/headless.h"

namespace plat {

namespace {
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
}

TBackend& Backend() {
  auto& installed = Installed();
  if (!installed) installed = std::make_unique<THeadlessBackend>();
  return *installed;
}

}  // namespace plat
