// Gems: colours handed out in a fixed cycle of six, and a shimmer of 21
// frames after a random pause of each gem's own.
#include "creatures/gem.h"

#include "cave/game_level.h"
#include "cave/random.h"
#include "media/assets.h"
#include "platform/graphics.h"

// Keeps every gem both in a list, which updates walk, and in a grid, which drawing and removal
// look up by cell. Creating or removing a gem must therefore change both.
TObjectList<TGem> TGem::gemList;
TCreatureGrid<TGem> TGem::map;
int TGem::nextColour = 0;

namespace {

constexpr int COLOURS = 6;
constexpr int SHIMMER_FRAMES = 21;

}  // namespace

void TGem::Create(int x, int y) {
  if (!OnGrid(x, y)) return;
  TGem& gem = gemList.Add();
  PlaceOnCell(gem, x, y);
  gem.colour = nextColour;
  gem.animDelay = RandMax(2000);
  gem.frame = 0;
  map[x][y] = &gem;
  nextColour = (nextColour + 1) % COLOURS;
}

void TGem::update() {
  gemList.Walk([](TGem& gem) {
    // The tick that brings animDelay to 0 leaves frame at 0, so frames 0 to 20 last one tick each
    // and the 21st shimmer step starts a new pause.
    if (gem.animDelay != 0) {
      --gem.animDelay;
    } else if (++gem.frame == SHIMMER_FRAMES) {
      gem.frame = 0;
      gem.animDelay = RandRange(1000, 2000);
    }
  });
}

void TGem::Draw(int cellX, int cellY, int drawX, int drawY) {
  if (!OnGrid(cellX, cellY) || !map[cellX][cellY]) return;
  const TGem& gem = *map[cellX][cellY];
  plat::DrawImage(imgGems, float(drawX), float(drawY), gem.colour);
  if (gem.animDelay == 0) plat::DrawImage(imgShimmer, float(drawX), float(drawY), gem.frame);
}

void TGem::Kill(int x, int y) {
  if (!OnGrid(x, y) || !map[x][y]) return;
  gemList.Remove(map[x][y]);
  map[x][y] = nullptr;
}

void TGem::DeleteAll() {
  // Must run before Clear, since the cells to empty are read from the gems themselves.
  for (const TGem& gem : gemList) map[gem.mapX][gem.mapY] = nullptr;
  gemList.Clear();
}
