// Stand-ins for the game loop until it is built: the globals with their
// start values, and game-flow calls that do nothing yet.
#include "loop/loop.h"

int exitGame = 0;
int gameState = STATE_TITLE;
int mainMenus = 1;
int gameScreen = SCREEN_NONE;
float fadeLevel = 0;
float fadeRequest = 0;
float textFade = 0;
float textFadeRequest = 0;
int screenDelay = 0;
int scorePosition = 0;
int systemTime = 0;

void InitGame(int, int) {}
void InitMenuGame() {}
void QuitGame() {}
void PauseGame() {}
void ResetTime() {}
