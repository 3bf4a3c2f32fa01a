// A whole game on the headless backend, from start-up to the quit, driven
// by scripted input on the fake clock as a player would: the intro of level
// 1, the walk into the exit, the bonus count, the next intro, deaths with
// their retries, the game over with a high score, the title, and the quit
// keys, after which the configuration is saved and the crash marker gone.
#include <gtest/gtest.h>

#include <filesystem>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "platform/system.h"
#include "startup/config_paras.h"
#include "startup/log.h"
#include "startup/startup.h"
#include "startup/temp_home.h"
#include "ui/profile.h"

namespace {

namespace fs = std::filesystem;

class GameFlowTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    for (const char* folder : {"Gfx", "Sfx", "Key Maps"})
      fs::copy(shipped + folder, data + folder, fs::copy_options::recursive);
    WriteSet("Levels/Caves.QMTH", "flow.txt");
    WriteSet("Levels/Trainers/Demo.QMTH", "flow.txt");
    WriteSet("Levels/Trainers/Tutorial.QMTH", "lessons.txt");
    product = home + "Korvane/Quarmoth/";
  }
  void TearDown() override {
    ReleaseGame();
    TTempHome::TearDown();
  }

  void WriteSet(const std::string& path, const std::string& fixture) {
    std::unique_ptr<TLevelSet> set = FixtureSet(fixture);
    ASSERT_TRUE(set);
    std::vector<uint8_t> bytes = set->ToBytes();
    WriteFile(data + path, std::string(bytes.begin(), bytes.end()));
  }

  // Passes of the main loop of 5 ms each until `done` holds; false after
  // `limitMs`. A quit ends the program as the loop ends it.
  template <typename Done>
  bool RunUntil(Done done, int limitMs) {
    for (int elapsed = 0; elapsed < limitMs; elapsed += 5) {
      if (done()) return true;
      backend->Advance(5);
      LoopPass();
      if (exitGame) Shutdown();
    }
    return done();
  }

  void Fire() { backend->TapKey(13); }

  // Confirms the intro once its text is up; true once play runs.
  bool PlayFromIntro() {
    if (!RunUntil([] { return gameScreen == SCREEN_LEVEL_INTRO && textFade == 1.0f; }, 3000))
      return false;
    Fire();
    return RunUntil([] { return gameScreen == SCREEN_NONE && fadeLevel == 0; }, 3000);
  }

  std::string product;
};

TEST_F(GameFlowTest, AGameFromTheFirstIntroToTheGameOverAndTheQuit) {
  StartUp();
  ASSERT_TRUE(levelSet);
  ASSERT_FALSE(logFile) << "start-up handed over";
  ASSERT_TRUE(fs::exists(product + "DebugLog")) << "the crash marker";
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(level->active, 1) << "the demo runs behind the title";

  // The level select starts level 1 over its raised backdrop.
  fadeLevel = fadeRequest = 1;
  textFade = 0;
  InitGame(0, STATE_GAME);
  ASSERT_TRUE(PlayFromIntro());
  EXPECT_EQ(mainMenus, 0);

  // Walk into the exit two cells to the right.
  backend->PressKey(39);
  ASSERT_TRUE(RunUntil([] { return gameScreen == SCREEN_LEVEL_COMPLETE; }, 3000));
  backend->ReleaseKey(39);
  const int bonus = tempVars[tvBonusTotal];
  const int before = player->score;
  EXPECT_GT(bonus, 0);
  ASSERT_TRUE(RunUntil([] { return screenDelay == 0 && tempVars[tvBonusTotal] == 0; }, 8000));
  EXPECT_EQ(player->score, before + bonus);
  Fire();
  ASSERT_TRUE(RunUntil([] { return gameScreen == SCREEN_LEVEL_INTRO; }, 100));
  EXPECT_EQ(player->currentLevel, 1);

  // Level 2: the skull takes a life at each try; a death fades to the retry
  // and the last one to the game over.
  ASSERT_TRUE(PlayFromIntro());
  backend->PressKey(39);
  ASSERT_TRUE(RunUntil([] { return player->dying != deathNone; }, 2000));
  backend->ReleaseKey(39);
  EXPECT_EQ(player->lives, 2);
  ASSERT_TRUE(RunUntil([] { return gameScreen == SCREEN_DEATH_FADE; }, 5000));
  ASSERT_TRUE(RunUntil([] { return gameScreen == SCREEN_LEVEL_INTRO; }, 3000));
  EXPECT_EQ(player->dying, deathNone);
  for (int life = 2; life > 0; --life) {
    ASSERT_TRUE(PlayFromIntro());
    backend->PressKey(39);
    ASSERT_TRUE(RunUntil([] { return player->dying != deathNone; }, 3000));
    backend->ReleaseKey(39);
    ASSERT_TRUE(RunUntil([] { return gameScreen != SCREEN_NONE; }, 5000));
    ASSERT_TRUE(RunUntil([] { return gameScreen != SCREEN_DEATH_FADE; }, 3000));
  }
  EXPECT_EQ(gameScreen, SCREEN_GAME_OVER);
  EXPECT_EQ(player->lives, 0);
  EXPECT_EQ(scorePosition, 1);
  EXPECT_EQ(levelSet->hiScores[0], player->score);
  EXPECT_EQ(levelSet->hiNames[0], "Anna");
  EXPECT_EQ(levelSet->hiFirst[0], 1);
  EXPECT_EQ(levelSet->hiLast[0], 2);

  // The game over ends by itself, back on the title over the demo.
  ASSERT_TRUE(RunUntil([] { return gameState == STATE_TITLE; }, 12000));
  EXPECT_EQ(mainMenus, 1);
  EXPECT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(fromPreviousScr, SCREEN_GAME_OVER);
  EXPECT_EQ(level->active, 1);
  // Once the backdrop is gone the title opens the hall of fame on the page
  // of the new place.
  ASSERT_TRUE(RunUntil([] { return gameState == STATE_HALL_OF_FAME; }, 2000));
  EXPECT_EQ(fadeLevel, 0);
  EXPECT_EQ(scoresPage, 0);
  EXPECT_TRUE(backend->pointerVisible);
  // The demo behind it runs out of its recording and discards the keys of
  // that moment; the quit keys come after.
  RunUntil([] { return false; }, 100);

  // Ctrl and Q end the program normally.
  backend->PressKey(162);
  backend->PressKey(81);
  try {
    RunUntil([] { return false; }, 50);
    FAIL() << "the quit keys did not end the game";
  } catch (const plat::TProgramEnded& ended) {
    EXPECT_EQ(ended.status, 0);
  }
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  ASSERT_TRUE(fs::exists(product + "config.ini"));
  EXPECT_EQ(FileLines(product + "config.ini").at(0), "[qmth_prefs]");
}

}  // namespace
