// The control table: the live bindings of the game's nine controls for the
// three input devices, the live device and auto-play choice, the names shown
// for them, and the joystick found at start-up.
#pragma once

#include <array>
#include <string>

enum : int { DEVICE_KEYBOARD = 0, DEVICE_MOUSE = 1, DEVICE_JOYPAD = 2 };
constexpr int DEVICE_COUNT = 3;

enum : int {
  CONTROL_MOVE_LEFT = 0,
  CONTROL_MOVE_RIGHT = 1,
  CONTROL_MOVE_UP = 2,
  CONTROL_MOVE_DOWN = 3,
  CONTROL_MOVE_STOP = 4,
  CONTROL_SHOW_MAP = 5,
  CONTROL_SUICIDE = 6,
  CONTROL_HUD_TOGGLE = 7,
  CONTROL_PAUSE_MENU = 8
};
constexpr int CONTROL_COUNT = 9;

// Axis codes of the mouse (X, Y) and the joystick (all four); lower codes
// are buttons. -1 leaves a control unbound.
enum : int { AXIS_X = 16, AXIS_Y = 17, AXIS_Z = 18, AXIS_R = 19 };
constexpr int UNBOUND = -1;

// [device][control]: key codes for the keyboard, buttons 1-3 or the axes for
// the mouse, buttons 0-15 or the axes for the joystick.
extern int currentCtrlConfig[DEVICE_COUNT][CONTROL_COUNT];
extern const int defaultCtrlConfig[DEVICE_COUNT][CONTROL_COUNT];
extern int currentController;  // the device read besides the keyboard
extern int autoPlay;           // index into autoPlayModes

extern const std::array<std::string, CONTROL_COUNT> controlNames;
extern const std::array<std::string, DEVICE_COUNT> inputDeviceNames;
extern const std::array<std::string, 3> autoPlayModes;
// Names of joystick codes and mouse axes (by code) and of mouse buttons (by
// button + 19).
extern const std::array<std::string, 23> nonKeyNames;

extern int joypadsConnected;
extern int joyZPresent;
extern int joyRPresent;

// Fills the table with its defaults, the keyboard as device and automatic
// auto-play.
void SetDefaultControls();
// Counts the joysticks and tests joystick 0 for its Z and R axes; logs what
// it found.
void DetectJoysticks();
