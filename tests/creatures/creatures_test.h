// Shared set-up of the inhabitants' tests: the property tables, a fresh
// cave and player in a game, the headless backend whose draw calls are read
// back, small stand-in images with shapes the tests can reason about,
// named stand-in sounds heard at full volume, a fixed animation table and a
// seeded random generator. Caves are written in the level source format.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "platform/audio.h"
#include "platform/graphics.h"
#include "render/sound.h"
#include "support/headless.h"
#include "support/sound_cues.h"

namespace creatures_test {

// Radius of the disc that the monster, pulsator and player frames show.
constexpr int DISC_RADIUS = 24;
// Map characters the caves below may use besides the built-in ones: the
// wall shapes that roll rocks left and right.
constexpr char ROLL_LEFT_WALL = 'L';
constexpr char ROLL_RIGHT_WALL = 'R';

// The source of a one-level set: the map rows (each ended by a newline),
// settings lines before the map ("gloop 1\n") and records after it.
std::string Level(const std::string& rows, const std::string& settings = "",
                  const std::string& records = "");

}  // namespace creatures_test

class TCreaturesTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the set the playing set and prepares its first level as a game.
  void PrepareSource(const std::string& source);
  void PrepareMap(const std::string& rows, const std::string& settings = "",
                  const std::string& records = "") {
    PrepareSource(creatures_test::Level(rows, settings, records));
  }
  // One cave update per tick, as for a player standing on a cell: the rocks
  // move first (unless a fade, a death or a transporter journey holds them,
  // as the player's update does), then the cave's tick.
  void Tick(int ticks = 1);
  // Moves the player, and its mark in the object layer, to a cell.
  void PlacePlayer(int x, int y);
  // The player's step of 32 ticks of 2 pixels to the next cell, with both
  // cells held until the arrival, as the player's movement makes it.
  void StepPlayer(int dx, int dy);

  // A monster at a cell in a state, counted as its egg would have been;
  // hatched ones mark their cell and show their idle row.
  TMonster& Spawn(int x, int y, int state);

  TGameLevel& cave() { return *level; }
  int Object(int x, int y) const { return level->map[LAYER_OBJECT][x][y]; }
  int Base(int x, int y) const { return level->map[LAYER_BASE][x][y]; }
  void SetBoth(int x, int y, int code) {
    level->map[LAYER_BASE][x][y] = code;
    level->SetObject(x, y, code);
  }

  // The cues of one sound since the level was prepared, in order.
  std::vector<TCue> PlaysOf(const plat::SoundRef& sound) const { return Cues(*backend, sound); }
  // The draw calls of one image since the last clear, in order.
  std::vector<plat::TDrawCall> CallsOf(const plat::ImageRef& image) const;
  // The frames of those calls.
  std::vector<int> FramesOf(const plat::ImageRef& image) const;
  void ClearCalls() { backend->pending.clear(); }

  plat::THeadlessBackend* backend = nullptr;
};
