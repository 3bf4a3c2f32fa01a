// The shared integer-list parser and its value table.
#pragma once

#include <string>

constexpr int TEMP_VARS = 128;
extern int tempVars[TEMP_VARS];

// Slots that carry values of the game from one moment to another.
enum : int {
  tvTimeBonus = 0,
  tvMapBonus = 1,
  tvLifeBonus = 2,
  tvBonusTotal = 3,
  tvLevelNumber = 5,
  tvLevelsLeft = 6,
  tvCarriedTime = 9
};

// Parses a line of comma-separated integers into tempVars from slot 0: the
// digits between two commas make one value, a minus sign before its last
// digit makes it negative, a tab, CR or LF ends the line and everything else
// is ignored. Values beyond slot 127 are dropped, and a value too large for
// an int saturates. Slots past the last value keep what they held. Returns
// the number of slots written.
int GetConfigParas(const std::string& line);
