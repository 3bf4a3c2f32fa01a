// The input routines every part of the game shares: the mouse sample, the
// waits for released buttons and a resting joystick, the fire test, the
// capture probes of the mapping dialog, and the reading of the control table
// into directions and action presses.
#pragma once

// Results of GetFireButton besides the button numbers.
enum : int { FIRE_NONE = -1, FIRE_SELECT = 0 };

// The mouse sample: pointer position in game pixels and the held buttons
// (1 left + 2 right; the middle button is not part of it).
extern int mx, my, mb;
// The sample position at which the mapping dialog began to wait for a
// mouse binding.
extern int lastMx, lastMy;

// Takes in the waiting events and samples the pointer and buttons.
int GetMouse();
// Waits (at most half a second, and not while the game is in the
// background) until no mouse button is held, then resets the game clock.
int MouseRelease();
// Discards pending key, character, mouse and joystick presses, waits (as
// briefly bounded) for the joystick to rest, then MouseRelease.
int FlushAll();
// FIRE_SELECT for Enter or Space (or joystick button 0), 1..3 for a mouse
// button, 1..9 for a joystick button, else FIRE_NONE.
int GetFireButton();
// The first joystick button 0..9 hit; else, unless buttonsOnly, the code of
// the last deflected axis (16..19); else -1. -1 without a joystick.
int WaitJoy(int buttonsOnly);
// The first mouse button 1..3 hit; else AXIS_X or AXIS_Y when the sample has
// moved more than 8 pixels from lastMx, lastMy (AXIS_Y winning); else -1.
int MouseWait();

// The movement request of the keyboard and the chosen controller: each
// value is written only where an input is active.
void GetDirs(float& xDir, float& yDir);
// Sets each flag to 1 when its control was hit; never clears one.
void GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu);
