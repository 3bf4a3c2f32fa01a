// Start-up and configuration: the entry point of the game.
#pragma once

#include <string>

// Runs the game on the real backend from start-up to quit; the process's
// exit status.
int QuarmothMain();
// Runs the game on whatever backend is installed: start-up, the loop until a
// quit request, then the quit path. The exit status.
int RunGame();
// The start-up sequence, from fixing the paths to the hand-over to the main
// loop, when the log is closed.
void StartUp();
// The normal quit path: saves the configuration (with the keyboard layout
// and the profiles), deletes the crash marker and closes the graphics.
void QuitProgram();

// The title screen's greeting: "WELCOME", then the current profile's name
// once start-up has set it, shown for welcomeTime ticks.
extern std::string welcomeText;
extern int welcomeTime;
