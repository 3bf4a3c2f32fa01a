// The panes of the preferences screen: the display, audio and control
// settings and the controller mappings opened from the control settings.
// Each pane is a Create function that builds its dialogue into `dialogue`
// and a Check function the preferences state runs once per tick while the
// pane is open (`menuActive`). The panes change the live settings at once,
// keep the values at opening in tempVars for Cancel and, when they close,
// open a fresh preferences menu (the mappings pane: the control settings
// again) and discard pending input.
#pragma once

#include <string>

// The open pane of the preferences screen.
enum : int {
  PANE_MENU = 0,
  PANE_DISPLAY = 1,
  PANE_AUDIO = 2,
  PANE_CONTROLS = 3,
  PANE_MAPPINGS = 4
};
extern int menuActive;

// The device and control whose binding the mappings pane is capturing; -1
// while no capture runs (the frame then shows no capture prompt).
extern int waitController;
extern int waitAction;

// Display mode, HUD transparency, dust, full screen, v-sync and pointer.
// Apply restarts the graphics and reloads the images when the mode or the
// full-screen choice changed; a mode that cannot be opened brings the one
// that worked back, with a message box over the pane. The caller sets
// PANE_DISPLAY. Both return 0.
int CreateDisplayDialogue();
int CheckDisplayDialogue();

// Effects and music volume and the two music options. The caller sets
// PANE_AUDIO.
int CreateAudioDialogue();
int CheckAudioDialogue();

// Input device, keyboard layout (with two or more layouts) and auto-play;
// "Redefine Controls" opens the mappings pane, Done copies the live
// controls into the current profile. The caller sets PANE_CONTROLS.
int CreateControlsDialogue();
int CheckControlsDialogue();

// The nine controls by keyboard, mouse and (when one was found) joypad;
// a click on a binding captures the next key or button (a joypad direction
// also an axis). Sets PANE_MAPPINGS itself; Done goes back to the control
// settings.
int CreateKeyDialogue();
int CheckKeysDialogue();

// The capture prompt, drawn over the greyed mappings pane while a capture
// runs: "Make your new selection" in a box at the centre of the screen.
void DrawCapturePrompt();

// A row of the mode table as the display pane shows it: "1024x768x32 - 60hz",
// without the rate when it is 0.
std::string DisplayModeText(int row);
