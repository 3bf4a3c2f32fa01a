// One tick of the player: the walk from cell to cell with its decisions,
// pushes, arrows and blockades; the transporter journey; the death rise; the
// action controls, the animation and the pause request.
#include <cmath>
#include <cstdlib>

#include "cave/game_level.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/anims.h"
#include "startup/controls.h"

namespace {

constexpr int POINTER_DEAD_ZONE = 16;  // pixels round the screen centre
// The replay-speed keys "1", "2" and "3" of the main keyboard.
constexpr int SPEED_KEYS[3] = {plat::KEY_1, plat::KEY_1 + 1, plat::KEY_1 + 2};
// The ghost leaves the top of the screen this far above the centre.
constexpr int GHOST_MARGIN = 47;

int Sign(float value) {
  return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

bool InPlay() {
  return gameState == STATE_GAME || gameState == STATE_TUTORIAL;
}

int& Base(int x, int y) {
  return level->map[LAYER_BASE][x][y];
}

// The mouse-steering arrow: the larger offset of the pointer from the screen
// centre points it, vertical on a tie.
void UpdatePointerArrow() {
  mx = plat::MouseX();
  my = plat::MouseY();
  const int ox = mx - scrWidth / 2, oy = my - scrHeight / 2;
  if (std::abs(ox) > std::abs(oy)) {
    mDir = ox < -POINTER_DEAD_ZONE ? dirLeft : (ox > POINTER_DEAD_ZONE ? dirRight : dirCentre);
  } else {
    mDir = oy < -POINTER_DEAD_ZONE ? dirUp : (oy > POINTER_DEAD_ZONE ? dirDown : dirCentre);
  }
}

// The one-way arrow under the player, or none.
bool ArrowDirection(int code, float& dx, float& dy) {
  switch (code) {
    case ARROW_UP:
      dy = -1;
      return true;
    case ARROW_RIGHT:
      dx = 1;
      return true;
    case ARROW_DOWN:
      dy = 1;
      return true;
    case ARROW_LEFT:
      dx = -1;
      return true;
    default:
      return false;
  }
}

void ReadSpeedKeys() {
  for (int speed = 1; speed <= 3; ++speed) {
    if (plat::KeyHit(SPEED_KEYS[speed - 1]) > 0) {
      bufferGame->SetSpeed(speed);
      return;
    }
  }
}

}  // namespace

int TPlayer::Update() {
  if (currentController == DEVICE_MOUSE) UpdatePointerArrow();
  // Every backdrop fade freezes the player, and the rocks with it.
  if (fadeLevel != 0) return 0;

  if (dying != deathNone) {
    Rise();
  } else if (teleport != teleNone) {
    Travel();
  } else if (!Walk()) {
    return 0;  // died on arriving or under a rock: nothing more this tick
  }

  int hudToggle = 0, pause = 0;
  ReadControls(hudToggle, pause);
  if (hudToggle) {
    showHUD = showHUD ? 0 : 1;
    if (showHUD == 0) {
      TCounters::Hide(0);
      THUD::Hide(0);
    } else {
      TCounters::Show();
      THUD::Show();
    }
  }
  StepAnimation();
  if (pause && gameScreen == SCREEN_NONE && mainMenus == 0) {
    if (gameState == STATE_DEMO) {
      QuitGame();
    } else {
      PauseGame();
    }
  }
  return 0;
}

bool TPlayer::Walk() {
  if (stepCount > 0) {
    x += STEP_PIXELS * xd;
    y += STEP_PIXELS * yd;
    --stepCount;
  }
  if (stepCount > 0) {
    TBoulder::Update();
    return true;
  }

  // A decision: on a cell, standing or just arrived.
  const int prevXd = xd, prevYd = yd, prevPushing = pushing;
  xd = yd = 0;
  if (mapX != oldMapX || mapY != oldMapY) {
    RestoreCellLeft();
    ProcessObject();
    if (dying != deathNone) return false;
  }
  // Standing on the switch keeps the doors open; they count down from the
  // update the player steps off. Without a delay there is no countdown to
  // hold back, and calling again would only restart the door sound on every
  // update: arriving on the switch has opened them.
  if (Base(mapX, mapY) == DOOR_SWITCH && level->doorDelay != 0) level->OpenDoors();
  TBoulder::Update();
  if (dying != deathNone) return false;

  float dx = 0, dy = 0;
  bool live = false;
  if (teleport == teleNone) ChooseDirection(dx, dy, live);
  Resolve(dx, dy);
  if (live && bufferGame) bufferGame->Record(xd, yd);
  Commit(prevXd, prevYd, prevPushing);
  return true;
}

void TPlayer::RestoreCellLeft() {
  const int cx = oldMapX, cy = oldMapY;
  if (Base(cx, cy) == BLOCKADE_OPEN) {
    // The blockade closes behind the player.
    Base(cx, cy) = BLOCKADE_CLOSED;
    level->SetObject(cx, cy, BLOCKADE_CLOSED);
    TFX::Play(fxBlockade, 1.0f, float(cx * CELL_SIZE), float(x), 0);
    TMonster::Check(BLOCKADE_CLOSED, cx * CELL_SIZE, cy * CELL_SIZE);
    if (TGloop::map[cx][cy]) TGloop::Kill(cx, cy, 1);
    return;
  }
  const TGloop* gloop = TGloop::map[cx][cy];
  level->SetObject(cx, cy, gloop && gloop->pDelay == 0 ? GLOOP : Base(cx, cy));
}

void TPlayer::ChooseDirection(float& dx, float& dy, bool& live) {
  // A one-way arrow moves the player on by itself; input waits.
  if (ArrowDirection(Base(mapX, mapY), dx, dy)) return;

  if (!InPlay()) {
    // The demo, also behind the title and the menus.
    if (isAuto && bufferDemo) bufferDemo->Get(dx, dy, isAuto);
    return;
  }
  GetDirs(dx, dy);
  if (isAuto == 0) {
    live = true;
    return;
  }
  // A replay runs until a direction or a fire press takes over.
  const bool steered = dx != 0 || dy != 0;
  const bool fired = !steered && GetFireButton() >= 0;
  if (steered || fired) {
    isAuto = 0;
    if (bufferGame) bufferGame->SetSpeed(1);
    if (fired) FlushAll();
    live = true;
    return;
  }
  if (!bufferGame) return;
  bufferGame->Get(dx, dy, isAuto);
  ReadSpeedKeys();
}

bool TPlayer::TestVertical() {
  const int code = level->Read(mapX, mapY + yd);
  if (objMovementData[moverPlayer][code] == 1) return true;
  yd = 0;
  return false;
}

// A rock beside the player moves with the step when there is room behind
// it; the push sound marks only the start of a run of pushes.
bool TPlayer::TestHorizontal(int pushedBefore) {
  const int code = level->Read(mapX + xd, mapY);
  if (code == BOULDER || code == EGG) {
    if (objRollData[level->Read(mapX + 2 * xd, mapY)] != rollEmpty) {
      xd = 0;
      return false;
    }
    TBoulder::Push(mapX + xd, mapY, xd);
    if (!pushedBefore) TFX::Play(fxPushing, 1.0f, -1, -1, 0);
    pushing = 1;
    return true;
  }
  if (objMovementData[moverPlayer][code] == 1) return true;
  xd = 0;
  return false;
}

void TPlayer::Resolve(float dx, float dy) {
  const int pushedBefore = pushing;
  pushing = 0;
  xd = Sign(dx);
  yd = Sign(dy);
  // The larger deflection first; on a tie (two keys) the vertical move.
  if (std::fabs(dx) > std::fabs(dy)) {
    if (xd != 0) TestHorizontal(pushedBefore);
    if (xd == 0 && yd != 0) {
      TestVertical();
    } else {
      yd = 0;
    }
  } else {
    if (yd != 0 && TestVertical()) xd = 0;
    if (yd == 0 && xd != 0) TestHorizontal(pushedBefore);
  }
}

void TPlayer::Commit(int prevXd, int prevYd, int prevPushing) {
  if (xd != 0 || yd != 0) {
    oldMapX = mapX;
    oldMapY = mapY;
    mapX += xd;
    mapY += yd;
    // The player holds both cells until it arrives.
    level->SetObject(mapX, mapY, PLAYER);
    stepCount = STEP_UPDATES;
    if (xd != prevXd || yd != prevYd || pushing != prevPushing) {
      // A new row starts at its first frame but keeps the running countdown.
      if (xd < 0) {
        StartRow(pushing ? animPushLeft : animWalkLeft);
      } else if (xd > 0) {
        StartRow(pushing ? animPushRight : animWalkRight);
      } else if (yd < 0) {
        StartRow(animWalkUp);
      } else {
        StartRow(animWalkDown);
      }
    }
    return;
  }
  if (prevXd != 0 || prevYd != 0) {
    oldMapX = mapX;
    oldMapY = mapY;
    StartRow(animIdle);
    pushing = 0;
  }
}

void TPlayer::Travel() {
  --teleCount;
  switch (teleport) {
    case teleDepart:
      if (teleCount == 0) {
        teleCount = TELE_GLIDE_UPDATES;
        teleport = teleTravel;
        level->ClearTile(teleX, teleY);  // the used transporter goes
        TExplosion::Create(oldx, oldy, 0, 0);
      }
      break;
    case teleTravel:
      if (teleCount >= 0) {
        const int flown = TELE_GLIDE_UPDATES - teleCount;
        x = int(float(flown) * teleXdir + float(oldx));
        y = int(float(flown) * teleYdir + float(oldy));
      } else {
        teleport = teleArrive;
        teleCount = TELE_FADE_UPDATES;
        TFX::Play(fxTeleportIn, 1.0f, -1, -1, 0);
      }
      break;
    case teleArrive:
      if (teleCount == 0) {
        x = mapX * CELL_SIZE;
        y = mapY * CELL_SIZE;
        teleport = teleNone;
        ProcessObject();
      }
      break;
    default:
      break;
  }
}

void TPlayer::Rise() {
  ++rise;
  if (rise <= scrHeight / 2 + GHOST_MARGIN) return;
  // The ghost has left the screen.
  if (fadeRequest == 0) {
    fadeRequest = 1;
    gameScreen = SCREEN_DEATH_FADE;
  } else {
    QuitGame();
  }
}

void TPlayer::ReadControls(int& hudToggle, int& pause) {
  int showMap = 0, suicide = 0, ignored = 0;
  if (InPlay() && dying == deathNone && isAuto == 0) {
    GetKeys(showMap, suicide, hudToggle, pause);
    if (showMap && level->gotMap) {
      if (mapBonus > 0) mapBonus -= MAP_BONUS_STEP;
      level->PrepareMap();
      gameScreen = SCREEN_MAP;
      fadeRequest = 1;
      FlushAll();
    }
    if (suicide) Kill(0);
  } else if (gameState == STATE_DEMO && (isAuto || dying != deathNone)) {
    // Any fire button, Space or the pause control ends the watched demo.
    const int spaceHits = plat::KeyHit(plat::KEY_SPACE);
    GetKeys(ignored, ignored, ignored, pause);
    if (!pause && (GetFireButton() >= 0 || spaceHits == 1)) {
      pause = 1;
      FlushAll();
    }
  } else if (gameState == STATE_GAME && isAuto) {
    GetKeys(ignored, ignored, ignored, pause);
    if (pause) FlushAll();
  }
}

void TPlayer::StepAnimation() {
  if (--frameTime >= 0) return;
  frameTime = frameDelay;
  ++frame;
  const int next = frame < NUBB_ANIM_COLUMNS ? nubbAnims[anim][frame] : -1;
  if (next == -2) {
    --frame;  // the row holds its last frame
  } else if (next < 0) {
    frame = 1;
  }
}
