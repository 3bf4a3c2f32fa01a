// The fades, the overlay screens and the game flow, tick by tick: the
// intro, the bonus count, the death fade with its retry or game over, the
// end screens, the lessons, the pause, QuitGame and the high-score pages.
#include <gtest/gtest.h>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "platform/system.h"
#include "render/hud.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "ui/profile.h"

namespace {

// The values the fades and screens start the program with. Only a test that
// runs alone in its process (as ctest runs each one) sees them untouched.
TEST(OverlayStart, TheFadesAndScreensStartAtZero) {
  if (::testing::UnitTest::GetInstance()->test_to_run_count() != 1) {
    GTEST_SKIP() << "other tests in this process may have changed them";
  }
  EXPECT_EQ(fromPreviousScr, 0);
  EXPECT_EQ(screenDelay, 0);
  EXPECT_EQ(fadeLevel, 0.0f);
  EXPECT_EQ(textFade, 0.0f);
}

class OverlayTest : public TLoopTest {
 protected:
  void Fire() {
    plat::input::PressKey(13);
    plat::input::ReleaseKey(13);
  }
  // The level-complete screen of a normal game, as reaching the exit opens it.
  void CompleteLevel(int time, int map, int life) {
    tempVars[tvTimeBonus] = time;
    tempVars[tvMapBonus] = map;
    tempVars[tvLifeBonus] = life;
    tempVars[tvBonusTotal] = time + map + life;
    gameScreen = SCREEN_LEVEL_COMPLETE;
    screenDelay = 800;
    fadeRequest = 1;
    textFade = 0;
    textFadeRequest = 1;
  }
};

TEST_F(OverlayTest, BothFadesTake201TicksAndEndExactly) {
  fadeRequest = 1;
  for (int tick = 0; tick < 200; ++tick) UpdateBackdropFade();
  EXPECT_LT(fadeLevel, 1.0f);
  UpdateBackdropFade();
  EXPECT_EQ(fadeLevel, 1.0f);
  fadeRequest = 0;
  for (int tick = 0; tick < 200; ++tick) UpdateBackdropFade();
  EXPECT_GT(fadeLevel, 0.0f);
  UpdateBackdropFade();
  EXPECT_EQ(fadeLevel, 0.0f);

  // The intro's text: a press before it is fully shown is dropped.
  StartGame();
  Fire();
  for (int tick = 0; tick < 200; ++tick) UpdateOverlay();
  EXPECT_LT(textFade, 1.0f);
  UpdateOverlay();
  EXPECT_EQ(textFade, 1.0f);
  UpdateOverlay();
  EXPECT_EQ(textFadeRequest, 1.0f) << "the early press was flushed";

  // Fire at full text fades the text and the backdrop out together; the
  // falling fade closes the screen on its 201st tick.
  showHUD = 0;
  Fire();
  UpdateOverlay();
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(textFadeRequest, 0.0f);
  EXPECT_EQ(THUD::hud->position, HUD_OUT) << "a hidden HUD slides out";
  for (int tick = 0; tick < 200; ++tick) UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(textFade, 0.0f);
  EXPECT_EQ(fromPreviousScr, SCREEN_NONE);
}

TEST_F(OverlayTest, TheMouseControllerFindsThePointerCentredAfterTheIntro) {
  StartGame();
  currentController = DEVICE_MOUSE;
  backend->MoveMouseTo(10, 20);
  plat::PollSystem();
  textFade = 0.004f;  // the last step of the intro's fade-out
  textFadeRequest = 0;
  UpdateOverlay();
  ASSERT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(plat::MouseX(), 512);
  EXPECT_EQ(plat::MouseY(), 384);
}

TEST_F(OverlayTest, TheBonusCountWaitsThenCounts100ATick) {
  StartGame();
  player->score = 500;
  CompleteLevel(12000, 0, 10000);
  for (int tick = 0; tick < 800; ++tick) UpdateOverlay();
  EXPECT_EQ(screenDelay, 0);
  EXPECT_EQ(tempVars[tvBonusTotal], 22000) << "the count starts on the next tick";
  for (int tick = 0; tick < 120; ++tick) UpdateOverlay();
  EXPECT_EQ(tempVars[tvTimeBonus], 0);
  EXPECT_EQ(tempVars[tvLifeBonus], 10000);
  EXPECT_EQ(player->score, 12500);
  for (int tick = 0; tick < 100; ++tick) UpdateOverlay();
  EXPECT_EQ(tempVars[tvBonusTotal], 0);
  EXPECT_EQ(tempVars[tvLifeBonus], 0);
  EXPECT_EQ(player->score, 22500);
  // Then it waits for fire without a limit.
  for (int tick = 0; tick < 5000; ++tick) UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_COMPLETE);
  Fire();
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  EXPECT_EQ(player->currentLevel, 1);
  EXPECT_EQ(fromPreviousScr, SCREEN_LEVEL_COMPLETE);
  EXPECT_EQ(textFade, 0.0f);
  EXPECT_EQ(fadeRequest, 1.0f);
  EXPECT_EQ(backend->frames.size(), 1u) << "one loading frame";
}

// With all three bonuses to count, the time bonus goes first, then the
// map's, then the life's: each tick's 100 points from the first left.
TEST_F(OverlayTest, TheBonusCountTakesTheTimeThenTheMapThenTheLife) {
  StartGame();
  CompleteLevel(200, 300, 400);
  screenDelay = 0;
  // Time, map and life left after each tick of the count.
  const int after[][3] = {{100, 300, 400}, {0, 300, 400}, {0, 200, 400}, {0, 100, 400},
                          {0, 0, 400},     {0, 0, 300},   {0, 0, 200},   {0, 0, 100},
                          {0, 0, 0}};
  for (const auto& left : after) {
    UpdateOverlay();
    EXPECT_EQ(tempVars[tvTimeBonus], left[0]);
    EXPECT_EQ(tempVars[tvMapBonus], left[1]);
    EXPECT_EQ(tempVars[tvLifeBonus], left[2]);
  }
  EXPECT_EQ(tempVars[tvBonusTotal], 0);
}

TEST_F(OverlayTest, FireAtFullTextCutsThePauseButNotTheCount) {
  StartGame();
  CompleteLevel(300, 200, 0);
  Fire();
  UpdateOverlay();
  EXPECT_EQ(screenDelay, 799) << "refused while the text fades in";
  for (int tick = 0; tick < 200; ++tick) UpdateOverlay();
  ASSERT_EQ(textFade, 1.0f);
  Fire();
  UpdateOverlay();
  EXPECT_EQ(screenDelay, 0);
  Fire();  // during the count: dropped by the flush at its end
  for (int tick = 0; tick < 5; ++tick) UpdateOverlay();
  EXPECT_EQ(tempVars[tvBonusTotal], 0);
  EXPECT_EQ(tempVars[tvMapBonus], 0);
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_COMPLETE);
}

TEST_F(OverlayTest, TheLastLevelLeadsToTheEndOfTheSetAndTheTitle) {
  StartGame(1);
  player->score = 4000;
  CompleteLevel(0, 0, 0);
  screenDelay = 0;
  Fire();
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_SET_COMPLETE);
  EXPECT_EQ(level->active, 0);
  EXPECT_EQ(screenDelay, END_SCREEN_TICKS);
  EXPECT_EQ(deathMessage, deathNone);
  EXPECT_EQ(scorePosition, 1);
  EXPECT_EQ(levelSet->hiScores[0], 4000);
  EXPECT_EQ(levelSet->hiNames[0], "Anna");
  EXPECT_EQ(fromPreviousScr, SCREEN_LEVEL_COMPLETE);
  for (int tick = 0; tick < END_SCREEN_TICKS; ++tick) UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_SET_COMPLETE);
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(mainMenus, 1);
  EXPECT_EQ(fromPreviousScr, SCREEN_SET_COMPLETE);
  EXPECT_EQ(fadeRequest, 0.0f);
}

TEST_F(OverlayTest, TheDeathFadeRetriesOrEndsTheGame) {
  StartGame(1);
  gameScreen = SCREEN_DEATH_FADE;
  fadeLevel = 0.5f;
  fadeRequest = 1;
  player->lives = 2;
  player->dying = deathKilled;
  deathMessage = deathKilled;
  level->active = 1;
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_DEATH_FADE) << "waits for the full backdrop";
  fadeLevel = 1;
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  EXPECT_EQ(player->dying, deathNone);
  EXPECT_EQ(player->lifeBonus, 9000);
  EXPECT_EQ(fromPreviousScr, SCREEN_DEATH_FADE);
  EXPECT_EQ(textFadeRequest, 1.0f);
  EXPECT_EQ(fadeRequest, 1.0f);

  // No lives left: the game over, for 2000 ticks or until fire.
  gameScreen = SCREEN_DEATH_FADE;
  player->lives = 0;
  player->score = 700;
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_GAME_OVER);
  EXPECT_EQ(deathMessage, deathGameOver);
  EXPECT_EQ(level->active, 0);
  EXPECT_EQ(scorePosition, 1);
  EXPECT_EQ(screenDelay, END_SCREEN_TICKS);
  for (int tick = 0; tick < 10; ++tick) UpdateOverlay();
  Fire();  // counts even while the text still fades in
  UpdateOverlay();
  EXPECT_EQ(screenDelay, 0);
  EXPECT_EQ(gameScreen, SCREEN_GAME_OVER);
  UpdateOverlay();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(fromPreviousScr, SCREEN_GAME_OVER);
  EXPECT_EQ(mainMenus, 1);
}

TEST_F(OverlayTest, LessonsAdvanceByThemselvesAndTheLastLeadsToTheTitle) {
  tutLevels = FixtureSet("lessons.txt");
  textFade = 0;
  InitGame(0, STATE_TUTORIAL);
  ASSERT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  gameScreen = SCREEN_LEVEL_COMPLETE;
  screenDelay = 400;
  textFade = textFadeRequest = 1;
  for (int tick = 0; tick < 400; ++tick) UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_COMPLETE);
  UpdateOverlay();
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  EXPECT_EQ(player->currentLevel, 1);
  EXPECT_EQ(backend->frames.size(), 0u) << "no loading frame between lessons";

  gameScreen = SCREEN_LEVEL_COMPLETE;
  screenDelay = 800;
  for (int tick = 0; tick < 801; ++tick) UpdateOverlay();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(mainMenus, 1);
  EXPECT_EQ(scorePosition, 0) << "lessons enter no high score";
}

TEST_F(OverlayTest, QInThePlayersPauseQuitsWithTheHighScorePlace) {
  // Eleven entries above the player's score: place 12, the second page.
  for (int i = 0; i < 11; ++i) levelSet->hiScores[i] = 10000 - i;
  StartGame();
  gameScreen = SCREEN_NONE;
  player->score = 5000;
  PauseGame();
  plat::input::PressKey(65);  // other keys do nothing
  plat::input::ReleaseKey(65);
  UpdatePause();
  EXPECT_EQ(gamePaused, 1);
  plat::input::PressKey(81);
  plat::input::ReleaseKey(81);
  UpdatePause();
  EXPECT_EQ(gamePaused, 0);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(mainMenus, 1);
  EXPECT_EQ(scorePosition, 12);
  EXPECT_EQ(level->active, 1) << "the demo behind the title runs";
  EXPECT_EQ(backend->frames.size(), 1u) << "one loading frame";

  PrepareHighScoreTable();
  EXPECT_EQ(gameState, STATE_HALL_OF_FAME);
  EXPECT_EQ(scoresPages, 2);
  EXPECT_EQ(scoresPage, 1);
  scorePosition = 10;
  PrepareHighScoreTable();
  EXPECT_EQ(scoresPage, 0);
  scrHeight = 900;
  scorePosition = 12;
  PrepareHighScoreTable();
  EXPECT_EQ(scoresPages, 1);
  EXPECT_EQ(scoresPage, 0);
}

TEST_F(OverlayTest, QuittingTheTutorialOrWithoutASetAsksForNoPlace) {
  scorePosition = 7;
  tutLevels = FixtureSet("lessons.txt");
  InitGame(0, STATE_TUTORIAL);
  player->score = 999999;
  QuitGame();
  EXPECT_EQ(scorePosition, 7);

  StartGame();
  player->score = 999999;
  levelSet.reset();
  QuitGame();
  EXPECT_EQ(scorePosition, 7);
  gameState = STATE_TITLE;
  PrepareHighScoreTable();
  EXPECT_EQ(gameState, STATE_TITLE) << "no table without a set";
}

TEST_F(OverlayTest, ScreensGoOnWhileTheFocusIsAwayButStartNoCave) {
  StartGame(1);
  gameScreen = SCREEN_DEATH_FADE;
  fadeLevel = fadeRequest = 1;
  player->lives = 2;
  level->active = 1;
  PauseGame();
  lostFocus = 1;
  backend->suspended = true;
  Ticks(1);
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO) << "the retry is prepared";
  EXPECT_EQ(level->active, 0) << "but the cave waits for the focus";
  EXPECT_EQ(pauseResume, 1);
  Ticks(250);
  EXPECT_EQ(textFade, 1.0f) << "the text fade goes on";
  backend->suspended = false;
  Ticks(1);
  EXPECT_EQ(gamePaused, 0);
  EXPECT_EQ(level->active, 1);
}

TEST_F(OverlayTest, PauseRestoresTheCaveStateOfItsOwnTime) {
  level->active = 0;  // the game-over screen stops the cave
  PauseGame();
  UnpauseGame();
  EXPECT_EQ(level->active, 0);
}

TEST_F(OverlayTest, TheMenuDemoWithoutItsSetLeavesTheCaveStill) {
  StartGame();
  ASSERT_EQ(level->active, 1);
  demoSet.reset();
  QuitGame();
  EXPECT_EQ(level->active, 0);
  EXPECT_EQ(gameState, STATE_TITLE);
  // The demo start without a demo returns to the title instead of an empty
  // game.
  gameState = STATE_EXTRAS_MENU;
  mainMenus = 0;
  gameScreen = SCREEN_DEMO_START;
  fadeLevel = fadeRequest = 1;
  UpdateOverlay();
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(mainMenus, 1);
  EXPECT_EQ(gameScreen, SCREEN_NONE);
}

TEST_F(OverlayTest, TheDemoStartsOnceTheBackdropIsUp) {
  demoSet = FixtureSet("flow.txt");
  gameState = STATE_EXTRAS_MENU;
  mainMenus = 0;
  gameScreen = SCREEN_DEMO_START;
  fadeRequest = 1;
  for (int tick = 0; tick < 200; ++tick) Ticks(1);
  EXPECT_EQ(gameState, STATE_EXTRAS_MENU);
  Ticks(1);
  EXPECT_EQ(gameState, STATE_DEMO);
  EXPECT_EQ(gameScreen, SCREEN_NONE);
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(player->isAuto, 1);
  EXPECT_EQ(level->active, 1);
}

}  // namespace
