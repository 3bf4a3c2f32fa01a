/*
 * Plays sound effects on channels of their own and pans them by their distance from the listener.
 * Play adds an entry to fxList; Update has to run regularly, as it drops the entries that have
 * ended and pans the placed ones anew when the listener moves.
 */
#include <algorithm>

#include "loop/loop.h"
#include "media/display_modes.h"
#include "render/sound.h"
#include "startup/settings.h"

std::vector<std::unique_ptr<TFX>> TFX::fxList;

namespace {

// The pan of a source against the listener: half the screen's width (a
// whole number of pixels) is full left or right.
float Pan(float x, float listenerX) {
  const int half = scrWidth / 2;
  if (half <= 0) return 0;
  // On a 1024-pixel screen a source 256 pixels right of the listener gives 256 / 512 = 0.5.
  return std::clamp((x - listenerX) / float(half), -1.0f, 1.0f);
}

}  // namespace

void TFX::Play(const plat::SoundRef& sound, float volume, float x, float listenerX, int exclusive) {
  if (!(fxVolume > 0) || mainMenus != 0 || !sound) return;
  if (exclusive != 0) {
    std::erase_if(fxList, [&](const std::unique_ptr<TFX>& fx) {
      if (fx->sound != sound) return false;
      plat::StopChannel(fx->channel);
      return true;
    });
  }
  auto fx = std::make_unique<TFX>();
  fx->sound = sound;
  // Cued and not yet heard: volume and pan are in place before ResumeChannel starts it.
  fx->channel = plat::CueSound(sound);
  plat::SetChannelVolume(fx->channel, fxVolume * volume);
  float pan = 0;
  if (x < 0) {
    fx->position = -1;
  } else {
    pan = Pan(x, listenerX);
    fx->position = x;
  }
  plat::SetChannelPan(fx->channel, pan);
  plat::ResumeChannel(fx->channel);
  fxList.push_back(std::move(fx));
}

void TFX::Update(float listenerX) {
  std::erase_if(fxList, [&](const std::unique_ptr<TFX>& fx) {
    if (!plat::ChannelPlaying(fx->channel)) {
      plat::StopChannel(fx->channel);
      return true;
    }
    if (fx->position >= 0) plat::SetChannelPan(fx->channel, Pan(fx->position, listenerX));
    return false;
  });
}
