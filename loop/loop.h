// The game loop: the fixed 5 ms ticks and the frames, the game modes and the
// overlay screens of play, the pause and the focus handling, the backdrop
// and text fades, and the game flow between the title, a game, the tutorial
// and the demo. With the input readers.
#pragma once

#include <cstddef>

#include "loop/input.h"

// Game modes and front-end states (`gameState`).
enum : int {
  STATE_GAME = 0,
  STATE_DEMO = 1,
  STATE_TUTORIAL = 2,
  STATE_MAIN_MENU = 3,
  STATE_START_MENU = 4,
  STATE_PROFILES = 5,
  STATE_LOAD_LEVELS = 6,  // reserved: nothing enters it
  STATE_HALL_OF_FAME = 7,
  STATE_PREFERENCES = 8,
  STATE_CREDITS = 9,
  STATE_TITLE = 11,
  STATE_EXTRAS_MENU = 12,
  STATE_LEVEL_SELECT = 13,
  STATE_EDITOR = 14,       // reserved
  STATE_EDITOR_TEST = 15,  // reserved: the level editor's test play
  STATE_TUTORIAL_START = 16
};
// Overlay screens during play (`gameScreen`).
enum : int {
  SCREEN_NONE = -1,
  SCREEN_LEVEL_INTRO = 0,
  SCREEN_LEVEL_COMPLETE = 1,
  SCREEN_MAP = 2,
  SCREEN_GAME_OVER = 3,
  SCREEN_SET_COMPLETE = 4,
  SCREEN_DEATH_FADE = 6,
  SCREEN_DEMO_START = 7,
  SCREEN_THE_END = 10  // reserved: nothing enters it
};

// The loop's timing.
constexpr int TICK_MS = 5;
constexpr int TICK_CAP = 10;  // ticks a pass may run before the backlog is dropped
constexpr int CLOCK_MASK = 0x7fffffff;
// Both fades move this much per tick, 201 ticks from one end to the other.
constexpr float FADE_STEP = 0.005f;
// The score of the first extra life.
constexpr int FIRST_EXTRA_LIFE = 100000;
// Ticks of the overlay screens.
constexpr int END_SCREEN_TICKS = 2000;  // game over, set complete

extern int exitGame;    // 1 once a quit was requested; acted on at the end of the pass
extern int gameState;   // initially STATE_TITLE
extern int mainMenus;   // 1 while a front-end screen runs over the demo
extern int gameScreen;  // initially SCREEN_NONE
extern int gamePaused;
extern int lostFocus;      // the pause came from losing the focus
extern int pauseResume;    // level.active as it was at the pause
extern float fadeLevel;    // the backdrop fade, 0..1
extern float fadeRequest;  // its target, 0 or 1
extern float textFade;     // the overlay text's alpha
extern float textFadeRequest;
extern int fromPreviousScr;  // the overlay screen just left, for cross-fades; -1 none
extern int screenDelay;      // tick countdown of the overlay screens
extern int scorePosition;    // the place reached by the last game, 0 for none
extern int scoresPage, scoresPages, scoresWidth;  // the hall of fame's paging
// On a screen too low for the whole table the hall of fame shows it in two
// pages of this many places.
constexpr int SCORES_PER_PAGE = 10;

// Clocks (31 bits) and frame figures.
extern int gameTime;     // game time used up by ticks
extern int systemTime;   // the millisecond clock, read once a pass
extern int logicCycles;  // ticks run in the current pass
extern int logicStartTime;
extern int logicTime;  // ms from the start of the last tick to the end of the batch
extern int frameCount;
extern int frameStartTime;
extern int FPS;
extern size_t maxMem;
extern int showinfo;  // the debug overlay, flipped by F11

// Runs the game from the end of start-up until a quit, then shuts down and
// ends the program; never returns.
[[noreturn]] void MainLoop();
// One pass of the loop: a batch of ticks, one frame, then the pass's
// bookkeeping (clocks, frame rate, F11, the quit test and the focus).
void LoopPass();
// One tick of game logic.
void LogicTick();
// Stops the music, saves the configuration, the layout choice and the
// profiles, removes the crash marker and ends the program.
[[noreturn]] void Shutdown();

// The steps of a tick: the player's pause (or the wait for the focus), the
// backdrop fade, and the overlay screen with its text fade.
void UpdatePause();
void UpdateBackdropFade();
void UpdateOverlay();
// The front end's share of a tick while mainMenus is 1: the mouse sample,
// then the handler of gameState.
void UpdateFrontEnd();
// Ticks left before the main menu gives up for the title; set to 6000 each
// time the main menu opens.
extern int menuInactive;
// The item chosen in the current menu this tick, 1-based, 0 for none; in
// the level select the chosen level from the choice until the game starts.
extern int option;

// Starts a game in a mode at a 0-based level.
void InitGame(int level, int mode);
// Starts the demo level behind the title and the menus.
void InitMenuGame();
// Leaves the game or demo under way for the title screen.
void QuitGame();
void PauseGame();
void UnpauseGame();
// Starts the game clock afresh, so the loop has no backlog of ticks; a tick
// that calls it is the last of its batch.
void ResetTime();
// Opens the playing set's high-score table with its pages.
void PrepareHighScoreTable();
