// Start-up and configuration: the entry point of the game.
#pragma once

// Runs the game from start-up to quit; the process's exit status.
int QuarmothMain();
