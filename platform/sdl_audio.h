// The sound device of the real backend: SDL's audio output pulling 16-bit
// stereo frames at MIX_RATE from the mixer.
#pragma once

#include <string>

namespace plat {

class TMixer;

// Opens SDL's audio device (initialising the audio subsystem if needed) and
// starts it pulling from the mixer. False when no device opens; the game
// then runs silent.
bool StartSdlAudio(TMixer& mixer);
void StopSdlAudio();
// The driver in use ("pulseaudio", "alsa", "disk", ...), or "none".
std::string SdlAudioDriverName();

}  // namespace plat
