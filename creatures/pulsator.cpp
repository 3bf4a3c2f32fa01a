// Pulsators: pulsing or frame animation, wall following with the wall on
// the left hand, the catch in a cage, the touch that kills the player, and
// their drawing in the cave and on the overview map.
#include "creatures/pulsator.h"

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "cave/random.h"
#include "creatures/common.h"
#include "creatures/gem.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"

TObjectList<TPulsator> TPulsator::pulsatorList;

namespace {

constexpr int STEP_TICKS = CELL_SIZE;  // a pixel a tick: one cell a step
constexpr float PULSE = 0.005f;        // size change per tick while pulsing

const int* Row() {
  return monsterAnims[mAnimPulsator];
}

// One frame, then the end mark -2: the pulsators pulse in size.
bool Pulsing() {
  return Row()[2] == -2;
}

struct TStep {
  int dir, dx, dy;
};
constexpr TStep STEP_UP{dirUp, 0, -1}, STEP_RIGHT{dirRight, 1, 0}, STEP_DOWN{dirDown, 0, 1},
    STEP_LEFT{dirLeft, -1, 0};

// The neighbours tried from a heading: to its left, straight on, to its
// right, back.
constexpr TStep TRIED[4][4] = {{STEP_LEFT, STEP_UP, STEP_RIGHT, STEP_DOWN},   // dirUp
                               {STEP_UP, STEP_RIGHT, STEP_DOWN, STEP_LEFT},   // dirRight
                               {STEP_RIGHT, STEP_DOWN, STEP_LEFT, STEP_UP},   // dirDown
                               {STEP_DOWN, STEP_LEFT, STEP_UP, STEP_RIGHT}};  // dirLeft

void Animate(TPulsator& p) {
  if (p.sDir == 0) {
    StepAnimRow(Row(), p.frame, p.frameTime, p.frameDelay);
    return;
  }
  p.size += p.sDir;
  if (p.size > 1.0f) {
    p.size = 1.0f;
    p.sDir = -p.sDir;
  } else if (p.size < 0.5f) {
    p.size = 0.5f;
    p.sDir = -p.sDir;
  }
}

void Decide(TPulsator& p) {
  if (p.dir < dirUp || p.dir > dirLeft) {
    // A heading that keeps whatever bars the way on the left hand.
    if (!TPulsator::CheckMove(p.mapX - 1, p.mapY)) {
      p.dir = dirUp;
    } else if (!TPulsator::CheckMove(p.mapX, p.mapY - 1)) {
      p.dir = dirRight;
    } else if (!TPulsator::CheckMove(p.mapX + 1, p.mapY)) {
      p.dir = dirDown;
    } else {
      p.dir = dirLeft;
    }
    return;
  }
  for (const TStep& step : TRIED[p.dir - 1]) {
    if (!TPulsator::CheckMove(p.mapX + step.dx, p.mapY + step.dy)) continue;
    p.dir = step.dir;
    p.xd = step.dx;
    p.yd = step.dy;
    p.mapX += step.dx;
    p.mapY += step.dy;
    p.stepCount = STEP_TICKS;
    return;
  }
  p.dir = dirNone;
}

// The cage becomes a gem; the last catch opens the pulsator doors.
void Catch(TPulsator& p) {
  if (player) player->score += CATCH_POINTS;
  TScoreMessage::Create(p.x, p.y, msgLetter);
  level->SetObject(p.mapX, p.mapY, GEM);
  level->map[LAYER_BASE][p.mapX][p.mapY] = GEM;
  TGem::Create(p.mapX, p.mapY);
  --level->numPulsators;
  --level->numTasks;
  TCounters::UpdateValue(counterPulsators, level->numPulsators);
  if (level->numPulsators == 0) level->ReplaceTiles(TASK_DOOR_PULSATORS, EMPTY, 1);
  TFX::Play(fxPulsator, 1.0f, float(p.x), ListenerX(), 0);
  TEarth::Clear(p.mapX, p.mapY);
  TStarBurst::Create(p.x, p.y, starPulsator, 12, 96.0f, 100);
  TPulsator::pulsatorList.Remove(&p);
}

void UpdateOne(TPulsator& p) {
  Animate(p);
  if (CreaturesFrozen()) return;
  if (p.stepCount == 0) {
    Decide(p);
  } else {
    p.x += p.xd;
    p.y += p.yd;
    if (--p.stepCount == 0 && level->Read(p.mapX, p.mapY) == CAGE) {
      Catch(p);
      return;
    }
  }
  if (NearPlayer(p.x, p.y) && PlayerTouchable() &&
      TouchesPlayer(imgNasties, RowFrame(Row(), p.frame), p.x, p.y, p.size))
    player->Kill(0);
}

}  // namespace

void TPulsator::Create(int x, int y) {
  TPulsator& p = pulsatorList.Add();
  PlaceOnCell(p, x, y);
  p.frame = 1;
  if (Pulsing()) {
    p.size = float(50 + RandMax(50)) / 100.0f;
    p.sDir = PULSE;
  } else {
    p.size = 1.0f;
    p.sDir = 0;
    p.frameDelay = p.frameTime = Row()[0];
  }
  p.dir = dirNone;
  p.stepCount = 0;
}

void TPulsator::Update() {
  if (!level) return;
  pulsatorList.Walk(UpdateOne);
}

int TPulsator::CheckMove(int x, int y) {
  int code = level->Read(x, y);
  if (code == PLAYER) {
    code = level->map[LAYER_BASE][x][y];
  } else if (code == CAGE) {
    // A cage takes one pulsator: the one standing in it or moving into it.
    for (const TPulsator& p : pulsatorList)
      if (p.mapX == x && p.mapY == y) return 0;
  }
  return objMovementData[moverPulsator][code];
}

void TPulsator::Draw(int camX, int camY) {
  if (!pulsatorList.Exists()) return;
  plat::SetAlpha(0.8f);
  for (const TPulsator& p : pulsatorList) {
    if (p.sDir != 0) plat::SetScale(p.size, p.size);
    plat::DrawImage(imgNasties, float(p.x - camX), float(p.y - camY), RowFrame(Row(), p.frame));
  }
  if (Row()[2] < 0) plat::SetScale(1, 1);
  plat::SetAlpha(1.0f);
}

void TPulsator::AddToMap() {
  if (!pulsatorList.Exists()) return;
  const int scale = level->mapScale;
  const int d = std::max(1, 4 / std::max(1, scale));
  plat::SetScale(0.12f * float(scale), 0.12f * float(scale));
  for (const TPulsator& p : pulsatorList)
    plat::DrawImage(imgTiles, float(p.x / d), float(p.y / d), objImages[PULSATOR]);
  plat::SetScale(0.25f * float(scale), 0.25f * float(scale));
}

void TPulsator::DeleteAll() {
  pulsatorList.Clear();
  if (level) level->numPulsators = 0;
}
