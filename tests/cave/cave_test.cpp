#include "cave_test.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "startup/paths.h"

TTempFolder::TTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarmoth-cave-XXXXXX").string();
  if (mkdtemp(pattern.data())) path_ = pattern + "/";
}

TTempFolder::~TTempFolder() {
  if (!path_.empty()) std::filesystem::remove_all(path_);
}

std::unique_ptr<TLevelSet> SetFromSource(const std::string& source) {
  std::string error;
  std::unique_ptr<TLevelSet> set = ParseLevelSource(source, &error);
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

namespace {

// Every sound a distinct object, so that a test can tell which one played.
void GiveSoundsIdentities() {
  plat::SoundRef* sounds[] = {&fxGem,        &fxKey,     &fxClock,    &fxMap,
                              &fxBonus,      &fxLife,    &fxDeath,    &fxTeleportOut,
                              &fxTeleportIn, &fxPushing, &fxBlockade, &fxTasks,
                              &fxTimeOut,    &fxExit,    &fxDoor,     &fxExplosion};
  for (plat::SoundRef* sound : sounds) *sound = std::make_shared<plat::TSound>();
}

}  // namespace

void TCaveTest::SetUp() {
  InitObjectTables();
  GiveSoundsIdentities();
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
  TFX::playCalls.clear();
  TBoulder::killCalls.clear();
  TMonster::checkCalls.clear();
}

void TCaveTest::TearDown() {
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
  TFX::playCalls.clear();
}

void TCaveTest::Tick(int ticks) {
  for (int i = 0; i < ticks; ++i) level->Update();
}

int TCaveTest::PlayCount(const plat::SoundRef& sound) const {
  int count = 0;
  for (const auto& call : TFX::playCalls) count += call.sound == sound;
  return count;
}
