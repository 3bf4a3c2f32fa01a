#include "startup/anims.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "platform/display.h"
#include "platform/files.h"
#include "platform/system.h"
#include "startup/config_paras.h"
#include "startup/fatal.h"
#include "startup/log.h"
#include "startup/paths.h"

int nubbAnims[NUBB_ANIMS][NUBB_ANIM_COLUMNS];
int monsterAnims[MONSTER_ANIMS][MONSTER_ANIM_COLUMNS];
int nubbCollisionImage = 0;
int monsterType = 0;
int imgEye = 0;
int monsterEyeX = 0;
int monsterEyeY = 0;

namespace {

bool IsDataLine(const std::string& line) {
  return !line.empty() && line[0] >= '0' && line[0] <= '9';
}

// Stores a parsed line into a row: the delay, then frames up to and with the
// end mark. False when the line's values, or the row, end before the mark.
bool StoreRow(const std::string& line, int* row, int columns) {
  int count = GetConfigParas(line);
  row[0] = tempVars[0];
  for (int column = 1; column < columns && column < count; ++column) {
    row[column] = tempVars[column];
    if (row[column] < 0) return true;
  }
  return false;
}

// Reads the next line; false at the end of the file, where the table would
// otherwise wait for lines that never come.
bool NextLine(plat::TReadStream& in, std::string& line) {
  if (in.Eof()) return false;
  line = in.ReadLine();
  return true;
}

// A value its use cannot take: the line is logged and the table refused.
bool OutOfRange(const std::string& line) {
  WriteLog("  Value out of range: " + line);
  return false;
}

bool ReadRows(plat::TReadStream& in) {
  std::string line;
  for (int r = 0; r < NUBB_ANIMS;) {
    if (!NextLine(in, line)) return false;
    WriteLog("  Nubb: " + line);
    if (!IsDataLine(line)) continue;
    if (!StoreRow(line, nubbAnims[r], NUBB_ANIM_COLUMNS)) return false;
    // The player counts its delay down to one below it.
    if (nubbAnims[r][0] == INT_MIN) return OutOfRange(line);
    ++r;
  }
  // The collision line follows the last player row directly, whatever it
  // starts with.
  if (!NextLine(in, line)) return false;
  GetConfigParas(line);
  nubbCollisionImage = tempVars[0];
  do {
    if (!NextLine(in, line)) return false;
    WriteLog("  Getting monster details: " + line);
  } while (!IsDataLine(line));
  GetConfigParas(line);
  monsterType = tempVars[0];
  imgEye = tempVars[1];
  monsterEyeX = tempVars[2];
  monsterEyeY = tempVars[3];
  // The eyes are drawn with the frame after imgEye.
  if (imgEye == INT_MAX) return OutOfRange(line);
  // With the eyes style 1 the file holds only the idle and pulsator rows.
  for (int r = 0; r < MONSTER_ANIMS;) {
    if (!NextLine(in, line)) return false;
    WriteLog("  Nasties: " + line + " - " + std::to_string(r));
    if (!IsDataLine(line)) continue;
    if (!StoreRow(line, monsterAnims[r], MONSTER_ANIM_COLUMNS)) return false;
    r = (r < mAnimPulsator && monsterType == 1) ? mAnimPulsator : r + 1;
  }
  return true;
}

}  // namespace

bool ReadCharacterAnims(const std::string& path) {
  std::fill(&nubbAnims[0][0], &nubbAnims[0][0] + NUBB_ANIMS * NUBB_ANIM_COLUMNS, 0);
  std::fill(&monsterAnims[0][0], &monsterAnims[0][0] + MONSTER_ANIMS * MONSTER_ANIM_COLUMNS, 0);
  WriteLog("Initialising character animations...");
  std::unique_ptr<plat::TReadStream> in = plat::TReadStream::Open(path);
  if (!in || !ReadRows(*in)) return false;
  WriteLog("  Done");
  return true;
}

void InitCharacterAnims() {
  if (ReadCharacterAnims(pathGameData + "Gfx/animData.ini")) return;
  WriteLog("  Failed to load character animation file");
  DropLogFile();
  FatalError("Failed to initialise character animations - ", false);
}
