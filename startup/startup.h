// Start-up and configuration: the entry point of the game.
#pragma once

#include <string>

// Runs the game on the real backend from start-up to quit; the program ends
// inside it.
int QuarmothMain();
// Runs the game on whatever backend is installed: start-up, then the main
// loop, which ends the program at a quit request.
[[noreturn]] void RunGame();
// The start-up sequence, from fixing the paths to the hand-over to the main
// loop, when the log is closed.
void StartUp();

// The title screen's greeting: "WELCOME", then the current profile's name
// once start-up has set it, shown for welcomeTime ticks.
extern std::string welcomeText;
extern int welcomeTime;
