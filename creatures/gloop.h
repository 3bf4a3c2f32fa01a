// Gloop: a spreading hazard, one object per cell. Gloop stored in the level
// is grown and deadly at once; new gloop grows unseen, then shows and fades
// in, and once grown spreads into its open neighbours and kills the monsters
// that touch it.
#pragma once

#include <cstdint>

#include "creatures/common.h"
#include "creatures/object_list.h"

class TGloop {
 public:
  int x = 0, y = 0;        // cave pixels of the cell
  int mapX = 0, mapY = 0;  // the cell
  int pDelay = 0;          // growth ticks left; 0 once the cell shows GLOOP
  int fade = 0;            // fade-in ticks left once grown; 0 when done
  int deadly = 0;          // 1 once faded in: kills a player entering the cell
  uint64_t born = 0;       // creation number, rising in list order

  static TObjectList<TGloop> gloopList;
  static TCreatureGrid<TGloop> map;

  // full 1: grown and deadly at once (gloop stored in the level); full 0:
  // grows for the cave's gloop speed x 50 ticks (a speed of 0 counts as 1),
  // then fades in for 50.
  static void Create(int x, int y, int full);
  static void Update();
  // 1 when gloop may be at the cell; with own 0 a cell that holds gloop
  // already is refused.
  static int CheckMove(int x, int y, int own);
  // The gloop of the cell centred at (sx, sy), joined to its grown
  // neighbours.
  static void Draw(int mapX, int mapY, int sx, int sy);
  // The code of a cell as the joining of gloop sees it.
  static int ReadMap(int x, int y);
  // Removes the gloop of the cell, shows the tile under it again and
  // removes still-growing gloop beside it; nothing without gloop there.
  static void Kill(int x, int y, int flag);
  static void DeleteAll();
  // The object layer's code at (x, y) changed (TGameLevel::SetObject): a
  // cell found shut to gloop is looked at again.
  static void CellChanged(int x, int y);
};
