// What the cave benchmarks share: a headless game with stand-in pictures
// and animation rows, ready to play caves of one level set.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "cave/random.h"
#include "cave/recorder.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/image.h"
#include "render/hud.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/settings.h"
#include "support/headless.h"

namespace bench {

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

// A game in play of the set, on the headless backend, with discs for every
// picture (so contacts are real) and the default keyboard controls.
inline void SetUpGame(const TLevelSet& set) {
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

// Prepares the set's level afresh, with the random numbers seeded alike.
inline void StartCave(int levelIndex = 0) {
  SeedRand(1);
  tempVars[tvCarriedTime] = 0;
  player->Reset(1);
  level->lastLevel = -1;
  level->newLife = 100000;
  level->Prepare(levelIndex, STATE_GAME);
}

}  // namespace bench
