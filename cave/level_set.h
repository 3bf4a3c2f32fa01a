// Level sets: the stored levels and high-score table of one ".QMTH" file.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"

// Limits of the file format and of the cave.
constexpr int MAX_CAVE_SIZE = 64;
constexpr int MAX_RECORDS = 64;
constexpr int MAX_LEVELS = 255;
constexpr int HISCORE_ENTRIES = 20;

// Layout of a level-set file.
inline constexpr const char* LEVEL_FILE_HEADER = "[qmth_levfile]";
constexpr int HEADER_SIZE = 14;
constexpr int TITLE_OFFSET = 14;
constexpr int TITLE_FIELD = 32;
constexpr int CREATOR_OFFSET = 46;
constexpr int CREATOR_FIELD = 31;
constexpr int NUM_LEVELS_OFFSET = 77;
constexpr int HISCORE_OFFSET = 78;  // the scrambled region starts here
constexpr int HISCORE_ENTRY_SIZE = 38;
constexpr int HISCORE_NAME_FIELD = 32;
constexpr int LEVELS_OFFSET = 838;
constexpr int LEVEL_HEAD_SIZE = 12;
// The largest set the format can hold: every level 64 x 64 with 64
// transporters and 64 pads. A larger file is refused unread.
constexpr int64_t MAX_LEVEL_SET_BYTES =
    LEVELS_OFFSET +
    int64_t(MAX_LEVELS) * (LEVEL_HEAD_SIZE + MAX_CAVE_SIZE * MAX_CAVE_SIZE + 4 * 2 * MAX_RECORDS);

// One stored level. Cells outside width x height hold 0.
class TLevel {
 public:
  int width = 0;
  int height = 0;
  int map[MAX_CAVE_SIZE][MAX_CAVE_SIZE] = {};  // [x][y]
  int timeLimit = 0;                           // seconds
  int numTrans = 0;
  int trans[MAX_RECORDS][4] = {};  // source x, y, destination x, y
  int numPads = 0;
  int pads[MAX_RECORDS][4] = {};  // pad x, y, target x, y
  int gloopSpeed = 0;             // units of 50 ticks
  int doorDelay = 0;              // seconds
  int monsterDelay = 0;
  int difficulty = 0;
  int version = 0;

  // Bytes of this level's record in a file.
  int RecordSize() const { return LEVEL_HEAD_SIZE + width * height + 4 * (numTrans + numPads); }
};

class TLevelSet {
 public:
  std::string filename;  // the name it was loaded by
  std::string title;     // at most 31 characters in a file
  std::string creator;   // at most 30
  int numLevels = 0;
  std::string hiNames[HISCORE_ENTRIES];
  int hiScores[HISCORE_ENTRIES] = {};
  int hiFirst[HISCORE_ENTRIES] = {};  // 1-based; 0 for an entry without levels
  int hiLast[HISCORE_ENTRIES] = {};
  int saved = 0;  // 1 once read from or written to its file
  std::vector<TLevel> levels;

  // The level-set files found in the user's levels folder, without folder
  // and extension; entries 0..count-1 are valid.
  static std::vector<std::string> dirList;
  static int count;

  // "<DEMO>" and "<TUTS>" are the shipped demo and tutorial sets; any other
  // name is a file of the user's levels folder. None when the file is
  // missing, larger than any set can be, or fails any check (logged while
  // the log is open).
  static std::unique_ptr<TLevelSet> Load(const std::string& name);
  // Parses a whole file image; none, with the reason, when it fails a check.
  static std::unique_ptr<TLevelSet> FromBytes(std::vector<uint8_t> bytes, std::string* why);
  // The file image of the set, strings cut to their fields; empty when a
  // level's size or record counts do not fit the format. What the levels
  // hold is not checked here: the reader refuses what cannot be played.
  std::vector<uint8_t> ToBytes() const;
  // Writes the set to pathLevels + filename + ".QMTH" by replace-by-rename.
  // Does nothing unless `saved` or `force`; 1 when written.
  int Save(int force);

  // Enters the player's score in the table when it is good enough and saves
  // the set; the place 1..20, or 0 when nothing was entered.
  int CheckScore();
  // Lists the level-set files of the user's levels folder into dirList.
  static int Init();
};

// Whether the name can be a set of the user's levels folder: a plain file
// name that leads nowhere else.
bool PlainSetName(const std::string& name);

// Whether a stored level can be played: its size and record counts within
// the limits, every code a map code, every record inside the cave, exactly
// one PLAYER cell and an exit. The reason in `why` when it cannot.
bool CheckLevel(const TLevel& level, std::string* why);

// The shipped demo and tutorial sets and the set being played; none when
// not loaded.
extern std::unique_ptr<TLevelSet> demoSet;
extern std::unique_ptr<TLevelSet> tutLevels;
extern std::unique_ptr<TLevelSet> levelSet;

// Scrambles, or unscrambles, the bytes from HISCORE_OFFSET up to `end`
// (exclusive) in place; running it twice restores them. Re-seeds the shared
// random generator from the clock when done. Returns 0.
int Encode(plat::TBank& bank, int numLevels, int end);
// The zero-terminated string at `start`, stopping before `end` when it is
// not 0, and at the end of the bank.
std::string PeekString(const plat::TBank& bank, int start, int end);
// Writes the text and its terminating zero into the field of `fieldSize`
// bytes at `start`, cutting the text so that the zero stays inside the
// field. Returns the empty string.
std::string PokeString(plat::TBank& bank, int start, const std::string& text, int fieldSize);
