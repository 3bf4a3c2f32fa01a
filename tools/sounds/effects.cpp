#include "effects.h"

namespace snd {

const std::vector<TEffect>& Effects() {
  // Peaks differ so that the effects sit together: frequent small sounds
  // quieter, the big events louder. Boulders are played at half volume
  // by the game, so they are made loud.
  static const std::vector<TEffect> effects = {
      {"Blockade.wav", MakeBlockade, -2.0f},
      {"Bonus.wav", MakeBonus, -2.0f},
      {"Boulder.wav", MakeBoulder, -1.5f},
      {"Clock.wav", MakeClock, -4.0f},
      {"Diamond.wav", MakeDiamond, -3.0f},
      {"Door Closing.wav", MakeDoor, -3.0f},
      {"Dying.wav", MakeDying, -2.0f},
      {"Exit.wav", MakeExit, -2.5f},
      {"Explosion.wav", MakeExplosion, -1.5f},
      {"Key.wav", MakeKey, -3.0f},
      {"Life.wav", MakeLife, -5.0f},
      {"Map.wav", MakeMap, -4.0f},
      {"Monster.wav", MakeMonster, -2.0f},
      {"Pulsator.wav", MakePulsator, -3.0f},
      {"Pushing.wav", MakePushing, -4.0f},
      {"Tasks.wav", MakeTasks, -3.0f},
      {"TimeOut.wav", MakeTimeOut, -6.0f},
      {"Transporter.wav", MakeTransporterOut, -3.0f},
      {"Transporter1.wav", MakeTransporterIn, -3.0f},
      {"Egg Crack.wav", MakeEggCrack, -3.0f},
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
  NormalizePeak(signal, effect.peakDb);
  return signal;
}

}  // namespace snd
