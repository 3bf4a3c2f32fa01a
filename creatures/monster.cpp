// Monsters: hatching, waking, chasing the player, wandering with a wall on
// the right hand, line of sight, the contact that kills the player and the
// time door that kills the monster.
#include "creatures/monster.h"

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/boulder.h"
#include "creatures/common.h"
#include "creatures/gloop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "startup/anims.h"

TObjectList<TMonster> TMonster::monsterList;

namespace {

constexpr int HATCH_TICKS = 400;
constexpr int WAKE_TICKS = 400;
constexpr int STEP_TICKS = CELL_SIZE;  // a pixel a tick: one cell a step

struct TStep {
  int dir, dx, dy, anim;
};
constexpr TStep STEP_UP{dirUp, 0, -1, mAnimUp}, STEP_RIGHT{dirRight, 1, 0, mAnimRight},
    STEP_DOWN{dirDown, 0, 1, mAnimDown}, STEP_LEFT{dirLeft, -1, 0, mAnimLeft};

// The wander order from a heading: a turn to the right, straight on, a turn
// to the left, back.
constexpr TStep WANDER_ORDER[4][4] = {{STEP_RIGHT, STEP_UP, STEP_LEFT, STEP_DOWN},   // dirUp
                                      {STEP_DOWN, STEP_RIGHT, STEP_UP, STEP_LEFT},   // dirRight
                                      {STEP_LEFT, STEP_DOWN, STEP_RIGHT, STEP_UP},   // dirDown
                                      {STEP_UP, STEP_LEFT, STEP_DOWN, STEP_RIGHT}};  // dirLeft

int Sign(int value) {
  return (value > 0) - (value < 0);
}

// One decision of a chasing or wandering monster.
class TDecision {
 public:
  explicit TDecision(TMonster& monster) : m_(monster) {}

  bool CanStep(const TStep& step) const {
    return TMonster::CheckMove(m_.mapX + step.dx, m_.mapY + step.dy) != 0;
  }
  // Takes the step when its cell is enterable.
  bool Try(const TStep& step) {
    if (!CanStep(step)) return false;
    Take(step);
    return true;
  }
  void Take(const TStep& step) {
    stepped = true;
    dx = step.dx;
    dy = step.dy;
    m_.dir = step.dir;
    anim = monsterType == mTypeAnimated ? step.anim : mAnimIdle;
  }

  void Chase() {
    if (player->x > m_.x) {
      Try(STEP_RIGHT);
    } else if (player->x < m_.x) {
      Try(STEP_LEFT);
    }
    // Never the opposite way on the same axis, and the vertical only when
    // no horizontal step was taken.
    if (!stepped) Try(player->y > m_.y ? STEP_DOWN : STEP_UP);
    if (stepped) return;
    m_.dir = dirNone;
    if (level->monsterDelay != 0) {
      m_.state = stateWandering;
      m_.mDelay = level->monsterDelay;
    }
  }

  void Wander() {
    if (--m_.mDelay == 0 || m_.LineOfSight()) {
      m_.state = stateChasing;
      return;
    }
    if (m_.dir >= dirUp && m_.dir <= dirLeft) {
      for (const TStep& step : WANDER_ORDER[m_.dir - 1])
        if (Try(step)) return;
      return;
    }
    // No heading: one with something blocked on its right hand.
    if (!CanStep(STEP_UP)) {
      if (!Try(STEP_LEFT) && !Try(STEP_DOWN)) Try(STEP_RIGHT);
    } else if (!CanStep(STEP_RIGHT)) {
      Take(STEP_UP);
    } else if (!CanStep(STEP_DOWN)) {
      Take(STEP_RIGHT);
    } else if (!CanStep(STEP_LEFT)) {
      Take(STEP_DOWN);
    }
  }

  bool stepped = false;
  int dx = 0, dy = 0;
  int anim = mAnimIdle;

 private:
  TMonster& m_;
};

// The cell the monster leaves, or decides in again, gets its base code, or
// GLOOP where grown gloop lies.
void Release(const TMonster& m) {
  const TGloop* gloop = TGloop::map[m.mapX][m.mapY];
  level->SetObject(m.mapX, m.mapY,
                   gloop && gloop->pDelay == 0 ? GLOOP : level->map[LAYER_BASE][m.mapX][m.mapY]);
}

// The monster marks the cell it holds, unless the player or gloop is there.
void Claim(const TMonster& m) {
  if (level->map[LAYER_OBJECT][m.mapX][m.mapY] != PLAYER && !TGloop::map[m.mapX][m.mapY])
    level->SetObject(m.mapX, m.mapY, MONSTER);
}

void Hunt(TMonster& m) {
  const int oldAnim = m.anim;
  if (m.stepCount != 0) --m.stepCount;
  // A rock moving into the cell holds the monster's decision back.
  // One that just arrived drifts on in its last direction meanwhile, and
  // stays off the grid by that distance from then on.
  if (m.stepCount == 0 && level->Read(m.mapX, m.mapY) != MOVING_ROCK) {
    Release(m);
    TDecision decision(m);
    if (m.state == stateChasing) {
      decision.Chase();
    } else {
      decision.Wander();
    }
    if (decision.stepped) {
      m.stepCount = STEP_TICKS;
    } else {
      m.dir = dirNone;
    }
    m.xd = decision.dx;
    m.yd = decision.dy;
    m.mapX += decision.dx;
    m.mapY += decision.dy;
    Claim(m);
    if (decision.anim != oldAnim) {
      m.anim = decision.anim;
      m.frame = 1;
      m.frameDelay = m.frameTime = monsterAnims[m.anim][0];
    }
  }
  if (m.xd != 0 || m.yd != 0) {
    m.x += m.xd;
    m.y += m.yd;
    TMonster::Moved(m);
  }
}

void Live(TMonster& m) {
  switch (m.state) {
    case stateHatching:
      if (--m.mDelay != 0) return;
      m.state = stateWaking;
      m.dir = dirNone;
      m.anim = mAnimIdle;
      m.frame = 1;
      m.frameDelay = m.frameTime = monsterAnims[mAnimIdle][0];
      m.mDelay = WAKE_TICKS;
      level->SetObject(m.mapX, m.mapY, MONSTER);
      // The broken shell stays behind, fading.
      TFadeObject::Create(CRACKED_EGG, m.x, m.y, 0.01f);
      return;
    case stateWaking:
      if (--m.mDelay != 0) return;
      m.state = stateChasing;
      level->SetObject(m.mapX, m.mapY, MONSTER);
      return;
    default:
      Hunt(m);
  }
}

void UpdateOne(TMonster& m) {
  if (!CreaturesFrozen()) Live(m);
  StepAnimRow(monsterAnims[std::clamp(m.anim, 0, MONSTER_ANIMS - 1)], m.frame, m.frameTime,
              m.frameDelay);
  // Frame 0 stands for every monster in contact tests.
  if (NearPlayer(m.x, m.y) && PlayerTouchable() && TouchesPlayer(imgNasties, 0, m.x, m.y))
    player->Kill(0);
  if (level->Inside(m.mapX, m.mapY) && level->map[LAYER_BASE][m.mapX][m.mapY] == TIME_DOOR_CLOSED)
    m.Kill();
}

}  // namespace

void TMonster::Create(int x, int y) {
  if (!level->Inside(x, y)) return;
  TBoulder::Kill(x, y, 1);
  TMonster& m = monsterList.Add();
  m.state = stateHatching;
  m.mDelay = HATCH_TICKS;
  PlaceOnCell(m, x, y);
  m.stepCount = 0;
  Entered(m);
  level->SetObject(x, y, CRACKED_EGG);
}

void TMonster::Update() {
  if (!level || !player) return;
  monsterList.Walk(UpdateOne);
}

int TMonster::CheckMove(int x, int y) {
  int code = level->Read(x, y);
  if (code == PLAYER) code = level->map[LAYER_BASE][x][y];
  return objMovementData[moverMonster][code];
}

int TMonster::LineOfSight() const {
  if (!player) return 0;
  const int px = player->mapX, py = player->mapY;
  const int sx = Sign(px - mapX), sy = Sign(py - mapY);
  // Walks from `from` toward `to` along one leg, testing only the cells
  // strictly between them; true when it gets there.
  auto leg = [](int from, int to, int step, auto open) {
    int at = from;
    do {
      at += step;
    } while (at != to && open(at));
    return at == to;
  };
  auto rowA = [&](int x) { return CheckMove(x, mapY) != 0; };
  auto columnA = [&](int y) { return CheckMove(px, y) != 0; };
  if (leg(mapX, px, sx, rowA) && leg(mapY, py, sy, columnA)) return 1;
  auto columnB = [&](int y) { return CheckMove(mapX, y) != 0; };
  auto rowB = [&](int x) { return CheckMove(x, py) != 0; };
  if (leg(mapY, py, sy, columnB) && leg(mapX, px, sx, rowB)) return 1;
  return 0;
}
