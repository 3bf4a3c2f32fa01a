// Shared set-up of the cave tests: the property tables built, a fresh cave
// and player, empty inhabitant and effect lists, a game in progress, and
// level sets written in the level source format.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/player.h"
#include "platform/audio.h"

// A temporary folder that is removed with the object.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  // The folder's path, ending with "/".
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The set described by the source text; fails the test when it does not
// parse.
std::unique_ptr<TLevelSet> SetFromSource(const std::string& source);
// The text of a fixture file of tests/cave/fixtures.
std::string FixtureText(const std::string& name);

class TCaveTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Makes the one-level set of the source the playing set and prepares its
  // first level as a normal game.
  void PrepareSource(const std::string& source);
  // Runs the cave tick `ticks` times.
  void Tick(int ticks);
  // How many sounds were asked for with this sound.
  int PlayCount(const plat::SoundRef& sound) const;

  TGameLevel& cave() { return *level; }
  int Object(int x, int y) const { return level->map[LAYER_OBJECT][x][y]; }
  int Base(int x, int y) const { return level->map[LAYER_BASE][x][y]; }

  TTempFolder folder;
};
