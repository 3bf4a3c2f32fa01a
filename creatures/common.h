// What the kinds of cave inhabitant share: the grids of references, the
// freeze that stops creatures while the play field fades, the player dies or
// travels by transporter, the pixel-exact touch of the player, and the
// stepping of a creature's animation row.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "platform/image.h"
#include "startup/anims.h"

// A 64 x 64 grid of references indexed [x][y]; none where the cell has no
// object of the kind.
template <typename T>
using TCreatureGrid = T* [MAX_CAVE_SIZE][MAX_CAVE_SIZE];

template <typename T>
void ClearGrid(TCreatureGrid<T>& grid) {
  for (auto& column : grid) std::fill(std::begin(column), std::end(column), nullptr);
}

inline bool OnGrid(int x, int y) {
  return x >= 0 && x < MAX_CAVE_SIZE && y >= 0 && y < MAX_CAVE_SIZE;
}

// Stands an inhabitant on cell (x, y): its cell and its cave pixels.
template <typename T>
void PlaceOnCell(T& who, int x, int y) {
  who.mapX = x;
  who.mapY = y;
  who.x = x * CELL_SIZE;
  who.y = y * CELL_SIZE;
}

// One bit per cell of the grid, a row in a word: cheap to clear, to test
// and to search along a row.
class TCellBits {
  static_assert(MAX_CAVE_SIZE <= 64, "a row of cells is held in one 64-bit word");

 public:
  void Clear() { std::fill(std::begin(rows_), std::end(rows_), 0); }
  // Cells off the grid are never set.
  void Set(int x, int y, bool on = true) {
    if (!OnGrid(x, y)) return;
    const uint64_t bit = uint64_t(1) << x;
    rows_[y] = on ? rows_[y] | bit : rows_[y] & ~bit;
  }
  bool Test(int x, int y) const { return OnGrid(x, y) && (rows_[y] >> x & 1) != 0; }
  // Row y's bits, column x in bit x; the caller keeps y on the grid.
  uint64_t Row(int y) const { return rows_[y]; }
  // Sets the cells of row y whose columns are set in `columns`; a row off
  // the grid is left alone.
  void SetColumns(int y, uint64_t columns) {
    if (y >= 0 && y < MAX_CAVE_SIZE) rows_[y] |= columns;
  }
  // The columns from..to, both included, that lie on the grid, as a mask.
  static uint64_t Span(int from, int to) {
    from = std::max(from, 0);
    to = std::min(to, MAX_CAVE_SIZE - 1);
    if (from > to) return 0;
    const uint64_t upTo = to == MAX_CAVE_SIZE - 1 ? ~uint64_t(0) : (uint64_t(1) << (to + 1)) - 1;
    return upTo & ~((uint64_t(1) << from) - 1);
  }
  // Sets exactly the cells that are set in `from` or beside one that is,
  // diagonally too.
  void SetAround(const TCellBits& from) {
    auto widened = [&](int y) {
      const uint64_t row = y < MAX_CAVE_SIZE ? from.rows_[y] : 0;
      return row | row << 1 | row >> 1;
    };
    uint64_t above = 0, here = widened(0);
    for (int y = 0; y < MAX_CAVE_SIZE; ++y) {
      const uint64_t below = widened(y + 1);
      rows_[y] = above | here | below;
      above = here;
      here = below;
    }
  }
  // The first set column from x on in row y; MAX_CAVE_SIZE for none.
  int Next(int x, int y) const {
    const uint64_t bits = x >= 0 && x < MAX_CAVE_SIZE ? rows_[y] >> x : 0;
    return bits ? x + std::countr_zero(bits) : MAX_CAVE_SIZE;
  }

 private:
  uint64_t rows_[MAX_CAVE_SIZE] = {};
};

// True while pulsators, monsters and gloop stand still: a transporter
// journey, a backdrop fade that is not exactly 0, or a dying player.
// Inline, as every creature asks every tick.
inline bool CreaturesFrozen() {
  return teleport != teleNone || fadeLevel != 0.0f || (player && player->dying != deathNone);
}
// True while a creature can touch the player: alive and not travelling.
inline bool PlayerTouchable() {
  return player && player->dying == deathNone && teleport == teleNone;
}

// True when cave position (x, y) is less than CELL_SIZE pixels from the
// player's on both axes. Inline: a cheap test before the pixel-exact one.
inline bool NearPlayer(int x, int y) {
  return player && std::abs(x - player->x) < CELL_SIZE && std::abs(y - player->y) < CELL_SIZE;
}
// True when the frame, placed by its centre at cave position (x, y), is
// near the player and overlaps the player's collision frame pixel by
// pixel.
bool TouchesPlayer(const plat::ImageRef& image, int frame, int x, int y, float scale = 1);

// Points for a killed monster, a destroyed egg or a caught pulsator.
constexpr int CATCH_POINTS = 500;
// What a monster's death (or an egg's) gives and takes, at cave pixel
// (x, y): the points and their message, the monster count, counter and
// task, the monster doors once none is left, the sound and the explosion.
void MonsterDied(int x, int y);

// One tick of a creature's animation row (column 0 the ticks per frame,
// then frames up to a negative end mark): when the countdown reaches 0 the
// next column is shown, and the row starts again at column 1 at the end
// mark or at the row's last column. A countdown that has passed 0 (ticks
// per frame below 1) stays on its frame.
// frameTime is the countdown, frameDelay the ticks per frame, as for the
// player and the tile animations.
inline void StepAnimRow(const int* row, int& frame, int& frameTime, int frameDelay) {
  if (frameTime < 0) return;  // passed 0 already: it never comes round again
  if (--frameTime != 0) return;
  frameTime = frameDelay;
  ++frame;
  if (frame >= MONSTER_ANIM_COLUMNS || row[frame] < 0) frame = 1;
}
// The value in a column of a row, the column kept inside the row.
inline int RowFrame(const int* row, int frame) {
  return row[std::clamp(frame, 0, MONSTER_ANIM_COLUMNS - 1)];
}
