#include "cave/game_level.h"

std::unique_ptr<TGameLevel> level;

int TGameLevel::Read(int x, int y) const {
  if (!Inside(x, y)) return WALL_SET1;
  return map[LAYER_OBJECT][x][y];
}
