// Loading the twenty sound effects and filling the music list.
#pragma once

#include <functional>

// Draws one game frame with its loading message; set by the frame drawing
// once it exists. A call of LoadAudio without the bar draws it first.
extern std::function<void()> renderLoadingFrame;

// Loads every sound effect from pathGameData + "Sfx/", one bar step each
// when show is not 0 (at start-up); without the bar it draws the loading
// frame first. A missing effect ends the program with "Failed to load all
// sound effects" once all twenty have been tried. Fills the music list,
// leaves every track unloaded and starts the sound output. Returns 0.
int LoadAudio(int show);
