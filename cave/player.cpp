// The player's life cycle: a game starts, a level starts or restarts, the
// player dies, and the character is drawn.
#include "cave/player.h"

#include <algorithm>
#include <cmath>

#include "cave/level_set.h"
#include "cave/recorder.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"

std::unique_ptr<TPlayer> player;

int teleport = teleNone;
int teleCount = 0;
float teleXdir = 0, teleYdir = 0;
int mDir = dirNone;
int showHUD = 1;
int autoSpeed = 1;
int deathMessage = deathNone;

float ListenerX() {
  return player ? float(player->x) : 0.0f;
}

namespace {

constexpr float GHOST_ALPHA = 0.7f;
constexpr float GHOST_SWAY = 16.0f;  // pixels to either side
constexpr double PI = 3.14159265358979323846;

bool OnLastLesson(int lesson) {
  return tutLevels && lesson == tutLevels->numLevels - 1;
}

int LoweredLifeBonus(int bonus) {
  return std::max(0, bonus - LIFE_BONUS_STEP);
}

}  // namespace

int TPlayer::Init(int firstLevel, int mode) {
  score = 0;
  if (mode == STATE_DEMO) {
    lives = 1;
    isAuto = 1;
    if (bufferDemo) bufferDemo->Cue();
  } else if (mode == STATE_TUTORIAL) {
    lives = 1;
    isAuto = 0;
  } else {
    lives = 3;
    isAuto = 0;
  }
  currentLevel = startLevel = firstLevel;
  return 0;
}

void TPlayer::StartRow(int row) {
  anim = row;
  frame = 1;
  frameDelay = nubbAnims[row][0];
}

int TPlayer::Reset(int newLevel) {
  StartRow(animIdle);
  frameTime = frameDelay;
  stepCount = 0;
  xd = yd = 0;
  pushing = 0;
  dying = deathNone;
  rise = 0;
  autoSpeed = 1;

  if (gameState == STATE_GAME) {
    if (newLevel) {
      lifeBonus = FULL_LIFE_BONUS;
      mapBonus = FULL_MAP_BONUS;
      if (bufferGame) bufferGame->Reset();
    } else {
      lifeBonus = LoweredLifeBonus(lifeBonus);
      if (!bufferGame) return 0;
      if (autoPlay == 0) {
        bufferGame->Reset();
      } else {
        autoSpeed = 1;
        bufferGame->Cue();  // the previous attempt replays until the user takes over
      }
    }
  } else if (gameState == STATE_TUTORIAL) {
    lifeBonus = newLevel ? FULL_LIFE_BONUS : LoweredLifeBonus(lifeBonus);
    // The last lesson always shows the previous attempt again.
    if (OnLastLesson(currentLevel) && bufferGame) {
      if (newLevel) {
        bufferGame->Reset();
      } else {
        autoSpeed = 1;
        bufferGame->Cue();
        if (autoPlay == 0) isAuto = 1;
      }
    }
  }
  return 0;
}

int TPlayer::Kill(int reason) {
  // Two killers in one tick cost one life.
  if (dying != deathNone) return 0;
  dying = reason == 0 ? deathKilled : deathTimeOut;
  // The running countdown carries over into the first death frame.
  StartRow(animDeath);
  if (lives != 0) --lives;
  if (gameState == STATE_TUTORIAL && lives == 0) lives = 1;  // lessons never end the game
  tempVars[tvCarriedTime] = 0;
  TFX::Play(fxDeath, 1.0f, -1, -1, 0);
  deathMessage = dying;
  // A replay of this attempt stops where the user died; a death during a
  // replay keeps the recording as it was.
  if (gameState != STATE_DEMO && mainMenus == 0 && isAuto == 0 && bufferGame) bufferGame->MarkEnd();
  isAuto = 0;
  autoSpeed = 1;
  return 0;
}

int TPlayer::Draw() {
  switch (teleport) {
    case teleTravel:
      return 0;  // the invisible glide
    case teleArrive:
      plat::SetAlpha(1.0f - float(teleCount) / TELE_FADE_UPDATES);
      plat::DrawImage(imgNubb, 0, 0, 0);
      plat::SetAlpha(1);
      return 0;
    case teleDepart:
      plat::SetAlpha(float(teleCount) / TELE_FADE_UPDATES);
      plat::DrawImage(imgNubb, 0, 0, 0);
      plat::SetAlpha(1);
      return 0;
    default:
      break;
  }
  const int image = nubbAnims[anim][frame];
  if (dying == deathNone) {
    plat::DrawImage(imgNubb, 0, 0, image);
    return 0;
  }
  // The ghost rises a pixel per update and sways with a period of 180.
  plat::SetAlpha(GHOST_ALPHA);
  const float sway = GHOST_SWAY * float(std::sin(2.0 * rise * PI / 180.0));
  plat::DrawImage(imgNubb, sway, float(-rise), image);
  plat::SetAlpha(1);
  return 0;
}
