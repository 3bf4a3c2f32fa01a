/*
 * Builds the small world the cave tests run in and takes it down again. SetUp resets the globals
 * that the cave code reads and makes a bare level and player, so it has to run before
 * PrepareSource, which parses source text into levelSet and prepares level 0 from it. Tests then
 * drive the cave with Tick or by calling it directly, and read the results from the level, the
 * effect lists and the backend's audio log.
 */
#include "cave_test.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "startup/paths.h"
#include "startup/settings.h"

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarmoth-cave-XXXXXX").string();
  // mkdtemp writes the real name over the X's in place. On failure path_ stays empty, and the
  // destructor then removes nothing.
  if (mkdtemp(pattern.data())) path_ = pattern + "/";
}

TTempFolder::~TTempFolder() {
  if (!path_.empty()) std::filesystem::remove_all(path_);
}

std::unique_ptr<TLevelSet> SetFromSource(const std::string& source) {
  std::string error;
  std::unique_ptr<TLevelSet> set = ParseLevelSource(source, &error);
  // This failure does not stop the test and a null set is still returned, so callers check the
  // pointer before using it.
  EXPECT_TRUE(set) << error;
  return set;
}

std::string FixtureText(const std::string& name) {
  std::ifstream in(std::string(QUARMOTH_SOURCE_DIR) + "/tests/cave/fixtures/" + name,
                   std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void TCaveTest::SetUp() {
  backend = &plat::InstallHeadless();
  InitObjectTables();
  StandInSounds();
  fxVolume = 1;     // the channels' volumes are the callers'
  scrWidth = 1024;  // half of it is a full pan
  scrHeight = 768;
  pathLevels = folder.Path() + "Levels/";
  pathLevelsBackup = folder.Path() + "Shipped/";
  std::filesystem::create_directories(pathLevels);
  std::filesystem::create_directories(pathLevelsBackup + "Trainers");
  level = std::make_unique<TGameLevel>();
  player = std::make_unique<TPlayer>();
  player->lives = 3;
  TCounters::Init();
  gameState = STATE_GAME;
  mainMenus = 0;
  fadeLevel = 0;
  teleport = teleNone;
  tempVars[tvCarriedTime] = 0;
  TFX::fxList.clear();
}

void TCaveTest::TearDown() {
  TFX::fxList.clear();
  if (standInTiles_) {
    imgTiles = standInTiles_->first;
    imgNasties = standInTiles_->second;
  }
  levelSet.reset();
  demoSet.reset();
  tutLevels.reset();
}

void TCaveTest::PrepareSource(const std::string& source) {
  levelSet = SetFromSource(source);
  ASSERT_TRUE(levelSet);
  // As a new game starts it.
  level->lastLevel = -1;
  level->newLife = 100000;
  level->Prepare(0, STATE_GAME);
  // Drops cues raised while preparing, so that counts start from zero.
  backend->audioLog.clear();
}

void TCaveTest::Tick(int ticks) {
  for (int i = 0; i < ticks; ++i) level->Update();
}

TMonster& TCaveTest::PlaceMonster(int x, int y) {
  // Solid pictures: whatever is checked against a monster's cell touches it.
  static const plat::ImageRef solid = [] {
    constexpr int frames = 190, size = 64;
    plat::ImageRef image = plat::CreateImage(
        size, size,
        std::vector<std::vector<uint32_t>>(frames, std::vector<uint32_t>(size * size, ~0u)));
    plat::MidHandleImage(*image);
    return image;
  }();
  if (!standInTiles_) standInTiles_.emplace(imgTiles, imgNasties);
  imgTiles = imgNasties = solid;
  ++level->numMonsters;
  ++level->numTasks;
  TMonster::Create(x, y);
  return *TMonster::monsterList.Last();
}
