// A fingerprint of what the cave tick does: twelve generated 64 x 64 caves
// (rock piles, egg rooms, pulsator loops, gloop pools and springs, and
// scattered cells), each played for 6,000 ticks, or until the player dies,
// on the headless backend. In half of them the player walks about on a
// fixed pattern of held arrow keys; in the rest it sits sealed in. After
// every tick the hash takes in both layers of every cell, the player's
// place and score and every inhabitant of each list in list order; at the
// end, the tick the cave ended on. It prints one line per cave and the
// hash of all twelve, so two builds that should behave alike can be
// compared: the output must be identical.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/bench_cave.h"
#include "cave/level_source.h"
#include "creatures/creatures.h"
#include "platform/input.h"

namespace {

constexpr int CAVES = 12;
constexpr int TICKS = 6000;

// The benchmark's own numbers, apart from the game's random numbers.
struct TLcg {
  uint32_t state;
  uint32_t Next(uint32_t below) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % below;
  }
};

using TBlock = std::vector<std::string>;
const TBlock ROCK_PILE = {".oooooo.", ".oeoeoo.", ".::::::.", "........",
                          "..o..o..", "........", ".:.::.:.", "........"};
const TBlock PULSATOR_LOOP = {"########", "#&.....#", "#.####.#", "#.#..#.#",
                              "#.####&#", "#......#", "########", "...C...."};
const TBlock GLOOP_POOL = {"########", "#.g....#", "#......#", "#....g.#",
                           "#......#", "#......#", "########", "........"};
const TBlock GLOOP_SPRING = {"........", "..g.....", "........", ".....g..",
                             "........", ":::.::::", "........", "........"};
const TBlock EGG_ROOM = {".e.e.e.e", "........", "..o.....", "........",
                         "....o...", "........", "........", "::::::::"};
const TBlock SEALED = {"########", "#@#.....", "###.....", "........",
                       "......E.", "........", "........", "........"};
const TBlock OPEN = {"........", ".@......", "........", "...**...",
                     "...**...", "......E.", "........", "........"};

// Cells of a scattered block, weighted toward open space and earth.
constexpr const char SCATTER[] = "......:::::oo*e&g#C|/d";

TBlock ScatterBlock(TLcg& lcg) {
  TBlock block(8, std::string(8, '.'));
  for (auto& row : block)
    for (char& cell : row) cell = SCATTER[lcg.Next(sizeof SCATTER - 1)];
  return block;
}

std::string CaveSource(int cave, TLcg& lcg) {
  const TBlock* kinds[] = {&ROCK_PILE, &EGG_ROOM, &PULSATOR_LOOP, &GLOOP_POOL, &GLOOP_SPRING};
  std::vector<std::string> rows(64, std::string(64, '.'));
  for (int by = 0; by < 8; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      TBlock scattered;
      const TBlock* block = nullptr;
      if (bx == 0 && by == 0) {
        block = cave % 2 ? &OPEN : &SEALED;
      } else if (const uint32_t pick = lcg.Next(7); pick < 5) {
        block = kinds[pick];
      } else {
        scattered = ScatterBlock(lcg);
        block = &scattered;
      }
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[size_t(8 * by + y)][size_t(8 * bx + x)] = (*block)[y][x];
    }
  }
  std::string source = "level\ntime 0\n";
  source += "gloop " + std::to_string(cave % 3) + "\n";
  source += "doors " + std::to_string(2 + cave % 4) + "\n";
  source += "monsters " + std::to_string(cave % 4 == 0 ? 0 : 3 * cave) + "\nmap\n";
  for (const std::string& row : rows) source += row + "\n";
  return source + "\nend\n";
}

struct THash {
  uint64_t value = 1469598103934665603ull;
  void Add(uint64_t word) {
    value ^= word;
    value *= 1099511628211ull;
  }
  void Add(float number) {
    uint32_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    Add(uint64_t(bits));
  }
};

void HashTick(THash& hash) {
  for (int layer = 0; layer < 2; ++layer)
    for (int x = 0; x < level->width; ++x)
      for (int y = 0; y < level->height; ++y) hash.Add(uint64_t(uint32_t(level->map[layer][x][y])));
  hash.Add(uint64_t(player->x) << 32 | uint32_t(player->y));
  hash.Add(uint64_t(uint32_t(player->score)));
  hash.Add(uint64_t(uint32_t(level->numMonsters)) << 32 | uint32_t(level->numTasks));
  for (const TBoulder& r : TBoulder::rockList) {
    hash.Add(uint64_t(uint32_t(r.x)) << 32 | uint32_t(r.y));
    hash.Add(uint64_t(uint32_t(r.mapX)) << 32 | uint32_t(r.mapY));
    hash.Add(uint64_t(r.obj) << 48 | uint64_t(r.falling) << 40 | uint64_t(r.saveNubb) << 32 |
             uint32_t(r.stepCount));
    hash.Add(uint64_t(uint32_t(r.xDir)) << 32 | uint32_t(r.yDir));
    hash.Add(r.angle);
  }
  for (const TMonster& m : TMonster::monsterList) {
    hash.Add(uint64_t(uint32_t(m.x)) << 32 | uint32_t(m.y));
    hash.Add(uint64_t(uint32_t(m.mapX)) << 32 | uint32_t(m.mapY));
    hash.Add(uint64_t(m.state) << 48 | uint64_t(m.dir) << 32 | uint32_t(m.stepCount));
    hash.Add(uint64_t(uint32_t(m.mDelay)) << 32 | uint32_t(m.frame));
  }
  for (const TPulsator& p : TPulsator::pulsatorList) {
    hash.Add(uint64_t(uint32_t(p.x)) << 32 | uint32_t(p.y));
    hash.Add(uint64_t(uint32_t(p.dir)) << 32 | uint32_t(p.stepCount));
    hash.Add(p.size);
  }
  for (const TGloop& g : TGloop::gloopList) {
    hash.Add(uint64_t(uint32_t(g.mapX)) << 32 | uint32_t(g.mapY));
    hash.Add(uint64_t(uint32_t(g.pDelay)) << 32 | uint32_t(g.fade) << 1 | uint32_t(g.deadly));
  }
  for (const TGem& g : TGem::gemList)
    hash.Add(uint64_t(uint32_t(g.animDelay)) << 32 | uint32_t(g.frame) << 8 | uint32_t(g.colour));
}

// The arrow held for the next stretch of ticks; 0 for none.
int WalkKey(TLcg& lcg) {
  constexpr int keys[] = {0, 37, 38, 39, 40, 39, 40};
  return keys[lcg.Next(sizeof keys / sizeof keys[0])];
}

}  // namespace

int main() {
  TLcg lcg{24};
  std::string sets;
  std::vector<std::string> sources;
  for (int cave = 0; cave < CAVES; ++cave) sources.push_back(CaveSource(cave, lcg));
  std::string all = "title \"hash\"\n";
  for (const std::string& source : sources) all += source;
  std::string error;
  const auto set = ParseLevelSource(all, &error);
  if (!set) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  bench::SetUpGame(*set);
  THash total;
  for (int cave = 0; cave < CAVES; ++cave) {
    bench::StartCave(cave);
    THash hash;
    TLcg walk{uint32_t(1000 + cave)};
    int held = 0, end = TICKS;
    for (int tick = 0; tick < TICKS; ++tick) {
      if (cave % 2 && tick % 150 == 0) {
        if (held) plat::input::ReleaseKey(held);
        held = WalkKey(walk);
        if (held) plat::input::PressKey(held);
      }
      player->Update();
      level->Update();
      HashTick(hash);
      if (player->dying != deathNone) {
        end = tick + 1;
        break;
      }
    }
    if (held) plat::input::ReleaseKey(held);
    hash.Add(uint64_t(end));
    std::printf(
        "cave %2d: end tick %4d, score %6d, rocks %3zu, monsters %3zu, gloop %4zu, %016llx\n", cave,
        end, player->score, TBoulder::rockList.size(), TMonster::monsterList.size(),
        TGloop::gloopList.size(), static_cast<unsigned long long>(hash.value));
    total.Add(hash.value);
  }
  std::printf("all twelve: %016llx\n", static_cast<unsigned long long>(total.value));
  return 0;
}
