#include "startup/config_paras.h"

#include <climits>
#include <cstdint>

int tempVars[TEMP_VARS];

int GetConfigParas(const std::string& line) {
  // The magnitude stops growing one past INT_MAX, which is enough to give
  // INT_MIN for a negative value and INT_MAX for a positive one.
  constexpr int64_t LIMIT = int64_t(INT_MAX) + 1;
  int slot = 0;
  int64_t magnitude = 0;
  int value = 0;
  bool minus = false;
  auto store = [&] {
    if (slot < TEMP_VARS) tempVars[slot++] = value;
  };
  for (char c : line) {
    if (c == '\t' || c == '\n' || c == '\r') break;
    if (c >= '0' && c <= '9') {
      magnitude = magnitude * 10 + (c - '0');
      if (magnitude > LIMIT) magnitude = LIMIT;
      value = minus ? int(-magnitude) : int(magnitude == LIMIT ? INT_MAX : magnitude);
    } else if (c == ',') {
      store();
      magnitude = 0;
      value = 0;
      minus = false;
    } else if (c == '-') {
      minus = true;
    }
  }
  store();
  return slot;
}
