// Operations on cells of the running cave: emptying one, replacing every
// cell of a code, and firing a pressure pad.
#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/sound.h"

namespace {

// Holds only while the task door codes stay consecutive in map_codes.h; a code inserted between
// the two ends would count as a door.
bool IsTaskDoor(int code) {
  return code >= TASK_DOOR_GEMS && code <= TASK_DOOR_PULSATORS;
}
bool IsSafe(int code) {
  return code >= SAFE_1 && code <= SAFE_4;
}

}  // namespace

void TGameLevel::SetObject(int x, int y, int code) {
  map[LAYER_OBJECT][x][y] = code;
  TBoulder::CellChanged(x, y);
  TGloop::CellChanged(x, y);
}

// Retires whatever the base layer held before both layers become EMPTY: a pad loses its record, a
// gem its object, and on other cells a gloop is killed. TEarth::Clear comes last and re-tiles the
// neighbours.
int TGameLevel::ClearTile(int x, int y) {
  if (!Inside(x, y)) return 0;
  const int base = map[LAYER_BASE][x][y];
  if (base == PRESSURE_PAD) {
    const int pad = FindPad(x, y);
    // No cell has x = -1, so FindPad cannot match this record again.
    if (pad >= 0) pads[pad][0] = -1;
  } else if (base == GEM) {
    TGem::Kill(x, y);
  } else if (TGloop::map[x][y]) {
    TGloop::Kill(x, y, 1);
  }
  SetObject(x, y, EMPTY);
  map[LAYER_BASE][x][y] = EMPTY;
  TEarth::Clear(x, y);
  return 0;
}

int TGameLevel::ReplaceTiles(int from, int to, int quiet) {
  int changed = 0;
  return ReplaceCounted(from, to, quiet, changed);
}

// Matches on the base layer alone, then settles what stands in the object layer. The result is the
// mean pixel x: changed cells at x = 2, 3 and 7 give 64 * 12 / 3 = 256.
int TGameLevel::ReplaceCounted(int from, int to, int quiet, int& changed) {
  changed = 0;
  long sum = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (map[LAYER_BASE][x][y] != from) continue;
      map[LAYER_BASE][x][y] = to;
      if (to == GEM) TGem::Create(x, y);
      ++changed;
      sum += CELL_SIZE * x;

      const int standing = map[LAYER_OBJECT][x][y];
      if (standing == from) {
        SetObject(x, y, to);
      } else if (standing == PLAYER) {
        // The player dies only if not already dying and if the new code is one the movement table
        // bars to him.
        if (player && player->dying == deathNone && objMovementData[moverPlayer][to] == 0)
          player->Kill(0);
      } else if (standing == BOULDER || standing == EGG || standing == MOVING_ROCK) {
        TBoulder::Kill(x, y, 0);
      } else if (standing == GLOOP) {
        // A gloop resting on the idle exit switch survives the change of that switch.
        if (from != EXIT_SWITCH_IDLE) TGloop::Kill(x, y, 1);
      } else if (standing == MONSTER) {
        TMonster::Check(to, CELL_SIZE * x, CELL_SIZE * y);
      }

      // Task doors explode even when `quiet` is set; it silences only the fade and the star burst.
      if (IsTaskDoor(from)) {
        TExplosion::Create(CELL_SIZE * x, CELL_SIZE * y, 0, 1);
      } else if (!quiet) {
        TFadeObject::Create(from, CELL_SIZE * x, CELL_SIZE * y, 0.01f);
        if (IsSafe(from)) TStarBurst::Create(CELL_SIZE * x, CELL_SIZE * y, 1, 12, 96.0f, 100);
      }
      TEarth::Clear(x, y);
    }
  }
  if (changed == 0) return 0;
  const int meanX = int(sum / changed);
  if (IsTaskDoor(from)) TFX::Play(fxExplosion, 1.0f, float(meanX), ListenerX(), 0);
  return meanX;
}

int TGameLevel::BlowPad(int x, int y) {
  const int pad = FindPad(x, y);
  if (pad < 0) return 0;  // no live record: plain floor
  const int tx = pads[pad][2], ty = pads[pad][3];
  if (!Inside(tx, ty)) return 0;

  const int target = map[LAYER_OBJECT][tx][ty];
  if (target == BOULDER || target == EGG) {
    // ClearTile does not remove boulders or eggs, so they are killed here first.
    TBoulder::Kill(tx, ty, 0);
  } else if (target == EARTH) {
    // ClearTile does not adjust numEarth either; the last earth cell blown away earns the bonus.
    --numEarth;
    if (numEarth == 0 && player) {
      player->score += 5000;
      TScoreMessage::Create(CELL_SIZE * tx, CELL_SIZE * ty, msgEarth);
    }
  }
  // Must precede the ClearTile calls, which would leave EMPTY as the target's code.
  TPadMessage::Create(x, y, objCriticalData[map[LAYER_OBJECT][tx][ty]]);
  ClearTile(x, y);
  ClearTile(tx, ty);
  TExplosion::Create(CELL_SIZE * tx, CELL_SIZE * ty, 0, 0);
  TMonster::Check(BLOCKADE_OPEN, CELL_SIZE * tx, CELL_SIZE * ty);
  // ClearTile retires the record only when the base layer shows PRESSURE_PAD; this covers any
  // other base code.
  pads[pad][0] = -1;
  return 0;
}
