// The cave's inhabitants: gems, boulders and eggs, pulsators, monsters and
// gloop. Each kind keeps a class-level list of its instances (the list owns
// them); gems, boulders and gloop also keep a 64 x 64 grid of references.
#pragma once

#include "creatures/boulder.h"
#include "creatures/gem.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "creatures/pulsator.h"
