// Monsters hatch from eggs: a cracked egg for 400 ticks, awake and still for
// 400 more, then they hunt the player, chasing straight at it and, when
// stuck in a level with a monster delay, wandering along walls kept on their
// right hand. Contact kills the player; a shutting time door, a rock, grown
// gloop or a changed cell kills the monster.
#pragma once

#include "creatures/common.h"
#include "creatures/object_list.h"

enum : int { stateHatching = 0, stateWaking = 1, stateChasing = 2, stateWandering = 3 };

class TMonster {
 public:
  int x = 0, y = 0;        // cave pixels; CELL_SIZE x the cell while standing on it
  int mapX = 0, mapY = 0;  // the cell held or, during a move, entered
  int xd = 0, yd = 0;      // pixels per tick of the current move
  int stepCount = 0;       // ticks left in the move, CELL_SIZE at its start
  int anim = 0;            // row of monsterAnims played
  int frame = 0;           // column of that row shown
  int frameDelay = 0;      // ticks each frame stays
  int frameTime = 0;       // ticks left on this frame
  int state = stateHatching;
  int mDelay = 0;  // ticks left hatching or waking; wandering decisions left
  int dir = 0;     // heading of the current or last step; dirNone after none
  // Where the cell index holds the monster: whether it does, the cell its
  // position lay in when entered, and the next monster entered there.
  bool indexed = false;
  int indexX = 0, indexY = 0;
  TMonster* nextInCell = nullptr;

  static TObjectList<TMonster> monsterList;

  // Hatches the egg that has just landed at the cell.
  static void Create(int x, int y);
  static void Update();
  // 1 when a monster may enter the cell.
  static int CheckMove(int x, int y);
  // 1 when the monster sees the player along one of two L-shaped paths of
  // open cells.
  int LineOfSight() const;
  // Kills every monster that the tile image of `code`, placed at cave
  // position (px, py), touches.
  static void Check(int code, int px, int py);
  // How near an object of the code must come to touch a monster, in pixels
  // on each axis: 48 for rocks and gloop, CELL_SIZE for anything else.
  static int Reach(int code);
  // Check finds the monsters within reach through an index of the cells
  // their positions lie in, kept as they hatch, move and die, not by
  // looking at every monster. A hatched monster is entered, and one that
  // has moved is looked up again.
  static void Entered(TMonster& m);
  static void Moved(TMonster& m) {
    if (m.indexed && ((m.x >> CELL_SHIFT) != m.indexX || (m.y >> CELL_SHIFT) != m.indexY))
      Reentered(m);
  }
  // Marks the cells round every cell a monster's position lies in, that
  // cell and its eight neighbours: elsewhere Check touches nobody, for a
  // pass that calls it from many cells while no monster moves.
  static void MarkAround(TCellBits& cells);
  // Removes this monster and settles its death.
  void Kill();
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();

 private:
  // Moves the monster's entry to the cell its position lies in now.
  static void Reentered(TMonster& m);
};
