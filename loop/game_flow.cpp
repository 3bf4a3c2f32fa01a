// Game flow: starting a game, the tutorial or the demo, the demo level
// behind the title, leaving a game for the title, pausing, the game clock's
// reset and the opening of the high-score table.
#include <algorithm>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/platform.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "render/frame.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "ui/menu.h"

int pauseResume = 0;
int scorePosition = 0;
int scoresPage = 0;
int scoresPages = 0;
int scoresWidth = 0;

namespace {

// A screen lower than this shows the high scores as two pages of ten.
constexpr int TWO_PAGE_HEIGHT = 900;

const TLevelSet* SetOfMode(int mode) {
  if (mode == STATE_DEMO) return demoSet.get();
  if (mode == STATE_TUTORIAL) return tutLevels.get();
  return levelSet.get();
}

// Whether the set of the mode holds the level; the demo always plays its
// set's first level.
bool LevelExists(int index, int mode) {
  const TLevelSet* set = SetOfMode(mode);
  if (mode == STATE_DEMO) index = 0;
  return set && index >= 0 && index < int(set->levels.size());
}

}  // namespace

void ResetTime() {
  systemTime = int(plat::Millisecs() & CLOCK_MASK);
  gameTime = systemTime;
  frameStartTime = systemTime;
  frameCount = 0;
}

void InitGame(int index, int mode) {
  // A game on a level that is not there would leave the player in front of
  // an empty screen with no way back: the title takes over instead.
  if (!LevelExists(index, mode) || !level || !player) {
    gameState = STATE_TITLE;
    mainMenus = 1;
    gameScreen = SCREEN_NONE;
    fadeRequest = 0;
    ResetTime();
    return;
  }
  gameState = mode;
  mainMenus = 0;
  if (currentController != DEVICE_MOUSE) HidePointer();
  tempVars[tvCarriedTime] = 0;  // the first level gets no carried time
  player->Init(index, mode);
  player->Reset(1);
  level->lastLevel = -1;  // wall styles and backdrop are chosen afresh
  level->newLife = FIRST_EXTRA_LIFE;
  level->Prepare(index, mode);
  if (mode == STATE_DEMO) {
    gameScreen = SCREEN_DEMO_START;
    fadeRequest = 1.0f;
  } else {
    gameScreen = SCREEN_LEVEL_INTRO;
    textFadeRequest = 1.0f;
  }
  ResetTime();
}

void InitMenuGame() {
  if (!level || !player) return;
  player->Init(0, STATE_DEMO);
  player->Reset(1);
  // Without a demo set the title runs over no cave.
  if (LevelExists(0, STATE_DEMO)) {
    level->Prepare(0, STATE_DEMO);
  } else {
    level->active = 0;
  }
  level->newLife = FIRST_EXTRA_LIFE;
  ResetTime();
  FlushAll();
  if (mainMenus == 0) HidePointer();
}

void QuitGame() {
  if (gameState == STATE_GAME && levelSet) scorePosition = levelSet->CheckScore();
  Render(1);
  InitMenuGame();
  gameState = STATE_TITLE;
  fadeRequest = 0;
  mainMenus = 1;
  FlushAll();
}

void PauseGame() {
  pauseResume = level ? level->active : 0;
  if (level) level->active = 0;
  gamePaused = 1;
  TMusic::Pause();
  FlushAll();
}

void UnpauseGame() {
  if (level) level->active = pauseResume;
  gamePaused = 0;
  TMusic::Resume();
  FlushAll();
}

void PrepareHighScoreTable() {
  if (!levelSet) return;
  menu.reset();
  if (scrHeight < TWO_PAGE_HEIGHT) {
    scoresPages = 2;
    scoresPage = scorePosition > SCORES_PER_PAGE ? 1 : 0;
  } else {
    scoresPages = 1;
    scoresPage = 0;
  }
  scoresWidth = 0;
  for (const std::string& name : levelSet->hiNames)
    scoresWidth = std::max(scoresWidth, GetMainFontWidth(name));
  gameState = STATE_HALL_OF_FAME;
}
