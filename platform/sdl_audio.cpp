// SDL's audio device, pulling 16-bit stereo frames from the mixer on SDL's
// own audio thread. SDL converts to whatever the hardware wants, so the mixer
// always works at MIX_RATE.
#include "platform/sdl_audio.h"

#include <SDL.h>

#include "platform/audio.h"

namespace plat {

namespace {

SDL_AudioDeviceID device = 0;
bool ownSubsystem = false;  // we initialised SDL's audio and quit it again

void PullFromMixer(void* userdata, Uint8* stream, int length) {
  static_cast<TMixer*>(userdata)->Mix(reinterpret_cast<int16_t*>(stream),
                                      length / int(2 * sizeof(int16_t)));
}

}  // namespace

bool StartSdlAudio(TMixer& mixer) {
  StopSdlAudio();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    ownSubsystem = true;
  }
  SDL_AudioSpec want;
  SDL_zero(want);
  want.freq = MIX_RATE;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;  // about 23 ms at 44100 Hz
  want.callback = PullFromMixer;
  want.userdata = &mixer;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (device == 0) {
    StopSdlAudio();
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

void StopSdlAudio() {
  if (device != 0) {
    SDL_CloseAudioDevice(device);
    device = 0;
  }
  if (ownSubsystem) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownSubsystem = false;
  }
}

std::string SdlAudioDriverName() {
  const char* name = device != 0 ? SDL_GetCurrentAudioDriver() : nullptr;
  return name ? name : "none";
}

}  // namespace plat
