// The cave's inhabitants: gems, boulders and eggs, pulsators, monsters and
// gloop. Each kind keeps a class-level list of its instances (the list owns
// them); gems, boulders and gloop also keep a 64 x 64 grid of references.
#pragma once

#include <memory>
#include <vector>

constexpr int CREATURE_GRID = 64;

class TGem {
 public:
  int x = 0, y = 0;
  int colour = 0;
  int delay = 0;  // ticks until the next shimmer
  int shimmer = 0;

  static std::vector<std::unique_ptr<TGem>> list;
  static TGem* map[CREATURE_GRID][CREATURE_GRID];  // [x][y]
  static int nextColour;

  static void Create(int x, int y);
  static void update();
  static void Draw(int cellX, int cellY, int x, int y);
  static void Kill(int x, int y);
  static void DeleteAll();
};

class TBoulder {
 public:
  int code = 0;  // BOULDER or EGG
  int x = 0, y = 0;
  int angle = 0;

  static std::vector<std::unique_ptr<TBoulder>> list;
  static TBoulder* map[CREATURE_GRID][CREATURE_GRID];

  static void Create(int code, int x, int y);
  static void Update();
  static void Push(int x, int y, int dir);
  static void Kill(int x, int y, int quiet);
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();

  // Every Kill call, in order (x, y, quiet), for the cave's tests.
  struct TKillCall {
    int x, y, quiet;
  };
  static std::vector<TKillCall> killCalls;
};

class TPulsator {
 public:
  int x = 0, y = 0;
  float size = 1.0f;

  static std::vector<std::unique_ptr<TPulsator>> list;

  static void Create(int x, int y);
  static void Update();
  static int CheckMove(int x, int y);
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();
};

class TMonster {
 public:
  int x = 0, y = 0;

  static std::vector<std::unique_ptr<TMonster>> list;

  static void Update();
  static int CheckMove(int x, int y);
  // Kills every hatched monster near (px, py) whose image overlaps the tile
  // image of `code` placed there.
  static void Check(int code, int px, int py);
  static void Draw(int camX, int camY);
  static void AddToMap();
  static void DeleteAll();

  // Every Check call, in order, for the cave's tests.
  struct TCheckCall {
    int code, px, py;
  };
  static std::vector<TCheckCall> checkCalls;
};

class TGloop {
 public:
  int x = 0, y = 0;
  int pDelay = 0;  // ticks until grown; 0 once grown
  int deadly = 0;  // 1 once it kills a player entering its cell

  static std::vector<std::unique_ptr<TGloop>> list;
  static TGloop* map[CREATURE_GRID][CREATURE_GRID];

  // full 1: grown and deadly at once (gloop stored in the level).
  static void Create(int x, int y, int full);
  static void Update();
  static int CheckMove(int x, int y, int own);
  static void Draw(int cellX, int cellY, int x, int y);
  // Removes the gloop of the cell, gives the cell its base code back and
  // removes still-growing gloop beside it.
  static void Kill(int x, int y, int flag);
  static void DeleteAll();
};
