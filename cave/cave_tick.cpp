// The cave's share of one tick: effects and inhabitants, the time doors,
// the speech bubble, the exit, and in a game the counters, the level clock
// with its pace bonus and warnings, and extra lives.
#include <cstdint>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "render/tile_anims.h"

namespace {

constexpr int LOW_TIME_WARNING = 30;  // seconds
constexpr int EXTRA_LIFE_EVERY = 100000;

void SetBubble(TGameLevel& cave, int bubble) {
  cave.bubble = bubble;
  cave.bubbleTime = BUBBLE_TICKS;
}

// Points for keeping ahead of the clock: the share of time left less the
// share of tasks left, in hundredths. A level without time or tasks pays
// nothing.
void PayPaceBonus(const TGameLevel& cave) {
  if (!player || cave.initialTime == 0 || cave.initialTasks == 0) return;
  const double pace =
      (double(cave.time) / cave.initialTime - double(cave.numTasks) / cave.initialTasks) * 100.0;
  if (pace > 0) player->score = int(player->score + pace);
}

void RunLevelClock(TGameLevel& cave) {
  if (cave.mTime <= 0 || fadeLevel != 0 || !player || player->dying != deathNone) return;
  --cave.mTime;
  if (cave.mTime % TICKS_PER_SECOND != 0) return;
  --cave.time;
  PayPaceBonus(cave);
  if (cave.time == LOW_TIME_WARNING) {
    SetBubble(cave, BUBBLE_TIME_LOW);
    TFX::Play(fxTimeOut, 1.0f, -1, -1, 0);
  } else if (cave.time == 0) {
    player->Kill(1);
  }
}

// One extra life per tick at most; at full lives the threshold pays points.
void GiveExtraLife(TGameLevel& cave) {
  if (!player || player->score < cave.newLife) return;
  if (player->lives < MAX_LIVES) {
    ++player->lives;
  } else {
    player->score += 10000;
    TScoreMessage::Create(player->x, player->y, msgBigBonus);
  }
  TFX::Play(fxLife, 1.0f, -1, -1, 0);
  cave.newLife += EXTRA_LIFE_EVERY;
}

}  // namespace

int TGameLevel::Update() {
  TAnim::Update();
  TGem::update();
  TFadeObject::Update();
  TExplosion::Update();
  TScoreMessage::update();
  TPadMessage::Update();
  TStarBurst::Update();
  TPulsator::Update();
  TMonster::Update();
  TGloop::Update();

  if (doorTime != 0 && fadeLevel == 0) {
    --doorMTime;
    if (doorMTime % TICKS_PER_SECOND == 0) {
      --doorTime;
      if (doorTime == 0) CloseDoors();
    }
  }

  if (bubbleTime != 0 && --bubbleTime == 0) bubble = BUBBLE_NONE;

  if (exitOpen == 0 && numTasks == exitKey) {
    if (exitKey == 0) {
      OpenExit();
      SetBubble(*this, BUBBLE_EXIT_OPEN);
    } else if (switchActive == 0) {
      ReplaceTiles(EXIT_SWITCH_IDLE, EXIT_SWITCH_ACTIVE, 1);
      SetBubble(*this, BUBBLE_USE_SWITCH);
      switchActive = 1;
      TFX::Play(fxTasks, 1.0f, -1, -1, 0);
    }
  }

  if (mainMenus == 0) {
    TCounters::Update();
    THUD::Update();
    RunLevelClock(*this);
    GiveExtraLife(*this);
  }
  return 0;
}

int TGameLevel::TimeLeftPercent() const {
  if (initialTime <= 0) return 0;
  // In whole numbers: 29 s of 100 is 29 %, which a floating quotient can
  // round down to 28.
  return int(int64_t(100) * time / initialTime);
}

int TGameLevel::OpenExit() {
  if (Inside(exitX, exitY)) {
    SetObject(exitX, exitY, EXIT_OPEN);
    map[LAYER_BASE][exitX][exitY] = EXIT_OPEN;
  }
  TFadeObject::Create(EXIT_CLOSED, CELL_SIZE * exitX, CELL_SIZE * exitY, 0.01f);
  SetBubble(*this, BUBBLE_EXIT_OPEN);
  TFX::Play(fxExit, 1.0f, float(CELL_SIZE * exitX), ListenerX(), 0);
  exitOpen = 1;
  return 0;
}

// The door sound plays only when a door changed, so standing on the switch
// with the doors already open, or a switch without doors, stays silent.
// The door sound plays also where there are no time doors (at x 0).
int TGameLevel::OpenDoors() {
  if (doorMTime == 0) {
    const int meanX = ReplaceTiles(TIME_DOOR_CLOSED, TIME_DOOR_OPEN, 1);
    TFX::Play(fxDoor, 1.0f, float(meanX), ListenerX(), 0);
  }
  doorTime = doorDelay;
  doorMTime = doorDelay * TICKS_PER_SECOND;
  return 0;
}

int TGameLevel::CloseDoors() {
  const int meanX = ReplaceTiles(TIME_DOOR_OPEN, TIME_DOOR_CLOSED, 1);
  TFX::Play(fxDoor, 1.0f, float(meanX), ListenerX(), 0);
  return 0;
}
