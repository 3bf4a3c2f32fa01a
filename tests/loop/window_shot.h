// A frame drawn on the real window, read back and kept as a PNG in the
// build folder, with the pixel counts the window tests check it by.
#pragma once

#include <string>
#include <vector>

#include "support/shot.h"

// The real window at 1024 x 768 with the game's pictures, fonts, object
// tables and animation tables, the settings and loop state at their start
// values; the data folder must have been generated (see DataMissing).
void OpenGameWindow();
// Lets the tables go and puts the headless backend back.
void CloseGameWindow();
// Why the window tests cannot run here ("" when they can): no display, or
// one of the data files (relative to the data folder) not generated yet.
// Sets pathGameData.
std::string WindowTestsBlocked(const std::vector<std::string>& files);

// Renders the frame as the loop draws it, reads it back and writes it to
// screen_<name>.png in the build folder; the test fails when it cannot.
TShot ShootFrame(const std::string& name);
