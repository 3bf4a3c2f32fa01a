// The front-end states on the headless backend, driven as a player drives
// them: the title and its greeting, the main menu and its count back to the
// title, the start menu into the level select and a game, the tutorial
// start, the extras menu into the demo and back, the hall of fame's pages,
// the credits, and the ways back by Escape.
#include <gtest/gtest.h>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "startup/startup.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/level_select.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"

namespace {

class FrontEndTest : public TLoopTest {
 protected:
  void SetUp() override {
    TLoopTest::SetUp();
    BuildMenuTables();
    demoSet = FixtureSet("flow.txt");
    tutLevels = FixtureSet("lessons.txt");
    InitMenuGame();
    welcomeTime = 0;
    menuInactive = option = 0;
  }
  void TearDown() override {
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
    TLoopTest::TearDown();
  }

  // Presses the left button on a menu item and lets it go 20 ms later, then
  // runs the tick that reads it.
  void ClickItem(int item) {
    ASSERT_TRUE(menu);
    const int x = menu->x + menu->width / 2;
    const int y = menu->y + (item - 1) * menu->spacing + menu->buttonHeight / 2;
    Click(x, y, 1);
  }
  void Click(int x, int y, int button) {
    // After the release of the click before.
    backend->Advance(25);
    backend->MoveMouseTo(x, y);
    backend->PressMouse(button);
    backend->Schedule({backend->now + 20, plat::TScriptedEvent::MouseRelease, button});
    Ticks(1);
  }
  void Key(int key) {
    backend->TapKey(key);
    Ticks(1);
  }
  void ExpectMenu(int state, int id) {
    EXPECT_EQ(gameState, state);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, id);
  }
  // Ticks until the backdrop has come up fully or `limit` ticks have run.
  int TicksUntilBackdrop(int limit) {
    int ticks = 0;
    while (fadeLevel != 1 && ticks < limit && mainMenus == 1) {
      Ticks(1);
      ++ticks;
    }
    return ticks;
  }
  void ToMainMenu() {
    Key(plat::KEY_ENTER);
    ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  }
};

TEST_F(FrontEndTest, TitleToMainMenuToStartMenuToLevelSelectToAGame) {
  welcomeTime = 2000;
  backend->pointerVisible = false;
  Ticks(10);
  EXPECT_EQ(welcomeTime, 1990);
  EXPECT_EQ(gameState, STATE_TITLE);
  ToMainMenu();
  EXPECT_EQ(welcomeTime, 0) << "the greeting ends when the title is left";
  EXPECT_EQ(menuInactive, 6000);
  EXPECT_TRUE(backend->pointerVisible);

  Key(plat::KEY_ENTER);  // "Start Game"
  ExpectMenu(STATE_START_MENU, MENU_START);
  Key(plat::KEY_ENTER);  // "Start"
  EXPECT_EQ(gameState, STATE_LEVEL_SELECT);
  EXPECT_FALSE(menu);
  ASSERT_TRUE(dialogue);
  EXPECT_EQ(fadeRequest, 1.0f);
  EXPECT_EQ(textFadeRequest, 1.0f);

  // Chosen at once: held until the backdrop is up, the demo running meanwhile.
  Key(plat::KEY_ENTER);
  EXPECT_EQ(option, 1);
  EXPECT_FALSE(dialogue);
  EXPECT_EQ(level->active, 1);
  EXPECT_EQ(mainMenus, 1);
  const int ticks = TicksUntilBackdrop(400);
  EXPECT_GE(ticks, 195);
  EXPECT_EQ(mainMenus, 0) << "the game starts on the tick the fade completes";
  EXPECT_EQ(gameState, STATE_GAME);
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  EXPECT_EQ(player->currentLevel, 0);
}

TEST_F(FrontEndTest, ALevelClickedAfterTheFadeStartsAtOnceOnThatLevel) {
  ToMainMenu();
  ClickItem(1);
  ExpectMenu(STATE_START_MENU, MENU_START);
  ClickItem(1);
  ASSERT_TRUE(dialogue);
  TicksUntilBackdrop(400);
  EXPECT_EQ(level->active, 0) << "the demo stops once the backdrop covers it";
  EXPECT_EQ(gameState, STATE_LEVEL_SELECT);
  // Anna has completed nothing, so only level 1 has a button; let her have
  // completed the first level.
  levelSet->filename = "Flow";
  levelSet->saved = 1;
  profile->AddLevel(0);
  dialogue.reset();
  CreateLevelSelectDialogue();
  ASSERT_TRUE(dialogue);
  const TGadget* two = nullptr;
  for (const auto& gadget : dialogue->gadgetList)
    if (gadget->id == "2") two = gadget.get();
  ASSERT_TRUE(two);
  Click(two->x + 4, two->y + 4, 1);
  EXPECT_EQ(gameState, STATE_GAME);
  EXPECT_EQ(player->currentLevel, 1);
}

TEST_F(FrontEndTest, BackFromTheLevelSelectWakesTheDemoWhereItStopped) {
  ToMainMenu();
  Key(plat::KEY_ENTER);
  Key(plat::KEY_ENTER);
  ASSERT_EQ(gameState, STATE_LEVEL_SELECT);
  // Back before the fade completes: the demo never stopped.
  Ticks(50);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_START_MENU, MENU_START);
  EXPECT_EQ(fadeRequest, 0.0f);
  EXPECT_EQ(level->active, 1);
  // Back after the fade: the demo resumes.
  Key(plat::KEY_ENTER);
  TicksUntilBackdrop(400);
  ASSERT_EQ(level->active, 0);
  const int x = player->x, y = player->y;
  Key(plat::KEY_ESCAPE);
  EXPECT_EQ(level->active, 1);
  EXPECT_EQ(player->x, x);
  EXPECT_EQ(player->y, y);
}

TEST_F(FrontEndTest, TheLevelSelectWithoutAProfileRefusesAndEnterGoesBack) {
  profile = nullptr;
  ToMainMenu();
  Key(plat::KEY_ENTER);
  Key(plat::KEY_ENTER);
  EXPECT_EQ(gameState, STATE_LEVEL_SELECT);
  EXPECT_FALSE(dialogue);
  ASSERT_TRUE(dialogueBox);
  Ticks(300);
  EXPECT_EQ(gameState, STATE_LEVEL_SELECT) << "the state waits for the answer";
  Key(plat::KEY_ENTER);
  ExpectMenu(STATE_START_MENU, MENU_START);
  EXPECT_FALSE(dialogueBox);
  EXPECT_EQ(mainMenus, 1);
}

TEST_F(FrontEndTest, TheTutorialStartIgnoresInputAndFadesIntoTheFirstLesson) {
  ToMainMenu();
  Key(plat::KEY_ENTER);
  ClickItem(2);  // "Play Tutorial"
  EXPECT_EQ(gameState, STATE_TUTORIAL_START);
  EXPECT_FALSE(menu);
  for (int key : {plat::KEY_ESCAPE, plat::KEY_ENTER, 32}) Key(key);
  Click(10, 10, 1);
  EXPECT_EQ(gameState, STATE_TUTORIAL_START);
  TicksUntilBackdrop(400);
  EXPECT_EQ(fadeLevel, 1.0f);
  EXPECT_EQ(gameState, STATE_TUTORIAL);
  EXPECT_EQ(mainMenus, 0);
  EXPECT_EQ(gameScreen, SCREEN_LEVEL_INTRO);
  EXPECT_EQ(player->currentLevel, 0);
}

TEST_F(FrontEndTest, TheTutorialStartsWithoutADemoBehindTheMenusButNotWhilePaused) {
  demoSet.reset();
  InitMenuGame();
  ASSERT_EQ(level->active, 0);
  ToMainMenu();
  Key(plat::KEY_ENTER);
  ClickItem(2);
  ASSERT_EQ(gameState, STATE_TUTORIAL_START);
  Ticks(100);
  PauseGame();  // the focus went away
  TicksUntilBackdrop(400);
  Ticks(50);
  EXPECT_EQ(gameState, STATE_TUTORIAL_START) << "the lesson waits for the focus";
  UnpauseGame();
  Ticks(1);
  EXPECT_EQ(gameState, STATE_TUTORIAL);
  EXPECT_EQ(mainMenus, 0);
}

TEST_F(FrontEndTest, WithoutTutorialOrDemoSetsTheirItemsDoNothing) {
  tutLevels.reset();
  demoSet.reset();
  ToMainMenu();
  Key(plat::KEY_ENTER);
  ClickItem(2);
  ExpectMenu(STATE_START_MENU, MENU_START);
  Key(plat::KEY_ESCAPE);
  ClickItem(4);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  ClickItem(3);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  EXPECT_EQ(mainMenus, 1);
  // Loading a set and the editor have no action either.
  ClickItem(1);
  ClickItem(2);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
}

TEST_F(FrontEndTest, ExtrasToTheDemoAndBackByAClick) {
  ToMainMenu();
  ClickItem(4);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  Key(plat::KEY_ENTER);  // fire does nothing here
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  ClickItem(3);  // "Watch Demo"
  EXPECT_FALSE(menu);
  EXPECT_EQ(mainMenus, 0);
  EXPECT_EQ(gameScreen, SCREEN_DEMO_START);
  // The state stays while the backdrop comes up; no front-end handler runs.
  Ticks(100);
  EXPECT_EQ(gameState, STATE_EXTRAS_MENU);
  ASSERT_TRUE(RunUntil([] { return gameState == STATE_DEMO; }, 3000));
  ASSERT_TRUE(RunUntil([] { return fadeLevel == 0; }, 3000));
  Ticks(50);
  Click(500, 400, 1);
  ASSERT_TRUE(RunUntil([] { return gameState == STATE_TITLE; }, 1000));
  EXPECT_EQ(mainMenus, 1);
}

TEST_F(FrontEndTest, TheHallOfFamePagesOnALowScreenAndOneOnATallOne) {
  ToMainMenu();
  ClickItem(2);
  EXPECT_EQ(gameState, STATE_HALL_OF_FAME);
  EXPECT_FALSE(menu);
  EXPECT_EQ(scoresPages, 2);
  EXPECT_EQ(scoresPage, 0);
  Click(5, 5, 1);
  EXPECT_EQ(gameState, STATE_HALL_OF_FAME);
  EXPECT_EQ(scoresPage, 1);
  Key(plat::KEY_ENTER);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  EXPECT_EQ(menuInactive, 6000);

  // A place of 11 to 20 opens on the second page: one press returns.
  scorePosition = 15;
  ClickItem(2);
  EXPECT_EQ(scoresPage, 1);
  Key(32);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  EXPECT_EQ(scorePosition, 0);

  scrHeight = 1024;
  menu = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  ClickItem(2);
  EXPECT_EQ(scoresPages, 1);
  Click(5, 5, 2);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
}

TEST_F(FrontEndTest, AfterAPlaceTheTitleWaitsForTheBackdropThenShowsTheTable) {
  scorePosition = 12;
  fadeLevel = 1;
  fadeRequest = 0;
  backend->pointerVisible = false;
  Key(plat::KEY_ENTER);
  Key(plat::KEY_ESCAPE);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(exitGame, 0);
  while (fadeLevel != 0) Ticks(1);
  EXPECT_EQ(gameState, STATE_HALL_OF_FAME);
  EXPECT_EQ(scoresPage, 1);
  EXPECT_TRUE(backend->pointerVisible);
}

// Escape out of the table of a place forgets the place, or every return to
// the title would open the table again.
TEST_F(FrontEndTest, EscapeOutOfTheTableOfAPlaceLeavesTheTitleToItself) {
  scorePosition = 3;
  Ticks(1);
  ASSERT_EQ(gameState, STATE_HALL_OF_FAME);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  EXPECT_EQ(scorePosition, 0);
  Key(plat::KEY_ESCAPE);
  ASSERT_EQ(gameState, STATE_TITLE);
  Ticks(10);
  EXPECT_EQ(gameState, STATE_TITLE);
}

TEST_F(FrontEndTest, HighScoresWithoutASetLeaveTheMainMenuAndItsCount) {
  levelSet.reset();
  ToMainMenu();
  Ticks(10);
  ClickItem(2);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  EXPECT_EQ(menuInactive, 6000 - 10);
}

TEST_F(FrontEndTest, TheMainMenuGivesUpForTheTitleAfter6000TicksWhateverThePointerDoes) {
  ToMainMenu();
  for (int tick = 1; tick < 6000; ++tick) {
    if (tick % 500 == 0) backend->MoveMouseTo(tick % 1000, 300);
    Ticks(1);
  }
  ASSERT_EQ(gameState, STATE_MAIN_MENU);
  Ticks(1);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(menu);
  EXPECT_FALSE(backend->pointerVisible);
}

TEST_F(FrontEndTest, EscapeGoesBackOneScreen) {
  // Each row: the menu item of the main menu that leads there, the state,
  // and where Escape leads.
  struct TCase {
    int item, state, back;
  } const cases[] = {
      {1, STATE_START_MENU, STATE_MAIN_MENU},
      {2, STATE_HALL_OF_FAME, STATE_MAIN_MENU},
      {3, STATE_PREFERENCES, STATE_MAIN_MENU},
      {4, STATE_EXTRAS_MENU, STATE_MAIN_MENU},
  };
  ToMainMenu();
  for (const TCase& c : cases) {
    ClickItem(c.item);
    EXPECT_EQ(gameState, c.state) << c.item;
    Ticks(20);
    Key(plat::KEY_ESCAPE);
    EXPECT_EQ(gameState, c.back) << c.item;
    EXPECT_EQ(menuInactive, 6000) << c.item;
  }
  Key(plat::KEY_ESCAPE);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_FALSE(backend->pointerVisible);
  Key(plat::KEY_ESCAPE);
  EXPECT_EQ(exitGame, 1) << "Escape on the title ends the program";
}

TEST_F(FrontEndTest, TheCreditsAreLeftByEitherButtonOrEscapeOnly) {
  ToMainMenu();
  ClickItem(4);
  ClickItem(4);  // "Credits"
  EXPECT_EQ(gameState, STATE_CREDITS);
  EXPECT_FALSE(menu);
  Key(plat::KEY_ENTER);
  Key(32);
  Click(5, 5, 3);  // the middle button
  EXPECT_EQ(gameState, STATE_CREDITS);
  Click(5, 5, 2);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  ClickItem(4);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_EXTRAS_MENU, MENU_EXTRAS);
  ClickItem(5);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
}

TEST_F(FrontEndTest, ExitToDesktopEndsTheBatchOfTicks) {
  ToMainMenu();
  ClickItem(5);
  EXPECT_EQ(exitGame, 1);
  EXPECT_GE(gameTime, systemTime) << "the clock reset leaves no tick to run";
}

TEST_F(FrontEndTest, TheProfileManagerComesBackToTheStartMenu) {
  ToMainMenu();
  Key(plat::KEY_ENTER);
  ClickItem(3);
  EXPECT_EQ(gameState, STATE_PROFILES);
  EXPECT_FALSE(menu);
  ASSERT_TRUE(dialogue);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_START_MENU, MENU_START);
  EXPECT_FALSE(dialogue);
}

TEST_F(FrontEndTest, PreferencesToEachPaneAndBack) {
  ToMainMenu();
  ClickItem(3);
  ExpectMenu(STATE_PREFERENCES, MENU_PREFERENCES);
  EXPECT_EQ(menuActive, PANE_MENU);
  // Each pane opens from its item and Escape brings the menu back.
  const std::pair<int, int> panes[] = {{1, PANE_DISPLAY}, {2, PANE_AUDIO}, {3, PANE_CONTROLS}};
  for (const auto& [item, pane] : panes) {
    ClickItem(item);
    EXPECT_EQ(menuActive, pane) << item;
    EXPECT_FALSE(menu) << item;
    EXPECT_TRUE(dialogue) << item;
    Ticks(5);
    Key(plat::KEY_ESCAPE);
    EXPECT_EQ(gameState, STATE_PREFERENCES) << item;
    EXPECT_EQ(menuActive, PANE_MENU) << item;
    ExpectMenu(STATE_PREFERENCES, MENU_PREFERENCES);
  }
  // The mappings come back to the control settings, not to the menu.
  ClickItem(3);
  CreateKeyDialogue();
  ASSERT_EQ(menuActive, PANE_MAPPINGS);
  Key(plat::KEY_ESCAPE);
  EXPECT_EQ(menuActive, PANE_CONTROLS);
  EXPECT_TRUE(dialogue);
  EXPECT_EQ(gameState, STATE_PREFERENCES);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_PREFERENCES, MENU_PREFERENCES);
  Key(plat::KEY_ESCAPE);
  ExpectMenu(STATE_MAIN_MENU, MENU_MAIN);
  EXPECT_EQ(menuInactive, 6000);
}

}  // namespace
