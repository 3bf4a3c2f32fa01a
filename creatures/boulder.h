// Boulders and eggs ("rocks"): they rest on cells, fall into open space,
// roll off round tops, are pushed sideways by the player and crush the
// player when they land on the cell below. An egg counts as a monster and a
// task, and hatches when it lands after a fall.
#pragma once

#include "creatures/common.h"
#include "creatures/object_list.h"

class TBoulder {
 public:
  int mapX = 0, mapY = 0;  // the cell rested in or, during a move, entered
  int x = 0, y = 0;        // cave pixels; CELL_SIZE x the cell at rest
  int obj = 0;             // BOULDER or EGG
  float angle = 0;         // drawing rotation in degrees, 0 <= angle < 360
  int falling = 0;         // 1 from the start of a fall until the landing
  int stepCount = 0;       // ticks left in the current cell move
  int xDir = 0;            // half the pixels per tick: -4/4 rolling, -1/1 pushed
  int yDir = 0;            // 4 while falling
  int saveNubb = 0;        // 1 when a push has spared the player from this rock

  static TObjectList<TBoulder> rockList;
  // Each rock at the cell it rests in or is moving into; written by the
  // rocks' own operations alone.
  static TCreatureGrid<TBoulder> map;

  static void Create(int obj, int x, int y);
  // One step of every rock, the grid from the bottom row up, each row from
  // the left.
  static void Update();
  // Starts a push of the resting rock at (x, y) by dir (-1 or 1).
  static void Push(int x, int y, int dir);
  // Destroys the rock at the cell; an egg, unless quiet, counts as a killed
  // monster. A cell without a rock is left alone.
  static void Kill(int x, int y, int quiet);
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();
  // The object layer's code at (x, y) changed (TGameLevel::SetObject): the
  // rocks that read the cell when looking for a move look again. A rock at
  // rest that found no move sleeps until then.
  static void CellChanged(int x, int y);
};
