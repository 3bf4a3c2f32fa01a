// The steps of a tick that carry a game through its pauses and from level
// to level: the player's pause and the wait for the focus, the backdrop
// fade, and the overlay screens with their text fade (level intro, level
// complete with the bonus count, map, death fade, game over, set complete,
// demo start).
#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/platform.h"
#include "render/frame.h"
#include "render/hud.h"
#include "startup/config_paras.h"
#include "startup/controls.h"

float fadeLevel = 0;
float fadeRequest = 0;
float textFade = 0;
float textFadeRequest = 0;
int fromPreviousScr = 0;  // as -1, a screen the frame never fades out
int screenDelay = 0;

namespace {

constexpr int BONUS_STEP = 100;  // points counted into the score per tick

bool FirePressed() {
  return GetFireButton() >= 0;
}

// One fade step toward the target, ending exactly on it.
void StepToward(float& value, float target) {
  if (value == target) return;
  if (value < target) {
    value += FADE_STEP;
    if (value > 1.0f) value = 1.0f;
  } else {
    value -= FADE_STEP;
    if (value < 0.0f) value = 0.0f;
  }
}

void StepTextFade() {
  if (textFade == textFadeRequest) return;
  if (textFade < textFadeRequest) {
    textFade += FADE_STEP;
    if (textFade > 1.0f) textFade = 1.0f;
    // Presses made while the text appeared do not count.
    if (textFade == 1.0f) FlushAll();
    return;
  }
  // Only the intro fades its text out, always from 1, so the fade ends
  // below 0 and closes the screen.
  textFade -= FADE_STEP;
  if (textFade < 0.0f) {
    textFade = 0.0f;
    if (gameScreen == SCREEN_LEVEL_INTRO && currentController == DEVICE_MOUSE)
      plat::MoveMouse(scrWidth / 2, scrHeight / 2);
    gameScreen = SCREEN_NONE;
    fromPreviousScr = SCREEN_NONE;
  }
  if (textFade == 0.0f) FlushAll();
}

// The countdown of a screen; fire cuts it short, on some screens only once
// the text is fully shown.
void CountDown(bool fireNeedsFullText) {
  --screenDelay;
  if (fireNeedsFullText && textFade != 1.0f) return;
  if (FirePressed()) screenDelay = 0;
}

void LevelIntro() {
  if (textFade != 1.0f || !FirePressed()) return;
  FlushAll();
  fadeRequest = 0.0f;
  textFadeRequest = 0.0f;
  fromPreviousScr = SCREEN_NONE;
  if (showHUD == 0) {
    TCounters::Hide(0);
    THUD::Hide(0);
  }
}

// The next level or lesson's intro over the fading screen just left.
void StartNextLevel(int mode) {
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  gameScreen = SCREEN_LEVEL_INTRO;
  fromPreviousScr = SCREEN_LEVEL_COMPLETE;
  player->Reset(1);
  level->Prepare(player->currentLevel, mode);
}

void CompleteSet() {
  Render(1);
  fromPreviousScr = SCREEN_LEVEL_COMPLETE;
  gameScreen = SCREEN_SET_COMPLETE;
  deathMessage = deathNone;
  level->active = 0;
  screenDelay = END_SCREEN_TICKS;
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  THUD::Hide(0);
  TCounters::Hide(0);
  scorePosition = levelSet ? levelSet->CheckScore() : 0;
}

// 100 points a tick from the first bonus left, time, then map, then life.
void CountBonus() {
  int step = tempVars[tvBonusTotal] < BONUS_STEP ? tempVars[tvBonusTotal] : BONUS_STEP;
  for (int slot : {tvTimeBonus, tvMapBonus, tvLifeBonus}) {
    if (tempVars[slot] != 0) {
      tempVars[slot] -= step;
      break;
    }
  }
  tempVars[tvBonusTotal] -= step;
  player->score += step;
  if (tempVars[tvBonusTotal] == 0) FlushAll();
}

void LevelCompleteGame() {
  if (screenDelay != 0) {
    CountDown(true);
  } else if (tempVars[tvBonusTotal] > 0) {
    CountBonus();
  } else if (FirePressed()) {
    ++player->currentLevel;
    if (levelSet && player->currentLevel < levelSet->numLevels) {
      Render(1);
      StartNextLevel(STATE_GAME);
    } else {
      CompleteSet();
    }
  }
}

void LevelCompleteLesson() {
  if (screenDelay != 0) {
    CountDown(true);
    return;
  }
  ++player->currentLevel;
  if (tutLevels && player->currentLevel < tutLevels->numLevels) {
    StartNextLevel(STATE_TUTORIAL);
  } else {
    QuitGame();
  }
}

void EndScreen() {
  if (screenDelay != 0) {
    CountDown(false);
    return;
  }
  const int left = gameScreen;
  InitMenuGame();
  gameState = STATE_TITLE;
  gameScreen = SCREEN_NONE;
  fromPreviousScr = left;
  mainMenus = 1;
  fadeRequest = 0.0f;
  FlushAll();
}

void DeathFade() {
  if (fadeLevel != 1.0f) return;
  textFade = 0.0f;
  textFadeRequest = 1.0f;
  fromPreviousScr = SCREEN_DEATH_FADE;
  if (player->lives == 0) {
    gameScreen = SCREEN_GAME_OVER;
    screenDelay = END_SCREEN_TICKS;
    deathMessage = deathGameOver;
    level->active = 0;
    THUD::Hide(0);
    TCounters::Hide(0);
    scorePosition = levelSet ? levelSet->CheckScore() : 0;
  } else {
    gameScreen = SCREEN_LEVEL_INTRO;
    player->Reset(0);
    THUD::Show();
    level->Prepare(player->currentLevel, gameState);
  }
  FlushAll();
}

void DemoStart() {
  if (fadeLevel != 1.0f) return;
  InitGame(0, STATE_DEMO);
  FlushAll();
  fadeRequest = 0.0f;
  gameScreen = SCREEN_NONE;
  THUD::Show();
  TCounters::Show();
}

void RunScreen() {
  switch (gameScreen) {
    case SCREEN_LEVEL_INTRO:
      LevelIntro();
      break;
    case SCREEN_LEVEL_COMPLETE:
      if (gameState == STATE_GAME) {
        LevelCompleteGame();
      } else if (gameState == STATE_TUTORIAL) {
        LevelCompleteLesson();
      }
      break;
    case SCREEN_MAP:
      level->UpdateMap();
      break;
    case SCREEN_GAME_OVER:
    case SCREEN_SET_COMPLETE:
      EndScreen();
      break;
    case SCREEN_DEATH_FADE:
      DeathFade();
      break;
    case SCREEN_DEMO_START:
      DemoStart();
      break;
    default:
      break;
  }
}

}  // namespace

void UpdatePause() {
  if (lostFocus == 0) {
    if (FirePressed() || plat::KeyHit(plat::KEY_ESCAPE) > 0) {
      UnpauseGame();
    } else if (plat::KeyHit(plat::KEY_Q) > 0) {
      QuitGame();
      UnpauseGame();
    }
    return;
  }
  if (!plat::AppSuspended()) {
    UnpauseGame();
    lostFocus = 0;
  }
}

void UpdateBackdropFade() {
  StepToward(fadeLevel, fadeRequest);
}

void UpdateOverlay() {
  if (!level || !player) return;
  // The cave stands still: the HUD and the counters slide on by themselves.
  if (level->active == 0) {
    THUD::Update();
    TCounters::Update();
  }
  StepTextFade();
  RunScreen();
  // A screen that starts a cave while the game waits for the focus leaves
  // it to the end of the pause: play never goes on unattended.
  if (gamePaused && level->active) {
    pauseResume = level->active;
    level->active = 0;
  }
}
