// Boulders and eggs: falling, rolling, pushing, landing with its crush,
// sound and hatching, and destruction.
#include "creatures/boulder.h"

#include <bit>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/player.h"
#include "cave/random.h"
#include "creatures/monster.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"

TObjectList<TBoulder> TBoulder::rockList;
TCreatureGrid<TBoulder> TBoulder::map;

namespace {

constexpr int FALL_TICKS = 8;              // a fall or roll crosses a cell in 8 ticks
constexpr float TURN_PER_PIXEL = 3.1516f;  // degrees per unit of xDir and tick
constexpr float EGG_TILT = 10.0f;          // an egg leans at most this far

// The cells that hold a rock, so that a pass visits the rocks and not every
// cell. Every write to the grid goes through SetCell.
TCellBits rockCells;

void SetCell(int x, int y, TBoulder* rock) {
  TBoulder::map[x][y] = rock;
  rockCells.Set(x, y, rock != nullptr);
}

// The cells of the rocks a pass must handle: all but those at rest that
// found no move and have not had a cell they read change since. Handling
// one of those would change nothing, so more cells than needed may be set,
// never fewer.
TCellBits awake;

// Whether the rock has something to do without any cell changing.
bool Restless(const TBoulder& rock) {
  return rock.stepCount != 0 || rock.falling != 0 || (rock.obj == EGG && rock.angle != 0);
}

// The cell is open space for a rock.
bool Open(int x, int y) {
  return objRollData[level->Read(x, y)] == rollEmpty;
}

void KeepAngleInRange(float& angle) {
  if (angle < 0) {
    angle += 360.0f;
  } else if (angle >= 360.0f) {
    angle -= 360.0f;
  }
}

// Where a rock may touch a monster: the cells around each monster's cell.
// Monsters stand still while the rocks move; when one hatches during the
// pass the cells are marked again.
TCellBits monsterCells;

bool NearMonster(const TBoulder& rock) {
  return monsterCells.Test(rock.x / CELL_SIZE, rock.y / CELL_SIZE);
}

// Landings of one pass, for one sound per kind at their mean x.
struct TLandings {
  int count = 0;
  int sumX = 0;
  void Add(int x) {
    ++count;
    sumX += x;
  }
  void Play(const plat::SoundRef& sound, float volume) const {
    if (count > 0) TFX::Play(sound, volume, float(sumX / count), ListenerX(), 0);
  }
};

// The move a resting rock finds from the roll value of the cell below:
// xDir and yDir, both 0 for none.
void FindMove(const TBoulder& rock, int& xDir, int& yDir) {
  xDir = yDir = 0;
  const int roll = objRollData[level->Read(rock.mapX, rock.mapY + 1)];
  auto side = [&](int dx) {
    return Open(rock.mapX + dx, rock.mapY) && Open(rock.mapX + dx, rock.mapY + 1);
  };
  if (roll == rollEmpty) {
    yDir = 4;
  } else if ((roll == rollLeft || roll == rollRound) && side(-1)) {
    xDir = -4;
  } else if ((roll == rollRight || roll == rollRound) && side(1)) {
    xDir = 4;
  }
}

// Leaves the cell the rock rests in for the one its move enters.
void MoveToCell(TBoulder& rock, int toX, int toY) {
  level->SetObject(rock.mapX, rock.mapY, level->map[LAYER_BASE][rock.mapX][rock.mapY]);
  SetCell(rock.mapX, rock.mapY, nullptr);
  rock.mapX = toX;
  rock.mapY = toY;
  level->SetObject(toX, toY, MOVING_ROCK);
  SetCell(toX, toY, &rock);
}

// A rock at rest looks for a move and starts it; one that finds none after
// a fall lands. False when the rock is gone (an egg that hatched).
bool Rest(TBoulder& rock, TLandings& boulders, TLandings& eggs) {
  int xDir, yDir;
  FindMove(rock, xDir, yDir);
  if (xDir == 0 && yDir == 0) {
    if (rock.falling == 0) return true;
    rock.falling = 0;
    (rock.obj == EGG ? eggs : boulders).Add(rock.x);
    if (level->Read(rock.mapX, rock.mapY + 1) == PLAYER) {
      if (rock.saveNubb == 0) {
        if (player) player->Kill(0);
      } else {
        rock.saveNubb = 0;
      }
    }
    if (rock.obj == EGG) {
      TMonster::Create(rock.mapX, rock.mapY);
      TMonster::MarkAround(monsterCells);
      return false;
    }
    return true;
  }
  rock.xDir = xDir;
  rock.yDir = yDir;
  rock.stepCount = FALL_TICKS - 1;
  rock.x += 2 * xDir;
  rock.y += 2 * yDir;
  MoveToCell(rock, rock.mapX + xDir / 4, rock.mapY + yDir / 4);
  if (yDir != 0) {
    rock.falling = 1;
    rock.saveNubb = 0;
  }
  return true;
}

void Step(TBoulder& rock) {
  --rock.stepCount;
  rock.x += 2 * rock.xDir;
  rock.y += 2 * rock.yDir;
  rock.angle += float(rock.xDir) * TURN_PER_PIXEL;
  KeepAngleInRange(rock.angle);
  if (rock.obj == EGG) {
    if (rock.xDir < 0 && rock.angle < 360.0f - EGG_TILT) {
      rock.angle = 360.0f - EGG_TILT;
    } else if (rock.xDir > 0 && rock.angle > EGG_TILT) {
      rock.angle = EGG_TILT;
    }
  }
  if (rock.stepCount == 0) {
    level->SetObject(rock.mapX, rock.mapY, rock.obj);
    rock.xDir = rock.yDir = 0;
  }
}

// An egg that is not moving sideways stands up again.
void RightEgg(TBoulder& rock) {
  if (rock.obj != EGG || rock.xDir != 0 || rock.angle == 0) return;
  if (rock.angle <= EGG_TILT) {
    rock.angle = std::max(0.0f, rock.angle - TURN_PER_PIXEL);
  } else {
    rock.angle += TURN_PER_PIXEL;
    if (rock.angle >= 360.0f) rock.angle = 0;
  }
}

}  // namespace

void TBoulder::Create(int obj, int x, int y) {
  if (!OnGrid(x, y)) return;
  TBoulder& rock = rockList.Add();
  PlaceOnCell(rock, x, y);
  rock.obj = obj;
  rock.angle = obj == BOULDER ? float(RandMax(359)) : 0.0f;
  SetCell(x, y, &rock);
  awake.Set(x, y);
  if (obj == EGG) {
    ++level->numMonsters;
    ++level->numTasks;
  }
}

void TBoulder::Update() {
  if (!rockList.Exists() || !level) return;
  // A hatching egg leaves the list; the hold keeps it until the pass ends.
  TObjectList<TBoulder>::THold hold(rockList);
  TLandings boulders, eggs;
  // The count takes in the eggs and grows in no pass: without monsters now
  // none are touched.
  if (level->numMonsters > 0) TMonster::MarkAround(monsterCells);
  const TBoulder* handled = nullptr;
  const int width = std::min(level->width, MAX_CAVE_SIZE);
  const bool monsters = level->numMonsters > 0;
  for (int y = std::min(level->height, MAX_CAVE_SIZE) - 1; y >= 0; --y) {
    // The rocks to handle in the row from column x on; read afresh at every
    // step, as the rocks change it. Those within a monster's reach touch it.
    auto next = [&](int x) {
      const uint64_t wanted = awake.Row(y) | (monsters ? monsterCells.Row(y) : 0);
      const uint64_t bits = x < MAX_CAVE_SIZE ? (rockCells.Row(y) & wanted) >> x : 0;
      return bits ? x + std::countr_zero(bits) : MAX_CAVE_SIZE;
    };
    for (int x = next(0); x < width; x = next(x + 1)) {
      TBoulder* rock = map[x][y];
      // A rock that has just started to roll right is met again in the next
      // cell and must not step twice.
      if (rock == handled) continue;
      handled = rock;
      // A sleeping rock is met only for its touch of the monsters near: it
      // rests in this cell, which is marked near one.
      if (!awake.Test(x, y)) {
        if (level->numMonsters > 0) TMonster::Check(rock->obj, rock->x, rock->y);
        continue;
      }
      // Asleep unless its handling starts something or a cell it reads
      // changes meanwhile.
      awake.Set(x, y, false);
      if (rock->stepCount == 0) {
        if (!Rest(*rock, boulders, eggs)) continue;
      } else {
        Step(*rock);
      }
      RightEgg(*rock);
      if (Restless(*rock)) awake.Set(rock->mapX, rock->mapY);
      if (level->numMonsters > 0 && NearMonster(*rock))
        TMonster::Check(rock->obj, rock->x, rock->y);
    }
  }
  boulders.Play(fxBoulder, 0.5f);
  eggs.Play(fxEgg, 1.0f);
}

void TBoulder::Push(int x, int y, int dir) {
  if (!OnGrid(x, y) || !map[x][y] || (dir != -1 && dir != 1) || !OnGrid(x + dir, y)) return;
  if (y > 0 && map[x][y - 1]) {
    // The rock above comes to rest over the player without a landing.
    map[x][y - 1]->saveNubb = 1;
    map[x][y - 1]->falling = 0;
  }
  TBoulder& rock = *map[x][y];
  MoveToCell(rock, x + dir, y);
  rock.xDir = dir;
  rock.x += 2 * dir;
  if (rock.obj == BOULDER) {
    rock.angle += float(dir) * TURN_PER_PIXEL;
    KeepAngleInRange(rock.angle);
  }
  rock.stepCount = (CELL_SIZE / std::abs(dir)) / 2 - 1;
  rock.falling = 0;
  awake.Set(rock.mapX, rock.mapY);
}

void TBoulder::Kill(int x, int y, int quiet) {
  if (!OnGrid(x, y) || !map[x][y]) return;
  const int obj = map[x][y]->obj;
  rockList.Remove(map[x][y]);
  SetCell(x, y, nullptr);
  level->SetObject(x, y, level->map[LAYER_BASE][x][y]);
  if (obj != EGG || quiet == 1) return;

  // A destroyed egg counts as a killed monster.
  MonsterDied(x * CELL_SIZE, y * CELL_SIZE);
}

void TBoulder::DeleteAll() {
  for (const TBoulder& rock : rockList) SetCell(rock.mapX, rock.mapY, nullptr);
  rockList.Clear();
  awake.Clear();
}

void TBoulder::CellChanged(int x, int y) {
  // The rock above reads the cell under it, those beside it and beside the
  // cell above read it for a roll.
  const uint64_t columns = TCellBits::Span(x - 1, x + 1);
  awake.SetColumns(y, columns);
  awake.SetColumns(y - 1, columns);
}
