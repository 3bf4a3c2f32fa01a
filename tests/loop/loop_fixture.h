// Shared set-up of the loop tests: the headless backend on a fake clock with
// a 1024 x 768 window, the property tables and the player's animation rows,
// a fresh cave, player, recorders, counters and HUD, the loop's globals at
// their start values, and level sets read from the fixture sources.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "cave/level_set.h"
#include "support/headless.h"

// The set described by a fixture file of tests/loop/fixtures; fails the
// test when it does not parse.
std::unique_ptr<TLevelSet> FixtureSet(const std::string& name);

// The loop's globals as they are when the loop starts.
void ResetLoopState();
// A fresh cave, player, recorders, HUD and counters, the shared value table
// cleared, and the profile "Anna" current; needs the screen size.
void NewGame();
// Drops the cave, the player, the sets, the recorders, the HUD and the
// profiles a test made, and resets the loop's globals.
void ReleaseGame();

class TLoopTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A normal game on the flow caves, started as the level select starts one.
  void StartGame(int index = 0);
  // Runs ticks of the loop's logic (without the frames).
  void Ticks(int count);
  // Runs passes of 5 ms of clock each until `done` holds or `limitMs` of
  // clock have passed; whether it held.
  bool RunUntil(const std::function<bool()>& done, int limitMs);

  plat::THeadlessBackend* backend = nullptr;
};
