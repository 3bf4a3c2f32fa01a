// The front end's share of a tick while the front end is shown: the mouse
// sample, then the handler of the current state. Each handler polls its
// menu, dialogue or keys and, when something is chosen, runs one fixed
// transition into the next state. Nothing is drawn here: the frame draws
// every state from the same globals.
#include "cave/game_level.h"
#include "cave/level_set.h"
#include "loop/loop.h"
#include "platform/input.h"
#include "render/borders.h"
#include "render/hud.h"
#include "startup/startup.h"
#include "ui/level_select.h"
#include "ui/menu.h"
#include "ui/profile_dialog.h"
#include "ui/settings_dialogs.h"

int menuInactive = 0;
int option = 0;

namespace {

constexpr int MOUSE_LEFT = 1;
// Ticks the main menu waits for a choice before it gives up for the title.
constexpr int MENU_PATIENCE = 6000;

bool EscapeHit() {
  return plat::KeyHit(plat::KEY_ESCAPE) > 0;
}

void OpenMenu(int id) {
  menu = TMenu::Create(id, 8, 8, -1, -1);
}

int PollMenu() {
  return menu ? menu->Check() : 0;
}

bool HasLevels(const TLevelSet* set) {
  return set && !set->levels.empty();
}

void EnterMainMenu() {
  OpenMenu(MENU_MAIN);
  gameState = STATE_MAIN_MENU;
  menuInactive = MENU_PATIENCE;
}

// The backdrop comes up over the menus; the text fade waits at nothing, so
// the intro that follows fades its text in from 0.
void FadeTowardPlay() {
  fadeRequest = 1;
  textFade = 0;
  textFadeRequest = 1;
}

void Title() {
  if (welcomeTime != 0) --welcomeTime;
  if (scorePosition != 0) {
    // The game that just ended won a place: its table opens once the
    // closing screen's backdrop has gone.
    if (fadeLevel != 0) return;
    fromPreviousScr = SCREEN_NONE;
    PrepareHighScoreTable();
    ShowPointer();
    FlushAll();
    return;
  }
  if (GetFireButton() != FIRE_NONE || plat::MouseHit(MOUSE_LEFT) > 0) {
    FlushAll();
    EnterMainMenu();
    ShowPointer();
    fromPreviousScr = SCREEN_NONE;
    welcomeTime = 0;
  } else if (EscapeHit()) {
    exitGame = 1;
  }
}

void MainMenu() {
  option = PollMenu();
  // Asked only when no item was clicked.
  if (option == 0 && GetFireButton() == FIRE_SELECT) option = MAIN_START;
  if (option == 0) {
    // Only a choice re-arms the count: moving the pointer is not activity.
    --menuInactive;
    if (EscapeHit() || menuInactive <= 0) {
      gameState = STATE_TITLE;
      menu.reset();
      HidePointer();
      FlushAll();
    }
    return;
  }
  FlushAll();
  switch (option) {
    case MAIN_START:
      OpenMenu(MENU_START);
      gameState = STATE_START_MENU;
      break;
    case MAIN_HIGH_SCORES:
      // Without a playing set the table does not open and the menu stays.
      PrepareHighScoreTable();
      MouseRelease();
      break;
    case MAIN_PREFERENCES:
      OpenMenu(MENU_PREFERENCES);
      gameState = STATE_PREFERENCES;
      menuActive = PANE_MENU;
      break;
    case MAIN_EXTRAS:
      OpenMenu(MENU_EXTRAS);
      gameState = STATE_EXTRAS_MENU;
      break;
    case MAIN_EXIT:
      // FlushAll has reset the clock, so no further tick runs this pass.
      exitGame = 1;
      break;
    default:
      break;
  }
}

void StartMenu() {
  option = PollMenu();
  if (option == 0) {
    if (GetFireButton() == FIRE_SELECT) {
      option = START_GAME;
    } else if (EscapeHit()) {
      option = START_BACK;
    }
  }
  if (option == 0) return;
  // Without a tutorial set the tutorial is not offered: the menu stays.
  if (option == START_TUTORIAL && !HasLevels(tutLevels.get())) return;
  FlushAll();
  switch (option) {
    case START_GAME:
      menu.reset();
      CreateLevelSelectDialogue();
      gameState = STATE_LEVEL_SELECT;
      FadeTowardPlay();
      option = 0;
      MouseRelease();
      break;
    case START_TUTORIAL:
      menu.reset();
      gameState = STATE_TUTORIAL_START;
      FadeTowardPlay();
      MouseRelease();
      break;
    case START_PROFILES:
      menu.reset();
      CreateProfileDialogue();
      gameState = STATE_PROFILES;
      MouseRelease();
      break;
    case START_BACK:
      EnterMainMenu();
      break;
    default:
      break;
  }
}

void ExtrasMenu() {
  option = PollMenu();
  if (option == 0 && EscapeHit()) option = EXTRAS_BACK;
  switch (option) {
    case EXTRAS_DEMO:
      // Without a demo set there is no demo to watch: the menu stays.
      if (!HasLevels(demoSet.get())) break;
      menu.reset();
      gameScreen = SCREEN_DEMO_START;
      fadeRequest = 1;
      mainMenus = 0;
      THUD::Hide(1);
      TCounters::Hide(1);
      break;
    case EXTRAS_CREDITS:
      menu.reset();
      gameState = STATE_CREDITS;
      break;
    case EXTRAS_BACK:
      EnterMainMenu();
      break;
    default:
      break;  // loading another set and the editor have no action
  }
}

void HallOfFame() {
  if (GetFireButton() != FIRE_NONE) {
    ++scoresPage;
    if (scoresPage >= scoresPages) {
      EnterMainMenu();
      scorePosition = 0;
    }
    FlushAll();
  } else if (EscapeHit()) {
    EnterMainMenu();
    scorePosition = 0;
    FlushAll();
  }
}

void Credits() {
  if (mb != 0 || EscapeHit()) {
    OpenMenu(MENU_EXTRAS);
    gameState = STATE_EXTRAS_MENU;
    FlushAll();
  }
}

void LevelSelect() {
  if (!level) return;
  // The demo behind the menus stops once the backdrop covers it.
  if (fadeLevel == 1 && level->active == 1) level->active = 0;
  if (option == 0) {
    option = CheckLevelSelectScreen();
    // Going back wakes the demo; without a demo set there is none to wake.
    if (gameState == STATE_START_MENU && !HasLevels(demoSet.get())) level->active = 0;
  }
  if (gameState == STATE_LEVEL_SELECT && option != 0 && fadeLevel == 1) {
    FlushAll();
    InitGame(option - 1, STATE_GAME);
  }
}

void TutorialStart() {
  if (!level) return;
  // Waits out the backdrop; nothing is polled. While the focus is away the
  // cave is paused, and the lesson waits until it runs again. Without a
  // demo set there is no cave behind the menus to wait for.
  if (fadeLevel == 1 && gamePaused == 0) {
    level->active = 0;
    FlushAll();
    InitGame(0, STATE_TUTORIAL);
  }
}

void PreferencesMenu() {
  option = PollMenu();
  if (option == 0 && EscapeHit()) option = PREFERENCES_BACK;
  switch (option) {
    case PREFERENCES_DISPLAY:
      menu.reset();
      CreateDisplayDialogue();
      menuActive = PANE_DISPLAY;
      break;
    case PREFERENCES_AUDIO:
      menu.reset();
      CreateAudioDialogue();
      menuActive = PANE_AUDIO;
      break;
    case PREFERENCES_CONTROLS:
      menu.reset();
      CreateControlsDialogue();
      menuActive = PANE_CONTROLS;
      break;
    case PREFERENCES_BACK:
      EnterMainMenu();
      break;
    default:
      break;
  }
}

// The open pane polls itself and comes back by itself: display, audio and
// controls to the menu, the mappings to the control settings.
void Preferences() {
  switch (menuActive) {
    case PANE_MENU:
      PreferencesMenu();
      break;
    case PANE_DISPLAY:
      CheckDisplayDialogue();
      break;
    case PANE_AUDIO:
      CheckAudioDialogue();
      break;
    case PANE_CONTROLS:
      CheckControlsDialogue();
      break;
    case PANE_MAPPINGS:
      CheckKeysDialogue();
      break;
    default:
      break;
  }
}

}  // namespace

void UpdateFrontEnd() {
  GetMouse();
  switch (gameState) {
    case STATE_TITLE:
      Title();
      break;
    case STATE_MAIN_MENU:
      MainMenu();
      break;
    case STATE_START_MENU:
      StartMenu();
      break;
    case STATE_LEVEL_SELECT:
      LevelSelect();
      break;
    case STATE_TUTORIAL_START:
      TutorialStart();
      break;
    case STATE_PROFILES:
      CheckProfileDialogue();
      break;
    case STATE_EXTRAS_MENU:
      ExtrasMenu();
      break;
    case STATE_HALL_OF_FAME:
      HallOfFame();
      break;
    case STATE_PREFERENCES:
      Preferences();
      break;
    case STATE_CREDITS:
      Credits();
      break;
    default:
      break;
  }
}
