// The game loop's modes, overlay screens, fades and clocks, and the game
// flow, as the cave and the player use them, with the input readers.
#pragma once

#include "loop/input.h"

// Game modes and front-end states (`gameState`).
enum : int {
  STATE_GAME = 0,
  STATE_DEMO = 1,
  STATE_TUTORIAL = 2,
  STATE_TITLE = 11,
  STATE_EDITOR_TEST = 15  // the level editor's test play
};
// Overlay screens during play (`gameScreen`).
enum : int { SCREEN_NONE = -1, SCREEN_LEVEL_COMPLETE = 1, SCREEN_MAP = 2, SCREEN_DEATH_FADE = 6 };

extern int exitGame;       // the quit request
extern int gameState;      // initially STATE_TITLE
extern int mainMenus;      // 1 while a front-end screen runs over the demo
extern int gameScreen;     // initially SCREEN_NONE
extern float fadeLevel;    // the backdrop fade, 0..1
extern float fadeRequest;  // its target, 0 or 1
extern float textFade;     // the overlay text's alpha
extern float textFadeRequest;
extern int screenDelay;    // ticks before the level-complete count starts
extern int scorePosition;  // the place reached by the last game, 0 for none
extern int systemTime;     // the millisecond clock, 31 bits

// Starts a game in a mode at a 0-based level.
void InitGame(int level, int mode);
// Starts the demo level behind the title and the menus.
void InitMenuGame();
// Leaves the game or demo under way for the title screen.
void QuitGame();
void PauseGame();
// Starts the game clock afresh, so the loop has no backlog of ticks.
void ResetTime();
