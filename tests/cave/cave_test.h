// Shared set-up of the cave tests: a fresh headless backend, the property
// tables built, a fresh cave and player, empty inhabitant and effect lists,
// a game in progress with named stand-in sounds heard at full volume on a
// 1024 x 768 screen, and level sets written in the level source format.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/player.h"
#include "creatures/monster.h"
#include "platform/audio.h"
#include "support/headless.h"
#include "support/sound_cues.h"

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
  // The cues since the level was prepared (of this sound, when one is
  // given), and their number.
  std::vector<TCue> Cues(const plat::SoundRef& sound = nullptr) const {
    return ::Cues(*backend, sound);
  }
  int PlayCount(const plat::SoundRef& sound) const { return int(Cues(sound).size()); }
  // A monster hatching in the cell (standing still for a while), counted as
  // its egg would have been, with solid stand-ins for the tile and monster
  // pictures so that whatever is checked against its cell touches it.
  TMonster& PlaceMonster(int x, int y);

  TGameLevel& cave() { return *level; }
  int Object(int x, int y) const { return level->map[LAYER_OBJECT][x][y]; }
  int Base(int x, int y) const { return level->map[LAYER_BASE][x][y]; }

  TTempFolder folder;
  plat::THeadlessBackend* backend = nullptr;

 private:
  // The pictures PlaceMonster replaced, given back at the end.
  std::optional<std::pair<plat::ImageRef, plat::ImageRef>> standInTiles_;
};
