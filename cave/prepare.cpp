// Level preparation: a stored level becomes the running cave, with its
// inhabitants, task counts, counters, earth tiling, wall styles, padding
// tile and backdrop.
#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "cave/random.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "render/effects.h"
#include "render/hud.h"
#include "startup/config_paras.h"

namespace {

// The first code of each wall set and its count of shapes, by set number.
struct TWallSet {
  int first;
  int shapes;
};
constexpr TWallSet WALL_SETS[NUM_WALL_SETS] = {
    {WALL_SET0, WALL_SET_SHAPES},
    {WALL_SET1, WALL_SET1_SHAPES},
    {WALL_SET2, WALL_SET_SHAPES},
    {WALL_SET3, WALL_SET_SHAPES},
};
// Offsets of the style codes from the base codes: style 1, style 2.
constexpr int STYLE_OFFSET_1 = 62;
constexpr int SET0_STYLE_OFFSET_2 = 78;

int WallSetOf(int code) {
  for (int set = 0; set < NUM_WALL_SETS; ++set)
    if (code >= WALL_SETS[set].first && code < WALL_SETS[set].first + WALL_SETS[set].shapes)
      return set;
  return -1;
}

const TLevel* StoredLevel(int index, int mode) {
  const TLevelSet* set = mode == STATE_DEMO       ? demoSet.get()
                         : mode == STATE_TUTORIAL ? tutLevels.get()
                                                  : levelSet.get();
  if (mode == STATE_DEMO) index = 0;
  if (!set || index < 0 || index >= int(set->levels.size())) return nullptr;
  return &set->levels[index];
}

// The percentage of time left at the last exit becomes seconds of this level.
int CarriedSeconds(int storedLimit) {
  if (tempVars[tvCarriedTime] != 0)
    tempVars[tvCarriedTime] = 5 * ((storedLimit * tempVars[tvCarriedTime]) / 1000);
  return tempVars[tvCarriedTime];
}

}  // namespace

void EmptyCaveLists() {
  TGem::DeleteAll();
  TBoulder::DeleteAll();
  TPulsator::DeleteAll();
  TMonster::DeleteAll();
  TGloop::DeleteAll();
  TFadeObject::DeleteAll();
  TExplosion::DeleteAll();
  TPadMessage::DeleteAll();
  TScoreMessage::DeleteAll();
  TStarBurst::DeleteAll();
}

int TGameLevel::Prepare(int index, int mode) {
  // The callers name a level that exists; a missing set or level leaves the
  // cave as it is rather than reading past the set.
  const TLevel* stored = StoredLevel(index, mode);
  if (!stored) return 0;

  EmptyCaveLists();
  ResetCounts();
  TakeSettings(*stored);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) PlaceCell(x, y, stored->map[x][y]);
  numTasks += numTrans;
  initialTasks = numTasks;

  TCounters::Set(numGems, numSafes, numTrans, numMonsters, numPulsators, exitKey);
  THUD::Init();
  TEarth::Init();
  if (numEarth != 0) earthBonus = 5000;

  // A level played again keeps its look; a new one, or the demo, draws one.
  const bool newLook = index != lastLevel || mode == STATE_DEMO;
  if (newLook) ChooseWallStyles();
  ApplyWallStyles();
  if (newLook) background = RandRange(0, 3);
  lastLevel = index;
  active = 1;
  return 0;
}

void TGameLevel::ResetCounts() {
  numGems = numSafes = numTrans = numPads = numTasks = numEarth = numBonus = 0;
  for (int& colour : safes) colour = 0;
  exitKey = exitOpen = switchActive = doorTime = doorMTime = gotMap = 0;
  for (int& count : wallCounts) count = 0;
  bubble = BUBBLE_NONE;
  teleport = teleNone;
}

void TGameLevel::TakeSettings(const TLevel& stored) {
  width = stored.width;
  height = stored.height;
  timeLimit = stored.timeLimit + CarriedSeconds(stored.timeLimit);
  time = initialTime = timeLimit;
  mTime = time * TICKS_PER_SECOND;

  numTrans = transRecords = stored.numTrans;
  numPads = stored.numPads;
  gloopSpeed = stored.gloopSpeed;
  doorDelay = stored.doorDelay;
  monsterDelay = stored.monsterDelay;
  for (int r = 0; r < numTrans; ++r)
    for (int v = 0; v < 4; ++v) trans[r][v] = stored.trans[r][v];
  for (int r = 0; r < numPads; ++r)
    for (int v = 0; v < 4; ++v) pads[r][v] = stored.pads[r][v];
}

// The stored code of a cell into the two layers, its inhabitant into its
// list and what it adds to the tasks and counts.
void TGameLevel::PlaceCell(int x, int y, int code) {
  const bool mover =
      code == BOULDER || code == EGG || code == PULSATOR || code == PLAYER || code == GLOOP;
  map[LAYER_OBJECT][x][y] = code == PULSATOR ? EMPTY : code;
  map[LAYER_BASE][x][y] = mover ? EMPTY : code;
  switch (code) {
    case PLAYER:
      if (player) {
        player->x = CELL_SIZE * x;
        player->y = CELL_SIZE * y;
        player->mapX = player->oldMapX = x;
        player->mapY = player->oldMapY = y;
        player->stepCount = 0;
      }
      break;
    case GEM:
      ++numGems;
      ++numTasks;
      TGem::Create(x, y);
      break;
    case BOULDER:
    case EGG:
      TBoulder::Create(code, x, y);
      break;
    case EARTH:
      ++numEarth;
      break;
    case PULSATOR:
      TPulsator::Create(x, y);
      ++numPulsators;
      ++numGems;
      numTasks += 2;
      break;
    case GLOOP:
      TGloop::Create(x, y, 1);
      break;
    case SAFE_1:
    case SAFE_2:
    case SAFE_3:
    case SAFE_4:
      if (safes[code - SAFE_1] == 0) {
        safes[code - SAFE_1] = 1;
        ++numSafes;
        ++numTasks;
      }
      ++numGems;
      ++numTasks;
      break;
    case EXIT_CLOSED:
      exitX = x;
      exitY = y;
      break;
    case EXIT_SWITCH_IDLE:
      if (exitKey == 0) {
        exitKey = 1;
        ++numTasks;
      }
      break;
    case BONUS_LETTER_1:
    case BONUS_LETTER_2:
    case BONUS_LETTER_3:
    case BONUS_LETTER_4:
    case BONUS_LETTER_5:
      ++numBonus;
      break;
    default:
      if (const int set = WallSetOf(code); set >= 0) ++wallCounts[set];
      break;
  }
}

void TGameLevel::ChooseWallStyles() {
  wallStyles[0] = RandRange(0, 2);
  wallStyles[1] = RandRange(0, 1);
  wallStyles[2] = RandRange(0, 1);
}

// The chosen styles replace the walls' base codes, and the commonest wall
// set in its style pads the view outside the cave.
void TGameLevel::ApplyWallStyles() {
  int dominant = 0;
  for (int set = 1; set < NUM_WALL_SETS; ++set)
    if (wallCounts[set] > wallCounts[dominant]) dominant = set;

  // Set 0 has two alternative styles, sets 1 and 2 one, set 3 none.
  const int set0Offset = wallStyles[0] == 1   ? STYLE_OFFSET_1
                         : wallStyles[0] == 2 ? SET0_STYLE_OFFSET_2
                                              : 0;
  const int offsets[NUM_WALL_SETS] = {set0Offset, wallStyles[1] == 1 ? STYLE_OFFSET_1 : 0,
                                      wallStyles[2] == 1 ? STYLE_OFFSET_1 : 0, 0};
  for (int set = 0; set < NUM_WALL_SETS; ++set) {
    if (offsets[set] != 0)
      for (int shape = 0; shape < WALL_SETS[set].shapes; ++shape)
        ReplaceTiles(WALL_SETS[set].first + shape, WALL_SETS[set].first + shape + offsets[set], 1);
    if (set == dominant) padding = WALL_SETS[set].first + offsets[set];
  }
}
