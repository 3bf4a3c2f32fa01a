/*
 * Fills the property tables that are indexed by map code. InitObjectTables clears them, then
 * expands two compact lists, CODE_RUNS for single codes and short runs and WALL_FAMILIES for the
 * wall shapes. Together the lists cover each code from 0 to 168 exactly once, so neither
 * overwrites the other. The same call zeroes the animation tables, so it has to come before
 * anything that fills those.
 */
#include <algorithm>

#include "cave/map_codes.h"
#include "startup/anims.h"

// Before InitObjectTables runs the number tables hold zeros, which read as frame 0, rollFlat, no
// entry and judgeSafe.
int objImages[NUM_MAP_CODES];
int objRollData[NUM_MAP_CODES];
int objMovementData[NUM_MOVERS][NUM_MAP_CODES];
int objCriticalData[NUM_MAP_CODES];
int objSolid[NUM_MAP_CODES];
std::string tutorialText[NUM_TUTORIAL_TEXTS];

namespace {

// One run of codes with the same properties. The image frame rises with the
// code through the run (the four safes show frames 4 to 7, and so on).
// `movers` holds one digit per mover: player, monster, pulsator, gloop.
struct TCodeRun {
  int first;
  // Inclusive, so a single code has first equal to last.
  int last;
  int image;
  int roll;
  // Indexed by the mover constants, so it needs NUM_MOVERS digits. "1010" for GLOOP admits the
  // player (0) and the pulsator (2), but not the monster or gloop.
  const char* movers;
  int judge;
  int solid;
};

constexpr TCodeRun CODE_RUNS[] = {
    {EMPTY, EMPTY, 0, rollEmpty, "1111", judgeSafe, 0},
    {GEM, GEM, 1, rollRound, "1000", judgeLost, 0},
    {EARTH, EARTH, 3, rollFlat, "1000", judgeSafe, 1},
    {BOULDER, BOULDER, 2, rollRound, "0000", judgeSafe, 0},
    {EGG, EGG, 31, rollRound, "0000", judgeSafe, 0},
    {CRACKED_EGG, CRACKED_EGG, 32, rollFlat, "0000", judgeSafe, 0},
    {SAFE_1, SAFE_4, 4, rollFlat, "0000", judgeLost, 1},
    {KEY_1, KEY_4, 8, rollRound, "1000", judgeMaybe, 0},
    {TRANSPORTER, TRANSPORTER, 15, rollFlat, "1000", judgeLost, 0},
    {CAGE, CAGE, 30, rollFlat, "0010", judgeMaybe, 0},
    {INVISIBLE_WALL, INVISIBLE_WALL, 0, rollFlat, "0000", judgeSafe, 1},
    {ARROW_UP, ARROW_LEFT, 33, rollEmpty, "1111", judgeSafe, 0},
    {GLOOP, GLOOP, 38, rollFlat, "1010", judgeSafe, 0},
    {SKULL, SKULL, 37, rollRound, "1000", judgeSafe, 0},
    {HEART, HEART, 28, rollFlat, "1000", judgeSafe, 0},
    {TIME_DOOR_CLOSED, TIME_DOOR_CLOSED, 12, rollFlat, "0000", judgeSafe, 1},
    {TIME_DOOR_OPEN, TIME_DOOR_OPEN, 13, rollEmpty, "1111", judgeSafe, 1},
    {DOOR_SWITCH, DOOR_SWITCH, 14, rollEmpty, "1111", judgeMaybe, 0},
    {TIMER_RESET, TIMER_RESET, 27, rollRound, "1000", judgeSafe, 0},
    {BLOCKADE_OPEN, BLOCKADE_OPEN, 17, rollEmpty, "1111", judgeSafe, 1},
    {BLOCKADE_CLOSED, BLOCKADE_CLOSED, 18, rollFlat, "0000", judgeSafe, 1},
    {PRESSURE_PAD, PRESSURE_PAD, 16, rollEmpty, "1111", judgeSafe, 0},
    {MAP, MAP, 29, rollFlat, "1000", judgeSafe, 0},
    {EXIT_CLOSED, EXIT_CLOSED, 24, rollFlat, "0000", judgeLost, 1},
    {EXIT_OPEN, EXIT_OPEN, 25, rollFlat, "1000", judgeLost, 1},
    {EXIT_SWITCH_IDLE, EXIT_SWITCH_IDLE, 26, rollEmpty, "1111", judgeMaybe, 0},
    {EXIT_SWITCH_ACTIVE, EXIT_SWITCH_ACTIVE, 0, rollFlat, "1001", judgeSafe, 0},
    {TASK_DOOR_GEMS, TASK_DOOR_PULSATORS, 19, rollFlat, "0000", judgeSafe, 1},
    {BONUS_LETTER_1, BONUS_LETTER_5, 39, rollRound, "1000", judgeSafe, 0},
    {PLAYER, PLAYER, 45, rollFlat, "0111", judgeSafe, 0},
    {PULSATOR, PULSATOR, 44, rollFlat, "0000", judgeSafe, 0},
    {MONSTER, MONSTER, 0, rollEmpty, "1011", judgeSafe, 0},
    {RESERVED_107, RESERVED_107, 0, rollEmpty, "1000", judgeSafe, 0},
    {MOVING_ROCK, MOVING_ROCK, 0, rollFlat, "0000", judgeSafe, 1},
    {PAD_TARGET, PAD_TARGET, 0, rollFlat, "0000", judgeSafe, 0},
    {RESERVED_168, RESERVED_168, 0, rollFlat, "0001", judgeSafe, 0},
};

// A wall family: consecutive codes and image frames, one roll digit per
// shape; nobody enters a wall and destroying one is harmless.
struct TWallFamily {
  int first;
  int shapes;
  int image;
  int solid;
};

// The position is the shape and the digit its roll class, 1 for rollLeft up to 3 for rollRound.
// The length must equal the family's number of shapes.
constexpr const char* ROLL_DIGITS_10 = "0120033201";
constexpr const char* ROLL_DIGITS_16 = "0120000003320100";

constexpr TWallFamily WALL_FAMILIES[] = {
    {WALL_SET1, WALL_SET1_SHAPES, 110, 1},        {WALL_SET0, WALL_SET_SHAPES, 46, 1},
    {WALL_SET3, WALL_SET_SHAPES, 62, 1},          {WALL_SET2, WALL_SET_SHAPES, 130, 0},
    {WALL_SET1_STYLE1, WALL_SET1_SHAPES, 120, 1}, {WALL_SET0_STYLE1, WALL_SET_SHAPES, 78, 1},
    {WALL_SET0_STYLE2, WALL_SET_SHAPES, 94, 1},   {WALL_SET2_STYLE1, WALL_SET_SHAPES, 146, 0},
};

}  // namespace

int InitObjectTables() {
  // The wall loop below writes no movement or judgement entries, so walls rely on these zeros for
  // "may not enter" and judgeSafe.
  for (int mover = 0; mover < NUM_MOVERS; ++mover)
    std::fill_n(objMovementData[mover], NUM_MAP_CODES, 0);
  std::fill_n(objImages, NUM_MAP_CODES, 0);
  std::fill_n(objRollData, NUM_MAP_CODES, 0);
  std::fill_n(objCriticalData, NUM_MAP_CODES, 0);
  std::fill_n(objSolid, NUM_MAP_CODES, 0);

  for (const TCodeRun& run : CODE_RUNS) {
    for (int code = run.first; code <= run.last; ++code) {
      // SAFE_3 is code 8 in the run from 6 with image 4, so it gets frame 4 + (8 - 6) = 6.
      objImages[code] = run.image + (code - run.first);
      objRollData[code] = run.roll;
      for (int mover = 0; mover < NUM_MOVERS; ++mover)
        objMovementData[mover][code] = run.movers[mover] - '0';
      objCriticalData[code] = run.judge;
      objSolid[code] = run.solid;
    }
  }
  for (const TWallFamily& family : WALL_FAMILIES) {
    // The shape count alone picks the digits. Shape 5 of WALL_SET1 is code 51: frame 110 + 5 = 115
    // and digit 3, rollRound.
    const char* digits = family.shapes == WALL_SET1_SHAPES ? ROLL_DIGITS_10 : ROLL_DIGITS_16;
    for (int shape = 0; shape < family.shapes; ++shape) {
      const int code = family.first + shape;
      objImages[code] = family.image + shape;
      objRollData[code] = digits[shape] - '0';
      objSolid[code] = family.solid;
    }
  }

  for (int i = 0; i < NUM_TUTORIAL_TEXTS; ++i) tutorialText[i] = builtInLessonTexts[i];

  // A later call would wipe loaded animations, from which TPlayer::StartRow takes its frame delay.
  for (auto& row : nubbAnims) std::fill(std::begin(row), std::end(row), 0);
  for (auto& row : monsterAnims) std::fill(std::begin(row), std::end(row), 0);
  return 0;
}
