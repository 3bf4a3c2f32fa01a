// The cave as a player sees it, on a real window with the game's own
// pictures and tables: a fixture level prepared and drawn round the player
// at 1024 x 768, then its overview map. Both frames are kept as PNGs in the
// build folder for a look by eye. Skipped without a display or before the
// data folder is generated.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "cave/startup_sets.h"
#include "cave_test.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "playthrough.h"
#include "platform/display.h"
#include "platform/files.h"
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
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // Pixels of the square that differ from those of another shot.
  int Differing(const TShot& other, int x0, int y0, int size) const {
    int count = 0;
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x)
        count += (At(x, y) & 0xFFFFFF) != (other.At(x, y) & 0xFFFFFF);
    return count;
  }
  // Distinct colours in the square.
  size_t Colours(int x0, int y0, int w, int h) const {
    std::set<uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) colours.insert(At(x, y) & 0xFFFFFF);
    return colours.size();
  }
};

class CaveWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    for (const char* file : {"Gfx/map64.png", "Gfx/animData.ini", "Gfx/tileData.ini"})
      if (!std::filesystem::exists(pathGameData + file)) GTEST_SKIP() << "no data";
    InstallRealScreen();
  }
  void TearDown() override {
    level.reset();
    player.reset();
    levelSet.reset();
    bufferGame.reset();
    THUD::hud.reset();
    for (auto& anim : tileAnims) anim = nullptr;
    TAnim::animList.clear();
    plat::InstallHeadless();
  }

  bool Take(TShot& shot) { return plat::Backend().ReadFrame(shot.pixels, shot.width, shot.height); }

  static bool WritePng(const TShot& shot, const std::string& path) {
    return ::WritePng(shot.pixels, shot.width, shot.height, path);
  }

  // A level prepared as a game prepares it, with the real character and
  // tile animation tables.
  void PrepareLevel(std::unique_ptr<TLevelSet> set, int index) {
    ResetSettings();
    fxVolume = 0;  // drawing only
    InitObjectTables();
    ASSERT_TRUE(ReadCharacterAnims(pathGameData + "Gfx/animData.ini"));
    ASSERT_TRUE(ReadTileAnims(pathGameData + "Gfx/tileData.ini"));
    gameState = STATE_GAME;
    mainMenus = 0;
    gameScreen = SCREEN_NONE;
    fadeLevel = fadeRequest = 0;
    tempVars[tvCarriedTime] = 0;
    levelSet = std::move(set);
    ASSERT_TRUE(levelSet);
    level = std::make_unique<TGameLevel>();
    player = std::make_unique<TPlayer>();
    bufferGame = TGameRecorder::Init(0);
    TCounters::Init();
    player->Init(index, STATE_GAME);
    player->Reset(1);
    level->lastLevel = -1;
    level->Prepare(index, STATE_GAME);
    // Let the tile animations and the shimmer run a little.
    for (int tick = 0; tick < 150; ++tick) {
      TAnim::Update();
      TGem::update();
    }
  }
  void PrepareShowcase() { PrepareLevel(SetFromSource(FixtureText("showcase.txt")), 0); }

  // The cave round the player and its overview map, kept as
  // "<name>_window_test.png" and "<name>_map_window_test.png" in the build
  // folder. The map's window holds the whole cave at 16 pixels a cell, or
  // as much of it as the screen has room for and scrolls over the rest.
  void ShootCaveAndMap(const std::string& name, TShot& cave, TShot* keptMap = nullptr) {
    DrawCave(1);
    plat::Flip(plat::SYNC_OFF);
    ASSERT_TRUE(Take(cave));
    const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/" + name;
    EXPECT_TRUE(WritePng(cave, path + "_window_test.png"));
    EXPECT_GT(cave.Colours(0, 0, 1024, 768), 500u);
    TShot map;
    ASSERT_TRUE(DrawOverviewMap(map));
    EXPECT_TRUE(WritePng(map, path + "_map_window_test.png"));
    EXPECT_EQ(level->mapWidth + level->moveWidth, 16 * level->width);
    EXPECT_EQ(level->mapHeight + level->moveHeight, 16 * level->height);
    EXPECT_GT(map.Colours(level->mapWinX, level->mapWinY, level->mapWidth, level->mapHeight), 30u);
    if (keptMap) *keptMap = map;
  }

  // The window at 1024 x 768 with the game's media, and the built default
  // set's bytes (none when it is not built).
  void OpenDefaultSet(std::vector<uint8_t>& bytes) {
    ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
    scrWidth = 1024;
    scrHeight = 768;
    LoadMedia(1);
    if (!plat::ReadWholeFile(pathGameData + "Levels/" + DEFAULT_LEVEL_SET + ".QMTH", bytes))
      bytes.clear();
  }

  void DrawCave(int withPlayer, int red = 255) {
    plat::SetBlend(plat::ALPHABLEND);
    plat::SetClsColor(0, 0, 0);
    plat::Cls();
    plat::SetColor(red, red, red);
    level->Draw(player->x, player->y, withPlayer);
    plat::SetColor(255, 255, 255);
  }

  // The overview map over the darkened cave, as the map screen shows it.
  bool DrawOverviewMap(TShot& shot) {
    level->gotMap = 1;
    level->PrepareMap();
    systemTime = 0;  // the frame round the player is on
    DrawCave(1, 128);
    plat::SetColor(40, 40, 40);
    plat::SetAlpha(0.8f);
    plat::DrawRect(0, 0, 1024, 768);
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
    level->DrawMap();
    plat::Flip(plat::SYNC_OFF);
    return Take(shot);
  }
};

TEST_F(CaveWindowTest, TheCaveAndItsOverviewMapShowAsAPlayerSeesThem) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  scrWidth = 1024;
  scrHeight = 768;
  LoadMedia(1);
  ASSERT_TRUE(imgTiles && imgEarth && imgNubb && imgBacks && imgGems);
  PrepareShowcase();
  ASSERT_EQ(player->mapX, 14);
  ASSERT_EQ(player->mapY, 7);

  // The same frame without the player, for comparison.
  DrawCave(0);
  plat::Flip(plat::SYNC_OFF);
  TShot without;
  ASSERT_TRUE(Take(without));

  DrawCave(1);
  plat::Flip(plat::SYNC_OFF);
  TShot cave;
  ASSERT_TRUE(Take(cave));
  ASSERT_EQ(cave.width, 1024);
  ASSERT_EQ(cave.height, 768);
  const std::string cavePath = std::string(QUARMOTH_BINARY_DIR) + "/cave_window_test.png";
  EXPECT_TRUE(WritePng(cave, cavePath)) << cavePath;

  // The screen centre shows the player's cell; cell (c, r) has its
  // top-left corner at (512 + 64 (c - 14) - 32, 384 + 64 (r - 7) - 32).
  auto left = [](int c) { return 512 + 64 * (c - 14) - 32; };
  auto top = [](int r) { return 384 + 64 * (r - 7) - 32; };
  EXPECT_GT(cave.Differing(without, left(14), top(7), 64), 400) << "Nubb";
  EXPECT_GT(cave.Colours(left(18), top(2), 64, 64), 20u) << "a gem";
  EXPECT_GT(cave.Colours(left(9), top(2), 64, 64), 8u) << "a wall";
  EXPECT_GT(cave.Colours(left(20), top(7), 64, 64), 20u) << "earth";
  EXPECT_GT(cave.Colours(left(19), top(4), 64, 64), 20u) << "a boulder";
  EXPECT_GT(cave.Colours(0, 0, 1024, 768), 500u);

  // The overview map over the darkened cave.
  TShot map;
  ASSERT_TRUE(DrawOverviewMap(map));
  const std::string mapPath = std::string(QUARMOTH_BINARY_DIR) + "/cave_map_window_test.png";
  EXPECT_TRUE(WritePng(map, mapPath)) << mapPath;

  // 28 x 16 cells at 16 pixels fit: a 448 x 256 window at (288, 240).
  EXPECT_EQ(level->mapWinX, 288);
  EXPECT_EQ(level->mapWinY, 240);
  EXPECT_GT(map.Colours(288, 240, 448, 256), 50u) << "the map's cells";
  EXPECT_EQ(map.At(287, 300) & 0xFFFFFF, 0u) << "the black rim";
  // The white frame round the player's cell (14, 7): its top-left corner.
  const int fx = 288 + 16 * 14 - 2, fy = 240 + 16 * 7 - 2;
  EXPECT_EQ(map.At(fx, fy) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(map.At(fx + 19, fy + 19) & 0xFFFFFF, 0xFFFFFFu);
}

// The default set's first cave, two from the middle and the last two, each
// round the player and on its overview map at 1024 x 768, kept as PNGs for a
// look by eye: five distinct caves, each filling the screen with its cells.
TEST_F(CaveWindowTest, ShippedCavesAndTheirMapsShowAsDistinctCaves) {
  std::vector<uint8_t> bytes;
  ASSERT_NO_FATAL_FAILURE(OpenDefaultSet(bytes));
  if (bytes.empty()) GTEST_SKIP() << "the default set is not built";
  std::vector<TShot> caves;
  for (int number : {1, 15, 16, 29, 30}) {
    SCOPED_TRACE(number);
    std::string why;
    PrepareLevel(TLevelSet::FromBytes(bytes, &why), number - 1);
    ASSERT_TRUE(levelSet) << why;
    TShot cave;
    ASSERT_NO_FATAL_FAILURE(ShootCaveAndMap("caves_" + std::to_string(number), cave));
    for (const TShot& other : caves) EXPECT_GT(cave.Differing(other, 0, 0, 768), 100000);
    caves.push_back(cave);
  }
}

// Three of the default set's large caves part way through their solution
// recordings, round the player and on the overview map, kept as PNGs for a
// look by eye: the view has scrolled with the player, and a map too big for
// the screen is a window centred on the player's cell.
TEST_F(CaveWindowTest, LargeCavesInPlayShowRoundThePlayerAndOnTheMap) {
  std::vector<uint8_t> bytes;
  ASSERT_NO_FATAL_FAILURE(OpenDefaultSet(bytes));
  if (bytes.empty()) GTEST_SKIP() << "the default set is not built";
  const struct {
    int number;
    int seconds;  // of the recording played before the shot
  } shots[] = {{24, 40}, {29, 150}, {30, 232}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.number);
    std::string why;
    PrepareLevel(TLevelSet::FromBytes(bytes, &why), shot.number - 1);
    ASSERT_TRUE(levelSet) << why;
    char name[16];
    std::snprintf(name, sizeof name, "%02d.dat", shot.number);
    TGameRecorder recording;
    ASSERT_TRUE(playthrough::ReadRecording(
        std::string(QUARMOTH_SOURCE_DIR) + "/tools/levels/sets/Caves/" + name, recording));
    autoSpeed = 1;
    playthrough::CueRecording(recording, playthrough::TMode::game);
    const int startX = player->mapX, startY = player->mapY;
    for (int tick = 0; tick < shot.seconds * TICKS_PER_SECOND; ++tick) playthrough::Tick();
    ASSERT_EQ(player->dying, 0);
    EXPECT_GT(std::abs(player->mapX - startX) + std::abs(player->mapY - startY), 10);

    TShot cave, map;
    ASSERT_NO_FATAL_FAILURE(
        ShootCaveAndMap("caves_" + std::to_string(shot.number) + "_in_play", cave, &map));
    // The white frame round the player's cell lies inside the window.
    const int fx = level->mapWinX + player->x / 4 - level->mapPosX - 2;
    const int fy = level->mapWinY + player->y / 4 - level->mapPosY - 2;
    ASSERT_GE(fx, level->mapWinX - 2);
    ASSERT_LT(fx + 19, level->mapWinX + level->mapWidth + 2);
    ASSERT_GE(fy, level->mapWinY - 2);
    ASSERT_LT(fy + 19, level->mapWinY + level->mapHeight + 2);
    EXPECT_EQ(map.At(fx, fy) & 0xFFFFFF, 0xFFFFFFu);
  }
}

// The demo level and five lessons of the tutorial round the player at
// 1024 x 768, from their built files, kept as PNGs for a look by eye.
TEST_F(CaveWindowTest, TheDemoAndLessonsShowAsAPlayerSeesThem) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  scrWidth = 1024;
  scrHeight = 768;
  LoadMedia(1);
  const struct {
    const char* set;
    int number;
    const char* png;
  } shots[] = {{"Demo", 1, "demo"},        {"Tutorial", 1, "lesson_1"},
               {"Tutorial", 4, "lesson_4"}, {"Tutorial", 20, "lesson_20"},
               {"Tutorial", 37, "lesson_37"}};
  for (const auto& shot : shots) {
    SCOPED_TRACE(shot.png);
    std::vector<uint8_t> bytes;
    if (!plat::ReadWholeFile(pathGameData + "Levels/Trainers/" + shot.set + ".QMTH", bytes))
      GTEST_SKIP() << "the trainers are not built";
    std::string why;
    PrepareLevel(TLevelSet::FromBytes(bytes, &why), shot.number - 1);
    ASSERT_TRUE(levelSet) << why;
    DrawCave(1);
    plat::Flip(plat::SYNC_OFF);
    TShot frame;
    ASSERT_TRUE(Take(frame));
    EXPECT_TRUE(WritePng(frame, std::string(QUARMOTH_BINARY_DIR) + "/trainers_" + shot.png +
                                    "_window_test.png"));
    EXPECT_GT(frame.Colours(0, 0, 1024, 768), 500u);
  }
}

}  // namespace
