/*
 * Finds the live transporter or pad record of a cell by linear search on its first two values,
 * giving -1 when none matches.
 */
#include "cave/game_level.h"

std::unique_ptr<TGameLevel> level;

namespace {

int FindRecord(const int (*records)[4], int count, int x, int y) {
  for (int i = 0; i < count && i < MAX_RECORDS; ++i)
    if (records[i][0] == x && records[i][1] == y) return i;
  return -1;
}

}  // namespace

int TGameLevel::FindTransporter(int x, int y) const {
  return FindRecord(trans, transRecords, x, y);
}

int TGameLevel::FindPad(int x, int y) const {
  return FindRecord(pads, numPads, x, y);
}
