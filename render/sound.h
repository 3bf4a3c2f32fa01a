// Sound effects positioned in the cave, and the music channel.
#pragma once

#include <vector>

#include "platform/audio.h"

class TFX {
 public:
  // Plays while fxVolume is above 0 and no front-end screen runs; a source x
  // below 0 is not positional, else the pan follows (x - listenerX).
  static void Play(const plat::SoundRef& sound, float volume, float x, float listenerX,
                   int exclusive);
  // Re-pans the positional sounds against the listener, once per tick.
  static void Update(float listenerX);

  // Every Play call, in order, for the cave's tests.
  struct TPlayCall {
    plat::SoundRef sound;
    float volume, x, listenerX;
    int exclusive;
  };
  static std::vector<TPlayCall> playCalls;
};

class TMusic {
 public:
  static void Play(int track, int loop);
};
