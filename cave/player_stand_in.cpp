// Stand-in bodies of the player's operations until the player's movement,
// pick-ups and life cycle are built: a game starts, a level starts and the
// player can be killed, which is all the cave needs of it so far.
#include "cave/player.h"

std::unique_ptr<TPlayer> player;

int teleport = teleNone;
int teleCount = 0;
float teleXdir = 0, teleYdir = 0;
int mDir = dirNone;
int showHUD = 1;
int autoSpeed = 1;
int deathMessage = deathNone;

int TPlayer::Init(int level, int mode) {
  (void)mode;
  score = 0;
  currentLevel = startLevel = level;
  return 0;
}

int TPlayer::Reset(int newLevel) {
  (void)newLevel;
  stepCount = 0;
  xd = yd = 0;
  pushing = 0;
  dying = deathNone;
  rise = 0;
  autoSpeed = 1;
  return 0;
}

int TPlayer::Update() {
  return 0;
}

int TPlayer::ProcessObject() {
  return 0;
}

int TPlayer::Draw() {
  return 0;
}

int TPlayer::Kill(int reason) {
  if (dying != deathNone) return 0;
  dying = reason == 0 ? deathKilled : deathTimeOut;
  if (lives > 0) --lives;
  deathMessage = dying;
  isAuto = 0;
  autoSpeed = 1;
  return 0;
}
