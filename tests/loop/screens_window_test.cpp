// The screens of a game as a player sees them, on a real window at
// 1024 x 768 with the game's own pictures and fonts: the level intro, play
// with the HUD and counters, the bonus table, the death picture, the game
// over and the player's pause, each reached through the game flow and drawn
// by the frame, kept as a PNG in the build folder for a look by eye and
// checked for its pictures and texts. Skipped without a display or before
// the data folder is generated.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_source.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "render/frame.h"
#include "render/hud.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"
#include "support/screen.h"
#include "ui/profile.h"
#include "window_shot.h"

namespace {

std::string ShowcaseSource() {
  std::ifstream in(std::string(QUARMOTH_SOURCE_DIR) + "/tests/cave/fixtures/showcase.txt");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class ScreensWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string blocked =
        WindowTestsBlocked({"Gfx/map64.png", "Gfx/animData.ini", "Gfx/tileData.ini"});
    if (!blocked.empty()) GTEST_SKIP() << blocked;
    OpenGameWindow();
    if (HasFatalFailure()) return;
    NewGame();
    std::string error;
    levelSet = ParseLevelSource(ShowcaseSource(), &error);
    ASSERT_TRUE(levelSet) << error;
    ResetTime();
  }
  void TearDown() override {
    ReleaseGame();
    CloseGameWindow();
  }

  // The frame as the loop draws it, kept as a PNG.
  TShot Shoot(const std::string& name) { return ShootFrame(name); }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) LogicTick();
  }
  void Fire() {
    plat::input::PressKey(13);
    plat::input::ReleaseKey(13);
  }

  // Level 5 of a game under way, its intro fully shown.
  void StartAtIntro() {
    fadeLevel = fadeRequest = 1;
    textFade = 0;
    InitGame(0, STATE_GAME);
    player->currentLevel = 4;
    player->score = 48250;
    Ticks(201);
    ASSERT_EQ(textFade, 1.0f);
    gameTime = 0;  // the blinking prompt shows
  }
  // Past the intro, in play.
  void Play() {
    StartAtIntro();
    Fire();
    Ticks(202);
    ASSERT_EQ(gameScreen, SCREEN_NONE);
    ASSERT_EQ(fadeLevel, 0.0f);
    gameTime = 0;
  }
};

TEST_F(ScreensWindowTest, LevelIntro) {
  StartAtIntro();
  const TShot shot = Shoot("level_intro");
  // "GET READY FOR" in yellow above the centre, "LEVEL 5" in white below,
  // the prompt near the bottom, over the dark backdrop in the border.
  EXPECT_GT(shot.Near(192, 312, 640, 64, 255, 255, 0, 60), 2000) << "GET READY FOR";
  EXPECT_GT(shot.Lit(352, 392, 320, 64), 1500) << "LEVEL 5";
  EXPECT_GT(shot.Lit(232, 652, 560, 24), 800) << "the prompt";
  EXPECT_LT(shot.Lit(136, 136, 120, 120), 200) << "the backdrop hides the cave";
}

TEST_F(ScreensWindowTest, PlayWithTheHud) {
  Play();
  const TShot shot = Shoot("play");
  EXPECT_GT(shot.Lit(384, 16, 256, 64), 1000) << "the score box";
  EXPECT_GT(shot.Near(36, 262, 24, 240, 223, 0, 0), 3000) << "the time bar";
  EXPECT_GT(shot.Near(964, 262, 24, 240, 0, 0, 231), 3000) << "the tasks bar";
  EXPECT_GT(shot.Lit(0, 688, 1024, 80), 1000) << "the counters";
  EXPECT_EQ(shot.Near(400, 340, 224, 88, 255, 255, 0, 30), 0) << "no overlay text";
}

TEST_F(ScreensWindowTest, BonusTable) {
  Play();
  // Reaching the exit, as the player's arrival opens the screen.
  tempVars[tvTimeBonus] = 8400;
  tempVars[tvMapBonus] = 4500;
  tempVars[tvLifeBonus] = 10000;
  tempVars[tvBonusTotal] = 22900;
  tempVars[tvLevelNumber] = 5;
  tempVars[tvLevelsLeft] = 15;
  gameScreen = SCREEN_LEVEL_COMPLETE;
  screenDelay = 800;
  fadeRequest = 1;
  textFade = 0;
  textFadeRequest = 1;
  Ticks(201);
  gameTime = 0;
  const TShot shot = Shoot("bonus_table");
  EXPECT_GT(shot.Lit(192, 112, 640, 64), 2000) << "LEVEL 5 COMPLETE";
  EXPECT_GT(shot.Near(192, 272, 640, 64, 255, 180, 0, 50), 1000) << "REWARD TIME:";
  EXPECT_GT(shot.Near(192, 368, 640, 64, 224, 224, 0, 50), 1500) << "TIME: 8,400";
  EXPECT_GT(shot.Near(192, 592, 640, 64, 255, 255, 0, 50), 1500) << "TOTAL: 22,900";
}

TEST_F(ScreensWindowTest, DeathPicture) {
  Play();
  player->Kill(0);
  Ticks(260);
  ASSERT_GT(player->rise, 200);
  ASSERT_EQ(gameScreen, SCREEN_NONE);
  const TShot shot = Shoot("death");
  EXPECT_GT(shot.Near(384, 256, 256, 256, 255, 255, 50, 80), 3000) << "the killed picture";
  EXPECT_GT(shot.Lit(384, 16, 256, 64), 1000) << "the HUD stays";
}

TEST_F(ScreensWindowTest, GameOver) {
  Play();
  player->lives = 1;
  player->Kill(0);
  // The ghost rises, the backdrop fades in, and no life is left.
  for (int tick = 0; tick < 2000 && gameScreen != SCREEN_GAME_OVER; ++tick) LogicTick();
  ASSERT_EQ(gameScreen, SCREEN_GAME_OVER);
  ASSERT_EQ(scorePosition, 1);
  Ticks(201);
  const TShot shot = Shoot("game_over");
  EXPECT_GT(shot.Near(384, 256, 256, 256, 250, 200, 150, 80), 3000) << "the game-over picture";
  EXPECT_GT(shot.Near(112, 468, 800, 24, 255, 255, 0, 60), 300) << "the high-score line";
}

TEST_F(ScreensWindowTest, EndOfTheSet) {
  Play();
  tempVars[tvLevelNumber] = 1;
  gameScreen = SCREEN_LEVEL_COMPLETE;
  screenDelay = 0;
  fadeLevel = fadeRequest = textFade = textFadeRequest = 1;
  player->score = 90000;
  Fire();
  Ticks(1);  // the only level of the set was the last
  ASSERT_EQ(gameScreen, SCREEN_SET_COMPLETE);
  Ticks(201);
  const TShot shot = Shoot("set_complete");
  EXPECT_GT(shot.Lit(192, 352, 640, 64), 2000) << "the message";
  EXPECT_GT(shot.Near(112, 468, 800, 24, 255, 255, 0, 60), 300) << "the high-score line";
}

TEST_F(ScreensWindowTest, PausedGame) {
  Play();
  PauseGame();
  Ticks(1);
  const TShot shot = Shoot("paused");
  EXPECT_GT(shot.Near(352, 352, 320, 64, 255, 255, 0, 60), 1500) << "PAUSED";
  EXPECT_GT(shot.Lit(200, 652, 624, 24), 800) << "the hint";
  EXPECT_GT(shot.Lit(384, 16, 256, 64), 1000) << "the HUD";
}

}  // namespace
