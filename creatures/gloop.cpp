// Gloop: growth unseen, the fade-in that ends deadly, spreading into open
// neighbours, killing monsters that touch it, and removal.
#include "creatures/gloop.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/monster.h"

TObjectList<TGloop> TGloop::gloopList;
TCreatureGrid<TGloop> TGloop::map;

namespace {

constexpr int GROWTH_UNIT = 50;  // ticks of growth per unit of gloop speed
constexpr int FADE_TICKS = 50;

// The cells that hold gloop, the grid's entries as bits for the tests that
// spreading makes every tick. Every write to the grid goes through SetCell.
TCellBits gloopCells;

void SetCell(int x, int y, TGloop* gloop) {
  TGloop::map[x][y] = gloop;
  gloopCells.Set(x, y, gloop != nullptr);
}

// Whether the code of a cell inside the cave lets gloop in (the tile under
// the player counts).
inline bool OpenCode(const TGameLevel& cave, int x, int y) {
  int code = cave.map[LAYER_OBJECT][x][y];
  if (code == PLAYER) code = cave.map[LAYER_BASE][x][y];
  return objMovementData[moverGloop][code] != 0;
}

// Whether gloop may be at the cell: inside the cave, on a code open to it
// (the tile under the player), and for a new cell one without gloop.
inline bool CanBeAt(const TGameLevel& cave, int x, int y, bool own) {
  if (!cave.Inside(x, y)) return false;
  // Where the cave has grown over, a neighbour mostly holds gloop already.
  if (!own && gloopCells.Test(x, y)) return false;
  return OpenCode(cave, x, y);
}

// Takes the gloop out of the grid and the list, leaving the cave's layers.
void Remove(TGloop& gloop) {
  SetCell(gloop.mapX, gloop.mapY, nullptr);
  TGloop::gloopList.Remove(&gloop);
}

void Grow(TGloop& g) {
  if (!CanBeAt(*level, g.mapX, g.mapY, true)) {
    Remove(g);  // something moved in: a rock, a shut door
    return;
  }
  if (--g.pDelay == 0) level->SetObject(g.mapX, g.mapY, GLOOP);
}

void FadeIn(TGloop& g) {
  if (--g.fade != 0) return;
  g.deadly = 1;
  if (player && std::abs(g.x - player->x) < CELL_SIZE && std::abs(g.y - player->y) < CELL_SIZE)
    player->Kill(0);
}

// The cells round the monsters, where grown gloop may touch one. Monsters
// do not move while the gloop is updated; one that dies in the pass leaves
// a mark that only costs a look.
TCellBits monstersNear;
bool anyMonster = false;

// The part of the grid inside the cave, fixed for a pass: the columns as a
// mask, and the rows.
struct TArea {
  uint64_t columns = 0;
  int height = 0;
};

TArea AreaOf(const TGameLevel& cave) {
  TArea area;
  area.columns =
      cave.width >= MAX_CAVE_SIZE ? ~uint64_t(0) : (uint64_t(1) << std::max(cave.width, 0)) - 1;
  area.height = std::min(cave.height, MAX_CAVE_SIZE);
  return area;
}

// The neighbours, up, right, down, left, that are inside the cave and hold
// no gloop, as bits 0..3: the cells that spreading must look at. Most grown
// gloop lies among gloop and cave edges and has none. Creating gloop in one
// of them changes no other's bit.
inline unsigned FreeNeighbours(const TArea& area, int x, int y) {
  auto row = [&](int at) -> uint64_t {
    return at >= 0 && at < area.height ? area.columns & ~gloopCells.Row(at) : 0;
  };
  const uint64_t here = row(y);
  const uint64_t sides = (x + 1 < MAX_CAVE_SIZE ? here >> (x + 1) & 1 : 0) << 1 |
                         (x > 0 ? here >> (x - 1) & 1 : 0) << 3;
  return unsigned((row(y - 1) >> x & 1) | (row(y + 1) >> x & 1) << 2 | sides);
}

// The grown gloop that a pass must look at: beside a free cell whose code
// lets gloop in, or within a monster's reach. All other grown gloop spreads
// nowhere and touches nobody, for in a pass without a monster's death
// codes change only under gloop (which turns to GLOOP), created gloop only
// takes free cells, and growing gloop goes only from a cell closed to it.
TCellBits mustLook;
// Set once a monster dies in the pass, which may free cells and change
// codes anywhere: from then on every grown gloop looks.
bool lookAtAll = false;

// Free cells beside gloop that were found shut to it, and whose object
// code has not been written since: most free cells beside grown gloop are
// walls and the like that stay so, and need not be read every pass. A cell
// holding the player is never kept, for there the tile under the player
// decides, which changes without a write to the object layer. The object
// layer is written during play through TGameLevel::SetObject alone (which
// calls CellChanged), and by a level's preparation after DeleteAll.
TCellBits shut;

void MarkMustLook(const TArea& area) {
  mustLook.Clear();
  for (int y = 0; y < area.height; ++y) {
    const uint64_t here = gloopCells.Row(y);
    const uint64_t above = y > 0 ? gloopCells.Row(y - 1) : 0;
    const uint64_t below = y + 1 < MAX_CAVE_SIZE ? gloopCells.Row(y + 1) : 0;
    uint64_t free = area.columns & ~here & (here << 1 | here >> 1 | above | below) & ~shut.Row(y);
    while (free) {
      const int x = std::countr_zero(free);
      free &= free - 1;
      if (!OpenCode(*level, x, y)) {
        if (level->map[LAYER_OBJECT][x][y] != PLAYER) shut.Set(x, y);
        continue;
      }
      mustLook.SetColumns(y, TCellBits::Span(x - 1, x + 1));
      mustLook.SetColumns(y - 1, TCellBits::Span(x, x));
      mustLook.SetColumns(y + 1, TCellBits::Span(x, x));
    }
  }
}

// Gloop that is growing or fading in, in list order with the creation
// number and the cell each had, so that a pass need not walk the grown
// gloop that has nothing to do. An entry whose gloop has gone (its cell
// empty or its place taken by another) no longer matches and is dropped;
// the cell is asked first, so a gone gloop is never read.
struct TYoung {
  TGloop* gloop;
  uint64_t born;
  int x, y;
};
std::vector<TYoung> young;
uint64_t gloopBorn = 0;

TYoung EntryOf(TGloop& g) {
  return {&g, g.born, g.mapX, g.mapY};
}

bool Alive(const TYoung& entry) {
  return TGloop::map[entry.x][entry.y] == entry.gloop && entry.gloop->born == entry.born;
}

bool Growing(const TGloop& g) {
  return g.pDelay > 0 || g.fade > 0;
}

void Visit(TGloop& g, const TArea& area);

// The pass: growing gloop, and grown gloop where it must look, in list
// order, as a walk of the whole list would meet them (the others would do
// nothing). Once a monster's death makes every grown gloop look, the rest
// of the list is walked as it stands.
void VisitSome(const TArea& area) {
  static std::vector<TYoung> grown;
  grown.clear();
  for (int y = 0; y < area.height; ++y) {
    uint64_t bits = mustLook.Row(y) & gloopCells.Row(y) & area.columns;
    while (bits) {
      const int x = std::countr_zero(bits);
      bits &= bits - 1;
      TGloop* g = TGloop::map[x][y];
      if (!Growing(*g)) grown.push_back(EntryOf(*g));
    }
  }
  std::sort(grown.begin(), grown.end(),
            [](const TYoung& a, const TYoung& b) { return a.born < b.born; });
  size_t nextYoung = 0, nextGrown = 0;
  // young grows during the pass: entries are read by position.
  while (nextYoung < young.size() || nextGrown < grown.size()) {
    const bool takeYoung =
        nextGrown >= grown.size() ||
        (nextYoung < young.size() && young[nextYoung].born < grown[nextGrown].born);
    const TYoung next = takeYoung ? young[nextYoung++] : grown[nextGrown++];
    if (!Alive(next)) continue;
    const bool last = TGloop::gloopList.Last() == next.gloop;
    Visit(*next.gloop, area);
    if (last) return;
    if (lookAtAll) {
      TGloop::gloopList.WalkOn([&next](const TGloop& g) { return g.born > next.born; },
                               [&area](TGloop& g) { Visit(g, area); });
      return;
    }
  }
}

void Spread(const TGloop& g, const TArea& area) {
  const int x = g.mapX, y = g.mapY;
  if (!lookAtAll && !mustLook.Test(x, y)) return;
  if (const unsigned free = FreeNeighbours(area, x, y)) {
    const int beside[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};  // up, right, down, left
    for (int i = 0; i < 4; ++i) {
      if (!(free >> i & 1)) continue;
      const int nx = x + beside[i][0], ny = y + beside[i][1];
      if (OpenCode(*level, nx, ny)) TGloop::Create(nx, ny, 0);
    }
  }
  if (anyMonster && monstersNear.Test(x, y)) {
    const size_t before = TMonster::monsterList.size();
    TMonster::Check(GLOOP, g.x, g.y);
    if (TMonster::monsterList.size() != before) lookAtAll = true;
  }
}

void Visit(TGloop& g, const TArea& area) {
  if (g.pDelay > 0) {
    Grow(g);
  } else if (g.fade > 0) {
    FadeIn(g);
  } else {
    Spread(g, area);
  }
}

}  // namespace

void TGloop::Create(int x, int y, int full) {
  if (!OnGrid(x, y)) return;
  TGloop& g = gloopList.Add();
  PlaceOnCell(g, x, y);
  if (full) {
    g.pDelay = 0;
    g.fade = 0;
    g.deadly = 1;
  } else {
    // A speed of 0 counts as 1: new gloop always grows before it shows.
    g.pDelay = std::max(1, level->gloopSpeed) * GROWTH_UNIT;
    g.fade = FADE_TICKS;
    g.deadly = 0;
  }
  g.born = ++gloopBorn;
  if (!full) young.push_back(EntryOf(g));
  SetCell(x, y, &g);
}

void TGloop::Update() {
  if (!level || CreaturesFrozen()) return;
  anyMonster = !TMonster::monsterList.empty();
  const TArea area = AreaOf(*level);
  MarkMustLook(area);
  if (anyMonster) {
    TMonster::MarkAround(monstersNear);
    for (int y = 0; y < MAX_CAVE_SIZE; ++y) mustLook.SetColumns(y, monstersNear.Row(y));
  }
  lookAtAll = false;
  {
    TObjectList<TGloop>::THold hold(gloopList);
    VisitSome(area);
  }
  std::erase_if(young, [](const TYoung& each) {
    return !Alive(each) || !Growing(*each.gloop);
  });
}

int TGloop::CheckMove(int x, int y, int own) {
  return CanBeAt(*level, x, y, own != 0) ? 1 : 0;
}

void TGloop::Kill(int x, int y, int flag) {
  (void)flag;  // the callers' flag changes nothing
  if (!level->Inside(x, y) || !map[x][y]) return;
  Remove(*map[x][y]);
  level->SetObject(x, y, level->map[LAYER_BASE][x][y]);
  // Growing gloop beside it goes too, whichever gloop spawned it.
  const struct {
    bool inside;
    int x, y;
  } beside[4] = {{x > 0, x - 1, y},
                 {x < level->width - 1, x + 1, y},
                 {y > 0, x, y - 1},
                 {y < level->height - 1, x, y + 1}};
  for (const auto& cell : beside) {
    TGloop* neighbour = cell.inside ? map[cell.x][cell.y] : nullptr;
    if (neighbour && neighbour->pDelay > 0) Remove(*neighbour);
  }
}

void TGloop::DeleteAll() {
  gloopList.Clear();
  young.clear();
  ClearGrid(map);
  gloopCells.Clear();
  shut.Clear();
}

void TGloop::CellChanged(int x, int y) {
  shut.Set(x, y, false);
}
