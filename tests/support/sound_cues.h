// What the game made heard, read from the headless backend's audio log:
// every cued channel with its sound and the volume and pan it started at,
// and where the effect playing it is placed; and stand-in sounds to tell
// apart.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "media/assets.h"
#include "platform/audio.h"
#include "render/sound.h"
#include "support/headless.h"

struct TCue {
  std::string sound;  // the sound's path
  int channel = 0;
  float volume = 1;  // as set before the channel started (a cued channel's own 1)
  float pan = 0;
};

// The cues of the log in order; only those of `sound` when one is given
// (the sounds of a test need distinct paths).
inline std::vector<TCue> Cues(const plat::THeadlessBackend& backend,
                              const plat::SoundRef& sound = nullptr) {
  const std::vector<plat::TAudioLogEntry>& log = backend.audioLog;
  std::vector<TCue> cues;
  for (size_t i = 0; i < log.size(); ++i) {
    if (log[i].what != "cue" || (sound && log[i].sound != sound->path)) continue;
    TCue cue{log[i].sound, log[i].channel};
    // The settings the channel was given up to its start.
    for (size_t j = i + 1; j < log.size(); ++j) {
      if (log[j].channel != cue.channel) continue;
      if (log[j].what == "volume")
        cue.volume = log[j].value;
      else if (log[j].what == "pan")
        cue.pan = log[j].value;
      else
        break;
    }
    cues.push_back(cue);
  }
  return cues;
}

// The source x of the effect that plays the cue's channel: -1 when it is
// not positional, NaN (equal to nothing) once the effect is dropped.
inline float SourceX(const TCue& cue) {
  for (const std::unique_ptr<TFX>& fx : TFX::fxList)
    if (fx->channel && fx->channel->id == cue.channel) return fx->position;
  return std::numeric_limits<float>::quiet_NaN();
}

// Gives every sound effect a distinct empty stand-in named after its
// global, so that the log tells which one was cued.
inline void StandInSounds() {
  const std::pair<plat::SoundRef*, const char*> sounds[] = {{&fxGem, "fxGem"},
                                                            {&fxKey, "fxKey"},
                                                            {&fxClock, "fxClock"},
                                                            {&fxMap, "fxMap"},
                                                            {&fxBonus, "fxBonus"},
                                                            {&fxLife, "fxLife"},
                                                            {&fxDeath, "fxDeath"},
                                                            {&fxTeleportOut, "fxTeleportOut"},
                                                            {&fxTeleportIn, "fxTeleportIn"},
                                                            {&fxPushing, "fxPushing"},
                                                            {&fxBlockade, "fxBlockade"},
                                                            {&fxTasks, "fxTasks"},
                                                            {&fxTimeOut, "fxTimeOut"},
                                                            {&fxExit, "fxExit"},
                                                            {&fxDoor, "fxDoor"},
                                                            {&fxExplosion, "fxExplosion"},
                                                            {&fxBoulder, "fxBoulder"},
                                                            {&fxMonster, "fxMonster"},
                                                            {&fxPulsator, "fxPulsator"},
                                                            {&fxEgg, "fxEgg"}};
  for (const auto& [sound, name] : sounds) {
    *sound = std::make_shared<plat::TSound>();
    (*sound)->path = name;
  }
}
