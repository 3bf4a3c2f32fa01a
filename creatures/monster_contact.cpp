// Monsters from outside their own movement: killed by what touches them,
// their death with its score and counts, the emptying of the kind, and
// their drawing in the cave and on the overview map.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/common.h"
#include "creatures/gloop.h"
#include "creatures/monster.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"

namespace {

constexpr int MAP_MARK_FRAME = 179;

// The monsters by the cell their position lies in: per cell a chain
// through the monsters in it, the cells with any as bits, and how many lie
// off the grid (while any do, Check looks at the list itself). Every
// monster in the list is entered, from its hatching until its death or the
// emptying of the kind, and moves to another chain when its position
// crosses into another cell.
struct TCellIndex {
  TCellBits cells;
  TMonster* first[MAX_CAVE_SIZE][MAX_CAVE_SIZE] = {};
  int strays = 0;

  void Enter(TMonster& m) {
    m.indexed = true;
    m.indexX = m.x >> CELL_SHIFT;  // floor, for drift past the edge too
    m.indexY = m.y >> CELL_SHIFT;
    if (!OnGrid(m.indexX, m.indexY)) {
      ++strays;
      return;
    }
    m.nextInCell = first[m.indexX][m.indexY];
    first[m.indexX][m.indexY] = &m;
    cells.Set(m.indexX, m.indexY);
  }

  void Leave(TMonster& m) {
    m.indexed = false;
    if (!OnGrid(m.indexX, m.indexY)) {
      --strays;
      return;
    }
    TMonster** link = &first[m.indexX][m.indexY];
    while (*link && *link != &m) link = &(*link)->nextInCell;
    if (*link) *link = m.nextInCell;
    m.nextInCell = nullptr;
    if (!first[m.indexX][m.indexY]) cells.Set(m.indexX, m.indexY, false);
  }

  void Clear() {
    for (TMonster& m : TMonster::monsterList) m.indexed = false;
    cells.Clear();
    for (auto& column : first) std::fill(std::begin(column), std::end(column), nullptr);
    strays = 0;
  }

  // Whether an entered monster lies less than reach from (px, py) on both
  // axes (reach at most CELL_SIZE).
  bool AnyNear(int px, int py, int reach) const {
    const int x0 = std::max(0, (px - reach + 1) >> CELL_SHIFT),
              x1 = std::min(MAX_CAVE_SIZE - 1, (px + reach - 1) >> CELL_SHIFT);
    const int y0 = std::max(0, (py - reach + 1) >> CELL_SHIFT),
              y1 = std::min(MAX_CAVE_SIZE - 1, (py + reach - 1) >> CELL_SHIFT);
    for (int cy = y0; cy <= y1; ++cy) {
      if (!(cells.Row(cy) & TCellBits::Span(x0, x1))) continue;
      for (int cx = x0; cx <= x1; ++cx) {
        if (!cells.Test(cx, cy)) continue;
        for (const TMonster* m = first[cx][cy]; m; m = m->nextInCell)
          if (std::abs(m->x - px) < reach && std::abs(m->y - py) < reach) return true;
      }
    }
    return false;
  }
} index;

// The eyes' angle in degrees, clockwise from straight up: at the player
// while chasing or without a heading, else along the path.
float EyeAngle(const TMonster& m) {
  if (m.dir == dirNone || m.state == stateChasing) {
    const double toward =
        std::atan2(double(player->x - m.x), double(player->y - m.y)) * 180.0 / std::numbers::pi;
    return float(180.0 - toward);
  }
  if (m.xd > 0) return 90;
  if (m.yd > 0) return 180;
  if (m.xd < 0) return 270;
  return 0;
}

void DrawEyes(const TMonster& m, float sx, float sy) {
  plat::SetRotation(player ? EyeAngle(m) : 0.0f);
  plat::DrawImage(imgNasties, sx - float(monsterEyeX), sy - float(monsterEyeY), imgEye + 1);
  if (monsterEyeX > 0)
    plat::DrawImage(imgNasties, sx + float(monsterEyeX), sy - float(monsterEyeY), imgEye + 1);
  plat::SetRotation(0);
}

}  // namespace

int TMonster::Reach(int code) {
  return code == BOULDER || code == EGG || code == GLOOP ? 48 : CELL_SIZE;
}

void TMonster::Check(int code, int px, int py) {
  if (code < 0 || code >= NUM_MAP_CODES) return;
  const int reach = Reach(code);
  auto near = [&](const TMonster& m) {
    return std::abs(m.x - px) < reach && std::abs(m.y - py) < reach;
  };
  // Most calls touch nobody: a plain look first, the pass only for a kill.
  if (index.strays == 0 ? !index.AnyNear(px, py, reach) : !monsterList.AnyOf(near)) return;
  plat::TPlacedFrame object;
  object.image = imgTiles.get();
  object.x = float(px);
  object.y = float(py);
  object.frame = objImages[code];
  monsterList.Walk([&](TMonster& m) {
    if (!near(m)) return;
    plat::TPlacedFrame body;
    body.image = imgNasties.get();
    body.x = float(m.x);
    body.y = float(m.y);
    body.frame = 0;
    if (plat::ImagesCollide(body, object)) m.Kill();
  });
}

void TMonster::Entered(TMonster& m) {
  index.Enter(m);
}

void TMonster::Reentered(TMonster& m) {
  index.Leave(m);
  index.Enter(m);
}

void TMonster::MarkAround(TCellBits& cells) {
  if (index.strays > 0) {
    cells.Clear();
    for (const TMonster& m : monsterList) {
      const int cx = m.x >> CELL_SHIFT, cy = m.y >> CELL_SHIFT;  // floor
      const uint64_t columns = TCellBits::Span(cx - 1, cx + 1);
      for (int y = cy - 1; y <= cy + 1; ++y) cells.SetColumns(y, columns);
    }
    return;
  }
  cells.SetAround(index.cells);
}

void TMonster::Kill() {
  // Out of the list first, so that nothing this death sets off meets the
  // monster again; it is destroyed when this call ends.
  const auto self = monsterList.Take(this);
  if (!self) return;
  index.Leave(*this);
  // The cell keeps a rock's or the player's claim; only the monster's own
  // mark gives way to the tile.
  const int cell = level->map[LAYER_OBJECT][mapX][mapY];
  if (cell == MONSTER || cell == CRACKED_EGG)
    level->SetObject(mapX, mapY, level->map[LAYER_BASE][mapX][mapY]);
  if (TGloop::map[mapX][mapY]) TGloop::Kill(mapX, mapY, 0);
  MonsterDied(x, y);
}

void TMonster::DeleteAll() {
  index.Clear();
  monsterList.Clear();
  if (level) level->numMonsters = 0;
}

void TMonster::Draw(int camX, int camY) {
  for (const TMonster& m : monsterList) {
    // A hatching monster shows only as the cracked egg of its cell.
    if (m.state == stateHatching) continue;
    const float sx = float(m.x - camX), sy = float(m.y - camY);
    if (monsterType != mTypeAnimated) DrawEyes(m, sx, sy);
    const int* row = monsterAnims[std::clamp(m.anim, 0, MONSTER_ANIMS - 1)];
    plat::DrawImage(imgNasties, sx, sy, RowFrame(row, m.frame));
  }
}

void TMonster::AddToMap() {
  const int d = std::max(1, 4 / std::max(1, level->mapScale));
  for (const TMonster& m : monsterList)
    plat::DrawImage(imgTiles, float(m.x / d), float(m.y / d), MAP_MARK_FRAME);
}
