// The map codes of the cave and the property tables indexed by them.
#pragma once

#include <string>

// What a cell holds. A stored level holds one code per cell; the running
// cave keeps two layers of them (what is there now, and the static tile
// under movers).
enum : int {
  EMPTY = 0,
  GEM = 1,
  EARTH = 2,
  BOULDER = 3,
  EGG = 4,
  CRACKED_EGG = 5,
  SAFE_1 = 6,
  SAFE_2 = 7,
  SAFE_3 = 8,
  SAFE_4 = 9,
  KEY_1 = 10,
  KEY_2 = 11,
  KEY_3 = 12,
  KEY_4 = 13,
  TRANSPORTER = 14,
  CAGE = 15,
  INVISIBLE_WALL = 16,
  ARROW_UP = 17,
  ARROW_RIGHT = 18,
  ARROW_DOWN = 19,
  ARROW_LEFT = 20,
  GLOOP = 21,
  SKULL = 22,
  HEART = 23,
  TIME_DOOR_CLOSED = 24,
  TIME_DOOR_OPEN = 25,
  DOOR_SWITCH = 26,
  TIMER_RESET = 27,
  BLOCKADE_OPEN = 28,
  BLOCKADE_CLOSED = 29,
  PRESSURE_PAD = 30,
  MAP = 31,
  EXIT_CLOSED = 32,
  EXIT_OPEN = 33,
  EXIT_SWITCH_IDLE = 34,
  EXIT_SWITCH_ACTIVE = 35,
  TASK_DOOR_GEMS = 36,
  TASK_DOOR_SAFES = 37,
  TASK_DOOR_TRANSPORTERS = 38,
  TASK_DOOR_MONSTERS = 39,
  TASK_DOOR_PULSATORS = 40,
  BONUS_LETTER_1 = 41,
  BONUS_LETTER_2 = 42,
  BONUS_LETTER_3 = 43,
  BONUS_LETTER_4 = 44,
  BONUS_LETTER_5 = 45,
  WALL_SET1 = 46,  // 46..55
  WALL_SET0 = 56,  // 56..71
  WALL_SET3 = 72,  // 72..87
  WALL_SET2 = 88,  // 88..103
  PLAYER = 104,
  PULSATOR = 105,
  MONSTER = 106,
  RESERVED_107 = 107,
  WALL_SET1_STYLE1 = 108,  // 108..117
  WALL_SET0_STYLE1 = 118,  // 118..133
  WALL_SET0_STYLE2 = 134,  // 134..149
  WALL_SET2_STYLE1 = 150,  // 150..165
  MOVING_ROCK = 166,
  PAD_TARGET = 167,
  RESERVED_168 = 168
};
constexpr int NUM_MAP_CODES = 169;

// Shapes per wall set: set 1 has 10, the others 16.
constexpr int WALL_SET1_SHAPES = 10;
constexpr int WALL_SET_SHAPES = 16;

// Roll classes (objRollData): how a boulder or egg resting on a cell of the
// code behaves, and whether the cell is open space.
enum : int { rollFlat = 0, rollLeft = 1, rollRight = 2, rollRound = 3, rollEmpty = 4 };

// Rows of objMovementData.
enum : int { moverPlayer = 0, moverMonster = 1, moverPulsator = 2, moverGloop = 3 };
constexpr int NUM_MOVERS = 4;

// Judgements shown over a fired pressure pad (objCriticalData).
enum : int { judgeSafe = 0, judgeMaybe = 1, judgeLost = 2 };

// The property tables, filled once by InitObjectTables and read-only after.
extern int objImages[NUM_MAP_CODES];                    // imgTiles frame of the code
extern int objRollData[NUM_MAP_CODES];                  // roll class
extern int objMovementData[NUM_MOVERS][NUM_MAP_CODES];  // [mover][code]: 1 may enter
extern int objCriticalData[NUM_MAP_CODES];              // judgement when a pad destroys it
extern int objSolid[NUM_MAP_CODES];                     // 1: earth joins up towards it

// The tutorial's lesson texts, by 0-based lesson index.
constexpr int NUM_TUTORIAL_TEXTS = 37;
extern std::string tutorialText[NUM_TUTORIAL_TEXTS];
// The built-in lesson texts that InitObjectTables copies into tutorialText.
extern const char* const builtInLessonTexts[NUM_TUTORIAL_TEXTS];

// Builds the property tables and the lesson texts from the built-in lists
// and empties the character animation tables. Cannot fail.
int InitObjectTables();
