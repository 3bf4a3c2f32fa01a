#include "effects.h"

#include <algorithm>

#include "loudness.h"

namespace snd {

// Under the -1 dBFS the game's files keep to, with room for rounding.
constexpr float EFFECT_CEILING_DB = -1.5f;

const std::vector<TEffect>& Effects() {
  // Loudness of each effect's loudest 400 ms, LUFS. The set sits within a few
  // dB of one level; the warnings (boulder, monster, explosion, time-out,
  // egg) are louder than the pick-ups, and the boulder, which the game plays
  // at half volume, 6 dB more, so that every effect stands over the music.
  static const std::vector<TEffect> effects = {
      {"Blockade.wav", MakeBlockade, -12.5},
      {"Bonus.wav", MakeBonus, -16.7},
      {"Boulder.wav", MakeBoulder, -9.5},
      {"Clock.wav", MakeClock, -16.7},
      {"Diamond.wav", MakeDiamond, -16.7},
      {"Door Closing.wav", MakeDoor, -14.0},
      {"Dying.wav", MakeDying, -14.0},
      {"Exit.wav", MakeExit, -14.0},
      {"Explosion.wav", MakeExplosion, -12.0},
      {"Key.wav", MakeKey, -16.7},
      {"Life.wav", MakeLife, -16.7},
      {"Map.wav", MakeMap, -16.7},
      {"Monster.wav", MakeMonster, -12.0},
      {"Pulsator.wav", MakePulsator, -14.0},
      {"Pushing.wav", MakePushing, -15.0},
      {"Tasks.wav", MakeTasks, -14.0},
      {"TimeOut.wav", MakeTimeOut, -12.5},
      {"Transporter.wav", MakeTransporterOut, -14.0},
      {"Transporter1.wav", MakeTransporterIn, -14.0},
      {"Egg Crack.wav", MakeEggCrack, -12.5},
  };
  return effects;
}

TSignal RenderEffect(const TEffect& effect) {
  TSignal signal = effect.make();
  // Nothing below 20 Hz is meant: keep the speaker cone centred.
  TFilter rumbleCut(TFilter::HIGHPASS, 20);
  for (float& s : signal) s = rumbleCut.Next(s);
  TrimTail(signal, -70.0f);
  FadeEdges(signal, 0.002, 0.01);
  NormalizeLoudness(signal, effect.lufs, EFFECT_CEILING_DB);
  // The limiter brings the quiet edges up against the peaks it turned down:
  // fade in again, and let the last 40 ms die away on a steep curve, so that
  // the sound still rises from rest and ends in a release, not a cut.
  FadeEdges(signal, 0.002, 0.0);
  const size_t release = std::min(signal.size(), size_t(Samples(0.04)));
  for (size_t i = 0; i < release; ++i) {
    const float x = float(i) / float(release);  // 0 at the very end
    signal[signal.size() - 1 - i] *= x * x * x * x;
  }
  return signal;
}

}  // namespace snd
