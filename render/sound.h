// Sound effects positioned in the cave, and the music channel.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio.h"

// One playing effect. The list keeps each effect from Play until the first
// Update after its sound has ended, re-panning it against the listener
// meanwhile; its volume never changes once it plays.
class TFX {
 public:
  plat::ChannelRef channel;
  plat::SoundRef sound;
  float position = 0;  // the source's pixel x; -1 when not positional

  static std::vector<std::unique_ptr<TFX>> fxList;

  // Plays while fxVolume is above 0 and no front-end screen runs; a source x
  // below 0 is not positional, else the pan follows (x - listenerX) over
  // half the screen width, limited to -1..1. Exclusive first stops the
  // playing copies of the same sound.
  static void Play(const plat::SoundRef& sound, float volume, float x, float listenerX,
                   int exclusive);
  // Drops the finished effects and re-pans the positional ones against the
  // listener, once per tick.
  static void Update(float listenerX);
};

// The one music track, looping on one channel at the music volume. Never
// instantiated: its state is class-level.
class TMusic {
 public:
  static plat::ChannelRef channel;  // none while no track plays
  static float vol;                 // the volume last applied
  static int paused;                // 1 while the channel is held paused
  static int tune;                  // the track last started; -1 after Kill
  static int Loop;                  // the loop flag of the last Play that found its track
  static float fader;               // the fade-out level, 1 down to 0; 0 while none runs
  static float fadeSpeed;           // taken off fader per tick

  // Releases the track held before, loads pathMusic + the track's name +
  // ".ogg" when that file exists and starts it on a new channel at
  // musicVolume (paused at volume 0). A missing or undecodable track leaves
  // the music off, silently.
  static void Play(int track, int loop);
  // Per-tick upkeep: runs a fade-out.
  static void Check();
  // A new music volume; at 0 the track pauses, and rising from 0 resumes it.
  static void Volume(float volume);
  // Stops the music at once when seconds <= 0, else fades it out over them.
  static void Kill(float seconds);
  // Pause and resume the track while its volume is above 0.
  static void Pause();
  static void Resume();
};
