/*
 * Gives the player tests a known starting state and drives the game one tick at a time. SetUp
 * resets the globals the player code reads and creates both recorders, which must exist before a
 * game is started. StartGame then loads a level set and readies the player before the cave, and
 * Restart relies on that same set. The tick functions advance player and cave together and leave a
 * trace to compare.
 */
#include "player_fixture.h"

#include <algorithm>

#include "loop/loop.h"
#include "media/display_modes.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "ui/profile.h"

namespace {

// The player's rows as the shipped table has them: idle, walk left, walk
// right, push left, push right, walk up, walk down, death.
const std::vector<std::vector<int>> NUBB_ROWS = {{24, 0, 1, 2, 3, 4, 5, 6, 7, -1},
                                                 {3, 8, 9, 10, 11, 12, 13, 14, 15, -1},
                                                 {3, 16, 17, 18, 19, 20, 21, 22, 23, -1},
                                                 {7, 40, 41, 42, 43, -1},
                                                 {7, 44, 45, 46, 47, -1},
                                                 {3, 24, 25, 26, 27, 28, 29, 30, 31, -1},
                                                 {3, 32, 33, 34, 35, 36, 37, 38, 39, -1},
                                                 {15, 48, 49, 50, 51, 52, 53, 54, -2}};

// From 0 to 1 the fade takes about 200 ticks.
constexpr float kFadeStep = 0.005f;

}  // namespace

void TPlayerTest::SetUp() {
  TCaveTest::SetUp();
  backend->clockStep = 1;  // no bounded wait can hang
  for (auto& row : nubbAnims) std::fill(std::begin(row), std::end(row), 0);
  // The first number of a row is its frame delay and the rest are pictures, closed by -1 to loop
  // or -2 to hold the last one. Rows differ in length, hence the zero fill beforehand.
  for (size_t r = 0; r < NUBB_ROWS.size(); ++r)
    std::copy(NUBB_ROWS[r].begin(), NUBB_ROWS[r].end(), nubbAnims[r]);
  std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
            &currentCtrlConfig[0][0]);
  currentController = DEVICE_KEYBOARD;
  joypadsConnected = 0;
  autoPlay = 1;
  bufferGame = TGameRecorder::Init(0);
  bufferDemo = TGameRecorder::Init(1);
  gameScreen = SCREEN_NONE;
  fadeRequest = 0;
  fadeLevel = 0;
  showHUD = 1;
  autoSpeed = 1;
  mDir = dirNone;
  profile = nullptr;
}

void TPlayerTest::TearDown() {
  bufferGame.reset();
  bufferDemo.reset();
  TCaveTest::TearDown();
}

void TPlayerTest::StartGame(const std::string& source, int index) {
  std::unique_ptr<TLevelSet> compiled = SetFromSource(source);
  // A failed assertion leaves this function but not the calling test.
  ASSERT_TRUE(compiled);
  std::string why;
  levelSet = TLevelSet::FromBytes(compiled->ToBytes(), &why);
  ASSERT_TRUE(levelSet) << why;
  gameState = STATE_GAME;
  mainMenus = 0;
  tempVars[tvCarriedTime] = 0;
  player->Init(index, STATE_GAME);
  player->Reset(1);
  level->lastLevel = -1;
  level->newLife = 100000;
  level->Prepare(index, STATE_GAME);
  // Cleared last, so that sounds cued while the level was being prepared are not counted by a
  // test.
  backend->audioLog.clear();
  trace.clear();
}

void TPlayerTest::Restart() {
  player->Reset(0);
  level->Prepare(player->currentLevel, gameState);
  trace.clear();
}

void TPlayerTest::RunTick() {
  const int times = autoSpeed;  // read once per tick, as the main loop does
  // A death in the first of 3 updates sets autoSpeed to 1, yet the other two still run.
  for (int i = 0; i < times; ++i) {
    player->Update();
    trace.push_back({player->x, player->y, player->mapX, player->mapY, player->xd, player->yd});
    level->Update();
  }
  if (fadeLevel < fadeRequest) fadeLevel = std::min(fadeRequest, fadeLevel + kFadeStep);
  if (fadeLevel > fadeRequest) fadeLevel = std::max(fadeRequest, fadeLevel - kFadeStep);
}

void TPlayerTest::RunUntilStanding() {
  // The bound ends the loop even if a death freezes stepCount above 0.
  for (int i = 0; i <= STEP_UPDATES && player->stepCount > 0; ++i) RunTick();
}
