// The presentation on a real window with the game's own fonts and images:
// one frame with the three fonts, the four box styles, the head-up display
// and the six task counters at 1024 x 768, kept as a PNG in the build
// folder for a look by eye. Skipped when there is no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/sdl_backend.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "render/hud.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "support/screen.h"

namespace {

class RenderWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HaveDisplay()) GTEST_SKIP() << "no display";
    pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    if (!std::filesystem::exists(pathGameData + "Gfx/fontMain.png")) GTEST_SKIP() << "no data";
    InstallRealScreen();
  }
  void TearDown() override {
    level.reset();
    player.reset();
    THUD::hud.reset();
    plat::InstallHeadless();
  }
};

// A game under way: level 5, 2:05 left of 3:20, 7 of 12 tasks.
void SetUpGame() {
  ResetSettings();
  gameState = STATE_GAME;
  gameScreen = SCREEN_NONE;
  mainMenus = 0;
  player = std::make_unique<TPlayer>();
  player->score = 1234567;
  player->lives = 3;
  player->currentLevel = player->startLevel = 4;
  player->lifeBonus = 10000;
  level = std::make_unique<TGameLevel>();
  level->time = 125;
  level->mTime = 125 * 200;
  level->initialTime = 200;
  level->numTasks = 7;
  level->initialTasks = 12;
  THUD::hud.reset();
  THUD::Init();
  TCounters::Init();
  TCounters::Set(12, 2, 1, 4, 3, 1);
  for (int i = 0; i < 80; ++i) {
    THUD::Update();
    TCounters::Update();
  }
}

void DrawTexts(int cx) {
  plat::SetColor(255, 255, 0);
  DrawLargeFont("GET READY FOR", cx, 150, ALIGN_CENTRE, ALIGN_CENTRE);
  plat::SetColor(255, 255, 255);
  DrawRockFont("LEVEL 5 - TOTAL: 12,345", cx, 200, ALIGN_CENTRE, ALIGN_START);
  DrawMainFont("The quick brown fox jumps over the lazy dog. 0123456789 !?:,-", cx, 245,
               ALIGN_CENTRE, ALIGN_START);
  DrawMainFontWrap(
      "Collect every gem, open the safes with their keys and reach the exit before the time "
      "runs out. Boulders fall and roll off round tops.",
      cx, 275, 560, 1);
}

void DrawBoxes() {
  const int styles[] = {BORDER_FRAME, BORDER_BOX, BORDER_PANEL, BORDER_HUD};
  const char* names[] = {"FRAME", "BOX", "PANEL", "HUD"};
  for (int k = 0; k < 4; ++k) {
    const int x = 152 + k * 184;
    plat::SetColor(255, 128, 128);
    plat::SetAlpha(0.8f);
    DrawBorder(x, 360, 168, 96, styles[k], styles[k] == BORDER_FRAME ? 0 : 1);
    plat::SetAlpha(1);
    plat::SetColor(255, 255, 255);
    DrawMainFont(names[k], x + 84, 408, ALIGN_CENTRE, ALIGN_CENTRE);
  }
  // The loading box and a box below 32 pixels.
  plat::SetColor(150, 100, 50);
  DrawBorder(1024 - 144 - 80, 480, 128, 32, BORDER_PANEL, 0);
  plat::SetColor(255, 255, 255);
  DrawMainFont("Loading...", 1024 - 80 - 80, 496, ALIGN_CENTRE, ALIGN_CENTRE);
  DrawBorder(176, 480, 24, 24, BORDER_BOX, 0);
}

TEST_F(RenderWindowTest, FontsBoxesHudAndCountersReadWell) {
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  scrWidth = 1024;
  scrHeight = 768;
  LoadMedia(1);
  ASSERT_TRUE(imgFontSmall && imgBorders && imgGameIcons && imgProgressBars);
  SetUpGame();

  plat::SetBlend(plat::ALPHABLEND);
  plat::SetClsColor(0, 0, 0);
  plat::Cls();
  // A dim backdrop, so that the translucent boxes show as such.
  plat::SetColor(90, 90, 90);
  plat::TileImage(imgBacks, 512, 384, 2);
  plat::SetColor(255, 255, 255);
  DrawTexts(512);
  DrawBoxes();
  TCounters::Draw();
  THUD::Draw();
  plat::Flip(plat::SYNC_OFF);

  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  ASSERT_TRUE(plat::Backend().ReadFrame(pixels, width, height));
  ASSERT_EQ(width, 1024);
  ASSERT_EQ(height, 768);
  const std::string path = std::string(QUARMOTH_BINARY_DIR) + "/render_window_test.png";
  EXPECT_TRUE(WritePng(pixels, width, height, path)) << path;

  // Something was drawn where the parts stand: the score box, the time bar
  // body, a counter plate, a box of each style.
  auto lit = [&](int x0, int y0, int x1, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const uint32_t p = pixels[size_t(y) * width + x];
        count += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 300;
      }
    return count;
  };
  EXPECT_GT(lit(384, 16, 640, 80), 500) << "score box";
  EXPECT_GT(lit(16, 264, 80, 504), 500) << "time bar";
  EXPECT_GT(lit(280, 688, 344, 752), 300) << "gems counter";
  for (int k = 0; k < 4; ++k) EXPECT_GT(lit(152 + k * 184, 360, 320 + k * 184, 456), 100) << k;
}

}  // namespace
