// Earth tiling: each cell of the cave splits into four 32 x 32 quarters,
// each showing the earth frame that matches the solidity of the three
// neighbours on its side, so earth masses get edges and corners.
#pragma once

#include <memory>

#include "cave/level_set.h"

class TEarth {
 public:
  int x = 0, y = 0;
  int area[3][3] = {};   // [dx + 1][dy + 1]: 1 solid, 0 open
  int tiles[2][2] = {};  // [qx][qy]: imgEarth frame of each quarter

  // [x][y]; none where the cell has no autotile.
  static std::unique_ptr<TEarth> earth[MAX_CAVE_SIZE][MAX_CAVE_SIZE];

  // Builds the autotiles of the whole cave from the object layer.
  static int Init();
  // Drops the cell's autotile and re-tiles the surviving ones around it.
  static int Clear(int x, int y);

  int GetArea();
  int Update();
  // Draws the four quarters around the cell centre (x, y).
  int Draw(int x, int y);
};
