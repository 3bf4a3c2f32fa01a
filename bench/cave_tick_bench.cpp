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

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/player.h"
#include "cave/random.h"
#include "cave/recorder.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/headless.h"
#include "platform/image.h"
#include "render/hud.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/settings.h"

namespace {

constexpr int kTicksPerCave = 4000;

// Blocks of 8 x 8 cells from which the cave is laid out.
const std::vector<std::string> kRockPile = {".oooooo.", ".oeoeoo.", ".::::::.", "........",
                                            "..o..o..", "........", ".:.::.:.", "........"};
const std::vector<std::string> kPulsatorLoop = {"########", "#&.....#", "#.####.#", "#.#..#.#",
                                                "#.####&#", "#......#", "########", "...C...."};
// Gloop pools walled in, and open ones from which gloop floods the cave.
const std::vector<std::string> kGloopPool = {"########", "#.g....#", "#......#", "#....g.#",
                                             "#......#", "#......#", "########", "........"};
const std::vector<std::string> kGloopSpring = {"........", "..g.....", "........", ".....g..",
                                               "........", ":::.::::", "........", "........"};
const std::vector<std::string> kEggRoom = {".e.e.e.e", "........", "..o.....", "........",
                                           "....o...", "........", "........", "::::::::"};
// The player's sealed chamber, out of reach of everything, and the exit.
const std::vector<std::string> kChamber = {"########", "#@#.....", "###.....", "........",
                                           "......E.", "........", "........", "........"};

std::string CaveSource(bool flooding) {
  const std::vector<std::string>* kinds[] = {&kRockPile, &kEggRoom, &kPulsatorLoop,
                                             flooding ? &kGloopSpring : &kGloopPool};
  std::vector<std::string> rows(64, std::string(64, '.'));
  for (int by = 0; by < 8; ++by) {
    for (int bx = 0; bx < 8; ++bx) {
      const auto& block = bx == 0 && by == 0 ? kChamber : *kinds[(bx + 3 * by) % 4];
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) rows[size_t(8 * by + y)][size_t(8 * bx + x)] = block[y][x];
    }
  }
  std::string source = "level\ntime 0\ngloop 1\nmonsters 6\nmap\n";
  for (const std::string& row : rows) source += row + "\n";
  return source + "\nend\n";
}

template <typename F>
plat::ImageRef Sheet(int frames, int size, F shape) {
  std::vector<uint32_t> pixels(size_t(size) * size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels[size_t(y) * size + x] = shape(x, y) ? 0xffffffffu : 0;
  plat::ImageRef image =
      plat::CreateImage(size, size, std::vector<std::vector<uint32_t>>(size_t(frames), pixels));
  plat::MidHandleImage(*image);
  return image;
}

void SetUpGame(const TLevelSet& set) {
  plat::InstallHeadless();
  InitObjectTables();
  auto disc = [](int x, int y) {
    const int dx = 2 * x + 1 - 64, dy = 2 * y + 1 - 64;
    return dx * dx + dy * dy < 4 * 28 * 28;
  };
  imgTiles = Sheet(190, 64, disc);
  imgNasties = Sheet(64, 64, disc);
  imgNubb = Sheet(56, 64, disc);
  const std::vector<std::vector<int>> rows = {{15, 1, 2, 3, 4, -1},    {8, 5, 6, 7, 8, -1},
                                              {8, 9, 10, 11, 12, -1},  {8, 13, 14, 15, 16, -1},
                                              {8, 17, 18, 19, 20, -1}, {12, 37, -2}};
  for (size_t r = 0; r < rows.size(); ++r)
    std::copy(rows[r].begin(), rows[r].end(), monsterAnims[r]);
  for (auto& row : nubbAnims) {
    row[0] = 3;
    row[1] = 0;
    row[2] = -1;
  }
  ResetSettings();
  scrWidth = 1024;
  scrHeight = 768;
  std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
            &currentCtrlConfig[0][0]);
  currentController = DEVICE_KEYBOARD;
  gameState = STATE_GAME;
  gameScreen = SCREEN_NONE;
  mainMenus = 0;
  fadeLevel = fadeRequest = 0;
  bufferGame = TGameRecorder::Init(0);
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  TCounters::Init();
  levelSet = std::make_unique<TLevelSet>(set);
  player->Init(0, STATE_GAME);
}

void StartCave() {
  SeedRand(1);
  tempVars[tvCarriedTime] = 0;
  player->Reset(1);
  level->lastLevel = -1;
  level->newLife = 100000;
  level->Prepare(0, STATE_GAME);
}

void BM_CaveTick(benchmark::State& state) {
  std::string error;
  const auto set = ParseLevelSource(CaveSource(state.range(0) != 0), &error);
  if (!set) {
    state.SkipWithError(error.c_str());
    return;
  }
  SetUpGame(*set);
  StartCave();
  int ticks = 0;
  size_t most = 0;
  for (auto _ : state) {
    player->Update();
    level->Update();
    if (++ticks == kTicksPerCave) {
      state.PauseTiming();
      most = std::max(most, TGloop::gloopList.size() + TMonster::monsterList.size());
      StartCave();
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
