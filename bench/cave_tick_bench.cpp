// Cave ticks per second in a full 64 x 64 cave crowded with inhabitants:
// boulders and eggs falling and rolling, monsters hatching and hunting,
// pulsators walking their loops and gloop spreading, headless. One tick is
// one TPlayer::Update and one TGameLevel::Update, as the main loop runs
// them; the game needs 200 a second. The cave is prepared afresh every
// 4000 ticks (20 seconds of play), outside the timing, so the figure
// covers its busy start as well as the crowded state it settles into. The
// second run lets the gloop flood the cave: thousands of grown cells, each
// testing its four neighbours every tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/bench_cave.h"
#include "cave/level_source.h"
#include "creatures/creatures.h"

namespace {

constexpr int TICKS_PER_CAVE = 4000;

// Blocks of 8 x 8 cells from which the cave is laid out.
const std::vector<std::string> ROCK_PILE = {".oooooo.", ".oeoeoo.", ".::::::.", "........",
                                            "..o..o..", "........", ".:.::.:.", "........"};
const std::vector<std::string> PULSATOR_LOOP = {"########", "#&.....#", "#.####.#", "#.#..#.#",
                                                "#.####&#", "#......#", "########", "...C...."};
// Gloop pools walled in, and open ones from which gloop floods the cave.
const std::vector<std::string> GLOOP_POOL = {"########", "#.g....#", "#......#", "#....g.#",
                                             "#......#", "#......#", "########", "........"};
const std::vector<std::string> GLOOP_SPRING = {"........", "..g.....", "........", ".....g..",
                                               "........", ":::.::::", "........", "........"};
const std::vector<std::string> EGG_ROOM = {".e.e.e.e", "........", "..o.....", "........",
                                           "....o...", "........", "........", "::::::::"};
// The player's sealed chamber, out of reach of everything, and the exit.
const std::vector<std::string> CHAMBER = {"########", "#@#.....", "###.....", "........",
                                          "......E.", "........", "........", "........"};

std::string CaveSource(bool flooding) {
  const std::vector<std::string>* kinds[] = {&ROCK_PILE, &EGG_ROOM, &PULSATOR_LOOP,
                                             flooding ? &GLOOP_SPRING : &GLOOP_POOL};
  std::vector<std::string> rows(64, std::string(64, '.'));
  for (int by = 0; by < 8; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      const auto& block = bx == 0 && by == 0 ? CHAMBER : *kinds[(bx + 3 * by) % 4];
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[size_t(8 * by + y)][size_t(8 * bx + x)] = block[y][x];
    }
  }
  std::string source = "level\ntime 0\ngloop 1\nmonsters 6\nmap\n";
  for (const std::string& row : rows) source += row + "\n";
  return source + "\nend\n";
}

void BM_CaveTick(benchmark::State& state) {
  std::string error;
  const auto set = ParseLevelSource(CaveSource(state.range(0) != 0), &error);
  if (!set) {
    state.SkipWithError(error.c_str());
    return;
  }
  bench::SetUpGame(*set);
  bench::StartCave();
  int ticks = 0;
  size_t most = 0;
  for (auto _ : state) {
    player->Update();
    level->Update();
    if (++ticks == TICKS_PER_CAVE) {
      state.PauseTiming();
      most = std::max(most, TGloop::gloopList.size() + TMonster::monsterList.size());
      bench::StartCave();
      ticks = 0;
      state.ResumeTiming();
    }
  }
  state.counters["ticks_per_second"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rocks"] = double(TBoulder::rockList.size());
  state.counters["pulsators"] = double(TPulsator::pulsatorList.size());
  state.counters["gloop_and_monsters_at_most"] = double(most);
  state.counters["player_alive"] = player->dying == deathNone ? 1 : 0;
}
// 0: the gloop kept in walled pools; 1: gloop flooding the open cave.
BENCHMARK(BM_CaveTick)->Arg(0)->Arg(1)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
