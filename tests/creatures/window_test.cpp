// The inhabitants as a player sees them, on a real window with the game's
// own pictures and tables: gems of six colours, boulders with their shading
// and an egg, gloop, a pulsator and a monster with its eyes, drawn round
// the player at 1024 x 768 by the cave's drawing. The frame is kept as a
// PNG in the build folder for a look by eye. Skipped without a display or
// before the data folder is generated.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/sdl_backend.h"
#include "render/hud.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "support/screen.h"

namespace {

struct TShot {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x] & 0xFFFFFF; }
  int Differing(const TShot& other, int x0, int y0, int size) const {
    int count = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) count += At(x, y) != other.At(x, y);
    return count;
  }
  size_t Colours(int x0, int y0, int size) const {
    std::set<uint32_t> colours;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) colours.insert(At(x, y));
    return colours.size();
  }
  // The mean colour of the square, as 0xRRGGBB.
  uint32_t Mean(int x0, int y0, int size) const {
    uint64_t r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) {
        r += At(x, y) >> 16;
        g += (At(x, y) >> 8) & 0xFF;
        b += At(x, y) & 0xFF;
      }
    const uint64_t n = uint64_t(size) * size;
    return uint32_t((r / n) << 16 | (g / n) << 8 | b / n);
  }
};

bool WritePng(const TShot& shot, const std::string& path) {
  return ::WritePng(shot.pixels, shot.width, shot.height, path);
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QUARMOTH_SOURCE_DIR) + "/tests/creatures/fixtures/" + name);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class CreaturesWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    for (const char* file : {"Gfx/nasties.png", "Gfx/animData.ini", "Gfx/tileData.ini"})
      if (!std::filesystem::exists(pathGameData + file)) GTEST_SKIP() << "no data";
    InstallRealScreen();
  }
  void TearDown() override {
    TGem::DeleteAll();
    TBoulder::DeleteAll();
    TPulsator::DeleteAll();
    TMonster::DeleteAll();
    TGloop::DeleteAll();
    level.reset();
    player.reset();
    levelSet.reset();
    bufferGame.reset();
    THUD::hud.reset();
    for (auto& anim : tileAnims) anim = nullptr;
    TAnim::animList.clear();
    plat::InstallHeadless();
  }

  void Prepare() {
    ResetSettings();
    fxVolume = 0;  // drawing only
    InitObjectTables();
    ASSERT_TRUE(ReadCharacterAnims(pathGameData + "Gfx/animData.ini"));
    ASSERT_TRUE(ReadTileAnims(pathGameData + "Gfx/tileData.ini"));
    monsterType = mTypeEyes;  // the style with the pair of eyes
    gameState = STATE_GAME;
    mainMenus = 0;
    gameScreen = SCREEN_NONE;
    fadeLevel = fadeRequest = 0;
    tempVars[tvCarriedTime] = 0;
    std::string error;
    levelSet = ParseLevelSource(Fixture("inhabitants.txt"), &error);
    ASSERT_TRUE(levelSet) << error;
    level = std::make_unique<TGameLevel>();
    player = std::make_unique<TPlayer>();
    bufferGame = TGameRecorder::Init(0);
    TCounters::Init();
    player->Init(0, STATE_GAME);
    player->Reset(1);
    TGem::nextColour = 0;
    level->lastLevel = -1;
    level->Prepare(0, STATE_GAME);
    // An awake monster with the player above and to its left.
    ++level->numMonsters;
    TMonster::Create(12, 4);
    TMonster& monster = *TMonster::monsterList.begin();
    monster.state = stateWaking;
    monster.frame = 1;
    level->SetObject(12, 4, MONSTER);
    TBoulder::map[2][4]->angle = 30;
    for (int tick = 0; tick < 40; ++tick) {
      TAnim::Update();
      TGem::update();
    }
  }

  TShot Frame() {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    level->Draw(player->x, player->y, 1);
    plat::Flip(plat::SYNC_OFF);
    TShot shot;
    EXPECT_TRUE(plat::Backend().ReadFrame(shot.pixels, shot.width, shot.height));
    return shot;
  }
};

// Cell (c, r) has its top-left corner at (512 + 64 (c - 8) - 32,
// 384 + 64 (r - 6) - 32) with the player at (8, 6) in the centre.
int Left(int c) {
  return 512 + 64 * (c - 8) - 32;
}
int Top(int r) {
  return 384 + 64 * (r - 6) - 32;
}

TEST_F(CreaturesWindowTest, TheInhabitantsShowAsAPlayerSeesThem) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  scrWidth = 1024;
  scrHeight = 768;
  LoadMedia(1);
  ASSERT_TRUE(imgTiles && imgNasties && imgGems && imgShimmer && imgGloop);
  Prepare();
  const TShot shot = Frame();
  ASSERT_EQ(shot.width, 1024);
  const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/creatures_window_test.png";
  EXPECT_TRUE(WritePng(shot, path)) << path;

  // Six gems in six colours.
  std::set<uint32_t> gemColours;
  for (int c = 2; c <= 12; c += 2) {
    EXPECT_GT(shot.Colours(Left(c), Top(2), 64), 20u) << "gem " << c;
    gemColours.insert(shot.Mean(Left(c), Top(2), 64));
  }
  EXPECT_EQ(gemColours.size(), 6u);
  EXPECT_GT(shot.Colours(Left(2), Top(4), 64), 20u) << "a boulder";
  EXPECT_GT(shot.Colours(Left(2), Top(6), 64), 20u) << "an egg";
  EXPECT_GT(shot.Colours(Left(4), Top(9), 64), 20u) << "gloop";

  // The same frame without the monster, the pulsator and the gloop.
  TMonster::DeleteAll();
  TPulsator::DeleteAll();
  for (int x = 3; x <= 5; ++x)
    for (int y = 8; y <= 9; ++y) level->ClearTile(x, y);
  const TShot bare = Frame();
  EXPECT_GT(shot.Differing(bare, Left(12), Top(4), 64), 400) << "the monster with its eyes";
  EXPECT_GT(shot.Differing(bare, Left(11), Top(9), 64), 300) << "the pulsator";
  EXPECT_GT(shot.Differing(bare, Left(4), Top(8), 64), 1000) << "the gloop";
  EXPECT_EQ(shot.Differing(bare, Left(6), Top(4), 64), 0) << "bare floor alike";
}

}  // namespace
