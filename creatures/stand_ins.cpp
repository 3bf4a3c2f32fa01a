// Stand-ins for the inhabitants until they are built: the lists and grids
// fill and empty as the cave expects, the counts that creation makes are
// kept, and the random draws of creation happen in their order, but nothing
// moves, shimmers or hunts yet.
#include <algorithm>

#include "cave/game_level.h"
#include "cave/random.h"
#include "creatures/creatures.h"

// Each kind's list owns its objects, while the gem, rock and gloop grids hold plain pointers into
// those lists for lookup by cell. Create fills both, and Kill frees the object through the list
// and then nulls its cell, so list and grid have to change together. Calls to TBoulder::Kill and
// TMonster::Check are also recorded in vectors that nothing here empties.
std::vector<std::unique_ptr<TGem>> TGem::list;
TGem* TGem::map[CREATURE_GRID][CREATURE_GRID];
int TGem::nextColour = 0;
std::vector<std::unique_ptr<TBoulder>> TBoulder::list;
TBoulder* TBoulder::map[CREATURE_GRID][CREATURE_GRID];
std::vector<TBoulder::TKillCall> TBoulder::killCalls;
std::vector<std::unique_ptr<TPulsator>> TPulsator::list;
std::vector<std::unique_ptr<TMonster>> TMonster::list;
std::vector<TMonster::TCheckCall> TMonster::checkCalls;
std::vector<std::unique_ptr<TGloop>> TGloop::list;
TGloop* TGloop::map[CREATURE_GRID][CREATURE_GRID];

namespace {

bool OnGrid(int x, int y) {
  return x >= 0 && x < CREATURE_GRID && y >= 0 && y < CREATURE_GRID;
}

// Matches by address and destroys the object, so the caller's grid pointer dangles until it is
// nulled.
template <typename T>
void Remove(std::vector<std::unique_ptr<T>>& list, const T* object) {
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [object](const std::unique_ptr<T>& each) { return each.get() == object; }),
      list.end());
}

template <typename T>
void ClearGrid(T* (&grid)[CREATURE_GRID][CREATURE_GRID]) {
  for (auto& column : grid) std::fill(std::begin(column), std::end(column), nullptr);
}

}  // namespace

void TGem::Create(int x, int y) {
  // An off-grid gem leaves before the colour step and the random draw, so it shifts neither
  // sequence.
  if (!OnGrid(x, y)) return;
  auto gem = std::make_unique<TGem>();
  gem->x = x;
  gem->y = y;
  gem->colour = nextColour;
  // Colours run 0 to 5 and then start again: (5 + 1) % 6 is 0. DeleteAll leaves the counter where
  // it stands.
  nextColour = (nextColour + 1) % 6;
  gem->delay = RandMax(2000);
  // The grid takes its pointer before the move, which leaves gem null.
  map[x][y] = gem.get();
  list.push_back(std::move(gem));
}

void TGem::update() {}
void TGem::Draw(int, int, int, int) {}

void TGem::Kill(int x, int y) {
  if (!OnGrid(x, y) || !map[x][y]) return;
  Remove(list, map[x][y]);
  map[x][y] = nullptr;
}

void TGem::DeleteAll() {
  list.clear();
  ClearGrid(map);
}

void TBoulder::Create(int code, int x, int y) {
  if (!OnGrid(x, y)) return;
  auto rock = std::make_unique<TBoulder>();
  rock->code = code;
  rock->x = x;
  rock->y = y;
  // Only a boulder uses up a random draw; other codes get angle 0 without one.
  rock->angle = code == BOULDER ? RandMax(359) : 0;
  if (code == EGG && level) {
    ++level->numMonsters;
    ++level->numTasks;
  }
  map[x][y] = rock.get();
  list.push_back(std::move(rock));
}

void TBoulder::Update() {}
void TBoulder::Push(int, int, int) {}

void TBoulder::Kill(int x, int y, int quiet) {
  // Recorded before the tests, so calls for off-grid or empty cells are kept too.
  killCalls.push_back({x, y, quiet});
  if (!OnGrid(x, y) || !map[x][y]) return;
  Remove(list, map[x][y]);
  map[x][y] = nullptr;
  if (level) level->map[0][x][y] = level->map[1][x][y];
}

void TBoulder::Draw(int, int) {}
void TBoulder::AddToMap() {}

void TBoulder::DeleteAll() {
  list.clear();
  ClearGrid(map);
}

void TPulsator::Create(int x, int y) {
  auto pulsator = std::make_unique<TPulsator>();
  pulsator->x = x;
  pulsator->y = y;
  list.push_back(std::move(pulsator));
}

void TPulsator::Update() {}
int TPulsator::CheckMove(int, int) {
  return 0;
}
void TPulsator::Draw(int, int) {}
void TPulsator::AddToMap() {}

void TPulsator::DeleteAll() {
  list.clear();
  if (level) level->numPulsators = 0;
}

void TMonster::Update() {}
int TMonster::CheckMove(int, int) {
  return 0;
}
void TMonster::Check(int code, int px, int py) {
  checkCalls.push_back({code, px, py});
}
void TMonster::Draw(int, int) {}
void TMonster::AddToMap() {}

void TMonster::DeleteAll() {
  list.clear();
  // This also drops what eggs added in TBoulder::Create; numTasks is left alone.
  if (level) level->numMonsters = 0;
}

void TGloop::Create(int x, int y, int full) {
  if (!OnGrid(x, y)) return;
  auto gloop = std::make_unique<TGloop>();
  gloop->x = x;
  gloop->y = y;
  // A gloop created full starts at 0, another at 50 times the level's speed: speed 3 gives 150.
  gloop->pDelay = full ? 0 : (level ? level->gloopSpeed * 50 : 0);
  gloop->deadly = full ? 1 : 0;
  map[x][y] = gloop.get();
  list.push_back(std::move(gloop));
}

void TGloop::Update() {}
int TGloop::CheckMove(int, int, int) {
  return 0;
}
void TGloop::Draw(int, int, int, int) {}

void TGloop::Kill(int x, int y, int) {
  if (!OnGrid(x, y) || !map[x][y]) return;
  Remove(list, map[x][y]);
  map[x][y] = nullptr;
  if (level) level->map[0][x][y] = level->map[1][x][y];
  const int beside[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (const auto& step : beside) {
    const int nx = x + step[0], ny = y + step[1];
    // Side neighbours go too while their pDelay is above 0. They are removed directly, not through
    // Kill, so the effect stops after one cell: killing (5, 5) can take (5, 4) but not (5, 3).
    if (OnGrid(nx, ny) && map[nx][ny] && map[nx][ny]->pDelay > 0) {
      Remove(list, map[nx][ny]);
      map[nx][ny] = nullptr;
    }
  }
}

void TGloop::DeleteAll() {
  list.clear();
  ClearGrid(map);
}
