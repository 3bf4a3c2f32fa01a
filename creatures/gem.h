// Gems: the object behind every GEM cell, which gives the gem its colour
// and now and then a shimmer. Collecting and counting follow from the cell's
// map code alone.
#pragma once

#include "creatures/common.h"
#include "creatures/object_list.h"

class TGem {
 public:
  int mapX = 0, mapY = 0;  // the cell
  int x = 0, y = 0;        // cave pixels, CELL_SIZE x the cell
  int colour = 0;          // frame of imgGems, 0..5
  int animDelay = 0;       // ticks until the next shimmer; 0 while shimmering
  int frame = 0;           // the shimmer frame of imgShimmer shown, 0..20

  static TObjectList<TGem> gemList;
  static TCreatureGrid<TGem> map;
  // The colour of the next gem made; runs through the six colours for the
  // whole run of the program and is never reset.
  static int nextColour;

  static void Create(int x, int y);
  // One shimmer step of every gem; runs in every cave update, frozen or not.
  static void update();
  // The gem of the cell, centred at the drawing position (drawX, drawY).
  static void Draw(int cellX, int cellY, int drawX, int drawY);
  static void Kill(int x, int y);
  static void DeleteAll();
};
