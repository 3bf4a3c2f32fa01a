// Shared set-up of the player tests: the cave tests' set-up with the
// player's animation rows, both recorders, the keyboard as the controller
// and input held or hit as a user would, and the main loop's tick (the
// player and cave updates autoSpeed times, then the backdrop fade).
#pragma once

#include <functional>
#include <vector>

#include "cave/recorder.h"
#include "cave_test.h"
#include "platform/input.h"
#include "support/headless.h"

// The keyboard row's default keys.
enum : int {
  KEY_LEFT = 37,
  KEY_UP = 38,
  KEY_RIGHT = 39,
  KEY_DOWN = 40,
  KEY_MAP = plat::KEY_SPACE,
  KEY_SUICIDE = 82,
  KEY_HUD = 9,
  KEY_PAUSE = plat::KEY_ESCAPE
};

// Where the player was after one update.
struct TTrace {
  int x, y, mapX, mapY, xd, yd;
  bool operator==(const TTrace&) const = default;
};

class TPlayerTest : public TCaveTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts a normal game on a level of the source, compiled into the file
  // format and read back as the game reads it, as the game flow starts one:
  // Init, Reset(1), Prepare.
  void StartGame(const std::string& source, int index = 0);
  // A level of the player tests' fixture caves.
  void StartCave(int index) { StartGame(FixtureText("player_caves.txt"), index); }
  // A restart after a lost life: Reset(0) and Prepare of the same level.
  void Restart();

  void Hold(int key) { plat::input::PressKey(key); }
  void Release(int key) { plat::input::ReleaseKey(key); }
  void Tap(int key) {
    plat::input::PressKey(key);
    plat::input::ReleaseKey(key);
  }

  // One tick of the main loop; every player update is traced.
  void RunTick();
  void RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) RunTick();
  }
  // Single player updates, without the cave or the fade.
  void Updates(int count) {
    for (int i = 0; i < count; ++i) player->Update();
  }
  // Runs ticks until the player stands on a cell (at most a step's worth).
  void RunUntilStanding();

  TPlayer& nubb() { return *player; }
  int Recorded(int entry) const { return bufferGame->buffer[entry]; }
  int RunLength(int entry) const { return bufferGame->bufferCount[entry]; }

  std::vector<TTrace> trace;  // after every player update of RunTick
};
