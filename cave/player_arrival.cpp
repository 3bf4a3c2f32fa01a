// The cell the player has just reached: death on arrival, the pick-ups,
// transporters, pads, switches and the exit, and the claim of the cell.
#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "ui/profile.h"

namespace {

// When a step or a transporter journey ends, TPlayer::ProcessObject first tests the cell for
// death, then acts on its base-layer code and finally claims the cell for the player. The pick-up
// methods keep the level's counts in step with its tiles, and when the last gem, safe or
// transporter is gone the matching task doors turn into empty cells. Journeys and finished levels
// are only started here: they set shared state such as teleport, teleCount, gameScreen and
// screenDelay, and TPlayer::Update carries a journey on tick by tick.
constexpr int GEM_POINTS = 100;
constexpr int EARTH_POINTS = 1;
constexpr int KEY_POINTS = 300;
constexpr int TRANSPORTER_POINTS = 300;
constexpr int MAP_POINTS = 50;
constexpr int LETTER_POINTS = 500;
constexpr int WORD_POINTS = 5000;  // the fifth letter completes the word
constexpr int HEART_POINTS = 10000;
constexpr int BURST_LIFE = 100;
constexpr int GAME_COMPLETE_DELAY = 800;
constexpr int LESSON_COMPLETE_DELAY = 400;

// A sound at the player: it starts centred and pans as the player moves on.
void PlayAtPlayer(const plat::SoundRef& sound) {
  TFX::Play(sound, 1.0f, float(player->x), float(player->x), 0);
}

void BurstAtPlayer(int img, int num, float radius) {
  TStarBurst::Create(player->x, player->y, img, num, radius, BURST_LIFE);
}

void ScoreAtPlayer(int kind) {
  TScoreMessage::Create(player->x, player->y, kind);
}

// The step was tested when it began, but the cell may have changed while the player was moving,
// and a transporter's destination has not been tested at all. Hence the second look at the
// movement table.
bool DeadlyOnArrival(int x, int y) {
  const int base = level->map[LAYER_BASE][x][y];
  if (objMovementData[moverPlayer][base] == 0) return true;
  if (TBoulder::map[x][y]) return true;  // resting there or moving in
  const TGloop* gloop = TGloop::map[x][y];
  return gloop && gloop->deadly;
}

}  // namespace

int TPlayer::ProcessObject() {
  TGameLevel& cave = *level;
  if (DeadlyOnArrival(mapX, mapY)) {
    Kill(0);
    return 0;  // nothing is picked up and the cell is not claimed
  }

  const int code = cave.map[LAYER_BASE][mapX][mapY];
  switch (code) {
    case GEM:
      TakeGem();
      break;
    case EARTH:
      DigEarth();
      break;
    case KEY_1:
    case KEY_2:
    case KEY_3:
    case KEY_4:
      // The subtraction needs the four key codes to be consecutive, and the safe codes in the same
      // order: KEY_3 gives 2, which picks safes[2] and SAFE_1 + 2.
      TakeKey(code - KEY_1);
      break;
    case TRANSPORTER:
      // A transporter without a live record is plain floor.
      if (cave.FindTransporter(mapX, mapY) >= 0) {
        StartJourney();
      } else {
        TEarth::Clear(mapX, mapY);
      }
      break;
    case PRESSURE_PAD:
      cave.BlowPad(mapX, mapY);
      break;
    case EXIT_SWITCH_ACTIVE:
      PressExitSwitch();
      break;
    case EXIT_OPEN:
      CompleteLevel();
      break;
    case DOOR_SWITCH:
      cave.OpenDoors();
      break;
    case TIMER_RESET:
      ResetTimer();
      break;
    case MAP:
      TakeMap();
      break;
    case BONUS_LETTER_1:
    case BONUS_LETTER_2:
    case BONUS_LETTER_3:
    case BONUS_LETTER_4:
    case BONUS_LETTER_5:
      TakeLetter();
      break;
    case HEART:
      TakeHeart();
      break;
    case SKULL:
      // Unlike a deadly arrival, this death still reaches the claim below the switch.
      Kill(0);
      break;
    default:
      TEarth::Clear(mapX, mapY);
      break;
  }
  // After a transporter these are the destination's: it is claimed at once.
  cave.SetObject(mapX, mapY, PLAYER);
  return 0;
}

void TPlayer::TakeGem() {
  TGameLevel& cave = *level;
  score += GEM_POINTS;
  // Preparation has already counted the gems inside safes and pulsators. One loose gem, one
  // pulsator and two safes of one colour make numGems 4, so the doors wait for the fourth gem.
  --cave.numGems;
  --cave.numTasks;
  cave.ClearTile(mapX, mapY);
  TCounters::UpdateValue(counterGems, cave.numGems);
  PlayAtPlayer(fxGem);
  BurstAtPlayer(starGem, 8, 64.0f);
  ScoreAtPlayer(msgGem);
  if (cave.numGems == 0) cave.ReplaceTiles(TASK_DOOR_GEMS, EMPTY, 0);
}

void TPlayer::DigEarth() {
  TGameLevel& cave = *level;
  score += EARTH_POINTS;
  --cave.numEarth;
  if (cave.numEarth == 0) {
    // The last earth cell of a level with a 5000 bonus thus scores 5001.
    score += cave.earthBonus;
    ScoreAtPlayer(msgEarth);
  }
  cave.ClearTile(mapX, mapY);
}

void TPlayer::TakeKey(int colour) {
  TGameLevel& cave = *level;
  score += KEY_POINTS;
  cave.ClearTile(mapX, mapY);
  PlayAtPlayer(fxKey);
  ScoreAtPlayer(msgKey);
  // The flag stands for a colour, not a cell: one key opens every safe of its colour, and numSafes
  // drops by one. A second key of that colour only scores.
  if (cave.safes[colour]) {
    cave.safes[colour] = 0;
    --cave.numSafes;
    --cave.numTasks;
    cave.ReplaceTiles(SAFE_1 + colour, GEM, 0);  // the safes become gems
    TCounters::UpdateValue(counterSafes, cave.numSafes);
    if (cave.numSafes == 0) cave.ReplaceTiles(TASK_DOOR_SAFES, EMPTY, 0);
  }
}

void TPlayer::PressExitSwitch() {
  TGameLevel& cave = *level;
  if (cave.exitOpen != 0) return;
  cave.OpenExit();
  cave.ReplaceTiles(EXIT_SWITCH_ACTIVE, EXIT_SWITCH_IDLE, 0);
  // Preparation adds one task however many switches the cave has, so the early return above keeps
  // a repeated press from taking it off twice.
  --cave.numTasks;
  cave.exitKey = 0;
  TCounters::UpdateValue(counterExitSwitch, 0);
}

void TPlayer::ResetTimer() {
  TGameLevel& cave = *level;
  // The initial time includes the seconds carried over from the previous level. With a stored
  // limit of 120 and 50 percent carried, 5 * (6000 / 1000) adds 30, and the clock returns to 150.
  cave.time = cave.initialTime;
  cave.mTime = cave.time * TICKS_PER_SECOND;
  cave.ClearTile(mapX, mapY);
  PlayAtPlayer(fxClock);
}

void TPlayer::TakeMap() {
  TGameLevel& cave = *level;
  score += MAP_POINTS;
  cave.ClearTile(mapX, mapY);
  // The flag lets the player open the map screen and earns the map bonus at the exit.
  cave.gotMap = 1;
  PlayAtPlayer(fxMap);
  ScoreAtPlayer(msgMap);
}

void TPlayer::TakeLetter() {
  TGameLevel& cave = *level;
  score += LETTER_POINTS;
  --cave.numBonus;
  if (cave.numBonus == 0) score += WORD_POINTS;
  cave.ClearTile(mapX, mapY);
  PlayAtPlayer(fxBonus);
  BurstAtPlayer(starLetter, 12, 96.0f);
  if (cave.numBonus != 0) {
    ScoreAtPlayer(msgLetter);
  } else {
    // Two messages appear at once, so they are set 32 pixels apart.
    TScoreMessage::Create(x, y - 16, msgBigBonus);
    TScoreMessage::Create(x, y + 16, msgLetter);
  }
}

void TPlayer::TakeHeart() {
  if (lives < MAX_LIVES) {
    ++lives;
  } else {
    score += HEART_POINTS;
    ScoreAtPlayer(msgBigBonus);
  }
  level->ClearTile(mapX, mapY);
  PlayAtPlayer(fxLife);
  BurstAtPlayer(starLife, 12, 96.0f);
}

void TPlayer::StartJourney() {
  TGameLevel& cave = *level;
  // ProcessObject has checked that a record exists; a negative index here would read outside the
  // table. The lookup must precede the change of mapX and mapY.
  const int record = cave.FindTransporter(mapX, mapY);
  // Travel clears this cell when the departure fade ends, so it is kept before the destination
  // replaces it.
  teleX = mapX;
  teleY = mapY;
  // The loader keeps every destination inside the cave.
  mapX = cave.trans[record][2];
  mapY = cave.trans[record][3];
  oldx = x;
  oldy = y;
  teleport = teleDepart;
  // Pixels per update of the glide: a destination 512 pixels to the right gives 8. Travel
  // multiplies this by the updates flown and adds the starting point, so rounding does not build
  // up.
  teleXdir = float(CELL_SIZE * mapX - oldx) / float(TELE_GLIDE_UPDATES);
  teleYdir = float(CELL_SIZE * mapY - oldy) / float(TELE_GLIDE_UPDATES);
  teleCount = TELE_FADE_UPDATES;
  cave.trans[record][0] = -1;  // used up

  --cave.numTrans;
  --cave.numTasks;
  TCounters::UpdateValue(counterTransporters, cave.numTrans);
  TFX::Play(fxTeleportOut, 1.0f, -1, -1, 0);
  // The key's message serves here because both are worth 300 points.
  TScoreMessage::Create(oldx, oldy, msgKey);
  score += TRANSPORTER_POINTS;
  if (cave.numTrans == 0) cave.ReplaceTiles(TASK_DOOR_TRANSPORTERS, EMPTY, 0);
}

void TPlayer::CompleteLevel() {
  const TGameLevel& cave = *level;
  if (gameState == STATE_GAME) {
    tempVars[tvTimeBonus] = cave.time * 100;
    tempVars[tvMapBonus] = cave.gotMap == 1 ? mapBonus : 0;
    tempVars[tvLifeBonus] = lifeBonus;
    // With 42 seconds left, a map bonus of 5000 and a life bonus of 9000 the total is 18200. The
    // score itself is not changed here.
    tempVars[tvBonusTotal] = tempVars[tvTimeBonus] + tempVars[tvMapBonus] + tempVars[tvLifeBonus];
    tempVars[tvLevelNumber] = currentLevel + 1;
    tempVars[tvLevelsLeft] = levelSet ? levelSet->numLevels - currentLevel - 1 : 0;
    // Stored as a percentage; the next level's preparation turns it into seconds of its own limit.
    tempVars[tvCarriedTime] = cave.TimeLeftPercent();
    if (profile) profile->AddLevel(currentLevel);
    screenDelay = GAME_COMPLETE_DELAY;
  } else if (gameState == STATE_TUTORIAL) {
    const bool lastLesson = tutLevels && currentLevel + 1 == tutLevels->numLevels;
    screenDelay = lastLesson ? GAME_COMPLETE_DELAY : LESSON_COMPLETE_DELAY;
  } else {
    // The demo starts over; any other game leaves for the title.
    if (mainMenus != 0 || gameState == STATE_DEMO) {
      InitMenuGame();
    } else {
      QuitGame();
    }
    return;
  }
  gameScreen = SCREEN_LEVEL_COMPLETE;
  fadeRequest = 1.0f;
  textFade = 0;
  textFadeRequest = 1.0f;
  // The HUD and counters come back even when the player had hidden them.
  THUD::Show();
  TCounters::Show();
  FlushAll();
}
