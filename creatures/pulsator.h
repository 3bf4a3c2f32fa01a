// Pulsators: blind creatures that crawl from cell to cell with a wall on
// their left hand until a cage catches them and turns into a gem. They mark
// no cell; a pulsator that touches the player kills the player.
#pragma once

#include "creatures/object_list.h"

class TPulsator {
 public:
  int x = 0, y = 0;        // cave pixels of the centre
  int mapX = 0, mapY = 0;  // the cell stood on or, once a step is chosen, entered
  int xd = 0, yd = 0;      // pixels per moving tick, -1, 0 or 1
  int dir = 0;             // heading, dirNone .. dirLeft
  int stepCount = 0;       // moving ticks left in the step, CELL_SIZE at its start
  int frame = 0;           // column of the pulsator animation row shown
  int frameDelay = 0;      // ticks each frame stays
  int frameTime = 0;       // ticks left on this frame
  float size = 0;          // drawing and touch scale, 0.5 .. 1 while pulsing
  float sDir = 0;          // size change per tick; 0 for frame animation

  static TObjectList<TPulsator> pulsatorList;

  // A pulsator standing on the cell; the cave counts it.
  static void Create(int x, int y);
  static void Update();
  // 1 when a pulsator may enter the cell.
  static int CheckMove(int x, int y);
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();
};
