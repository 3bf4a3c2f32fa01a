// The running cave: the one level being played, with its object and base
// layers, tasks, clocks, time doors, exit, transporter and pad records, wall
// styles and backdrop.
#pragma once

#include <bit>
#include <memory>

#include "cave/level_set.h"
#include "cave/map_codes.h"

// The player's speech bubble (frames of imgBubbles).
enum : int { BUBBLE_NONE = -1, BUBBLE_TIME_LOW = 0, BUBBLE_USE_SWITCH = 1, BUBBLE_EXIT_OPEN = 2 };
constexpr int BUBBLE_TICKS = 600;

// Layers of TGameLevel::map.
enum : int { LAYER_OBJECT = 0, LAYER_BASE = 1 };

// The side of a cell in cave pixels: an inhabitant standing on cell (x, y)
// is at (CELL_SIZE * x, CELL_SIZE * y), and the cell's picture is centred
// there. CELL_SHIFT floors a pixel to its cell, also left of or above the cave.
constexpr int CELL_SIZE = 64;
constexpr int CELL_SHIFT = std::countr_zero(unsigned(CELL_SIZE));
static_assert(CELL_SIZE == 1 << CELL_SHIFT, "the cell size is a power of two");

constexpr int TICKS_PER_SECOND = 200;
constexpr int NUM_WALL_SETS = 4;

class TGameLevel {
 public:
  int active = 0;     // 1 while the cave runs
  int lastLevel = 0;  // the index prepared last
  int width = 0, height = 0;
  int map[2][MAX_CAVE_SIZE][MAX_CAVE_SIZE] = {};  // [layer][x][y]
  int time = 0;                                   // seconds left
  int timeLimit = 0;                              // seconds at the start, carried time included
  int numGems = 0;
  int numSafes = 0;
  int safes[4] = {};               // per colour: 1 while present and locked
  int numTrans = 0;                // transporters not yet used
  int transRecords = 0;            // transporter records of the stored level
  int trans[MAX_RECORDS][4] = {};  // srcX (-1 once used), srcY, dstX, dstY
  int numMonsters = 0;
  int numPulsators = 0;
  int numTasks = 0;
  int numEarth = 0;
  int earthBonus = 0;
  int numBonus = 0;
  int newLife = 0;  // the score that gives the next extra life
  int gotMap = 0;
  int exitKey = 0;  // 1 while the exit switch still has to be pressed
  int exitOpen = 0;
  int exitX = 0, exitY = 0;
  int switchActive = 0;
  int bubble = 0;
  int bubbleTime = 0;
  int initialTime = 0;
  int initialTasks = 0;
  int mTime = 0;      // ticks of the level clock
  int doorTime = 0;   // seconds the time doors stay open
  int doorMTime = 0;  // ticks of the door countdown; 0 while shut
  int numPads = 0;
  int pads[MAX_RECORDS][4] = {};  // padX (-1 once fired), padY, targetX, targetY
  int gloopSpeed = 0;
  int doorDelay = 0;
  int monsterDelay = 0;
  int wallCounts[NUM_WALL_SETS] = {};
  int wallStyles[3] = {};
  int background = 0;
  int padding = 0;  // the map code drawn outside the cave
  int mapWidth = 0, mapHeight = 0, mapWinX = 0, mapWinY = 0, mapPosX = 0, mapPosY = 0;
  int moveWidth = 0, moveHeight = 0;
  int mapScale = 1;
  int curRed = 0, curGreen = 0, curBlue = 0;

  // Turns level `index` of the set chosen by `mode` into the running cave.
  int Prepare(int index, int mode);
  // One tick of the cave.
  int Update();
  // The object-layer code of a cell; 46, a wall, outside the cave. Inline:
  // the inhabitants read their neighbours many times a tick.
  int Read(int x, int y) const { return Inside(x, y) ? map[LAYER_OBJECT][x][y] : WALL_SET1; }
  // Empties a cell in both layers.
  // Writes the object layer of a cell inside the cave: every write during
  // play goes through here, so that the rocks resting beside it look again.
  void SetObject(int x, int y, int code);
  int ClearTile(int x, int y);
  // Turns every cell whose base layer holds `from` into `to`, dealing with
  // what stands there; the mean pixel x of the cells changed, 0 for none.
  int ReplaceTiles(int from, int to, int quiet);
  // Fires the pressure pad at the cell.
  int BlowPad(int x, int y);
  // The share of the level's starting time still left, in whole percent,
  // which the next level turns into extra seconds; 0 for a level that
  // started without time.
  int TimeLeftPercent() const;
  int OpenExit();
  int OpenDoors();
  int CloseDoors();

  // Draws the cave round the camera (cave pixels), shown at the screen
  // centre: backdrop, tiles, movers, effects, with withPlayer the player and
  // the speech bubble, and the dust. Leaves the origin at (0, 0).
  int Draw(int camX, int camY, int withPlayer);
  // Draws one cell, which may lie outside the cave, centred at (x, y).
  int DrawTile(int x, int y, int cellX, int cellY);
  // The overview map: lays its window out for mapScale round the player,
  // draws it, and runs one tick of scrolling, rescaling and closing.
  int PrepareMap();
  int DrawMap();
  int UpdateMap();

  bool Inside(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height; }
  // The live record of the transporter or the pad at the cell, or -1. The
  // searches stop at the records the level was stored with; a used record
  // (first value -1) never matches, so such a cell is plain floor.
  int FindTransporter(int x, int y) const;
  int FindPad(int x, int y) const;

 private:
  // ReplaceTiles, also giving the number of cells changed.
  int ReplaceCounted(int from, int to, int quiet, int& changed);
  // The steps of Prepare.
  void ResetCounts();
  void TakeSettings(const TLevel& stored);
  void PlaceCell(int x, int y, int code);
  void ChooseWallStyles();
  void ApplyWallStyles();
};

// The one running cave.
extern std::unique_ptr<TGameLevel> level;

// Empties the lists of every inhabitant and cave effect (not the tile
// animations, which run on across levels), as each level's preparation does.
void EmptyCaveLists();
