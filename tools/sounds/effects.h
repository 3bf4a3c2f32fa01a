// The game's sound effects: one recipe per file of the "Sfx" folder.
#pragma once

#include <string>
#include <vector>

#include "synth.h"

namespace snd {

struct TEffect {
  std::string file;  // name inside the "Sfx" folder
  TSignal (*make)();
  double lufs;  // loudness of the finished sound's loudest 400 ms
};

// Every effect, in the order the game loads them.
const std::vector<TEffect>& Effects();
// Makes the effect and finishes it: silent tail trimmed, start and end
// faded to rest, loudness set with the peaks limited.
TSignal RenderEffect(const TEffect& effect);

// Pick-ups and signals (effects_pickups.cpp).
TSignal MakeBonus();
TSignal MakeClock();
TSignal MakeDiamond();
TSignal MakeExit();
TSignal MakeKey();
TSignal MakeLife();
TSignal MakeMap();
TSignal MakeTasks();
TSignal MakeTimeOut();

// Things in the cave (effects_world.cpp).
TSignal MakeBlockade();
TSignal MakeBoulder();
TSignal MakeDoor();
TSignal MakeDying();
TSignal MakeEggCrack();
TSignal MakeExplosion();
TSignal MakeMonster();
TSignal MakePulsator();
TSignal MakePushing();
TSignal MakeTransporterIn();
TSignal MakeTransporterOut();

}  // namespace snd
