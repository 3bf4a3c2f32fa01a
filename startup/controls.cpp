/*
 * Holds the control bindings as a table with a row per input device and a column per control,
 * together with the names for both and the joystick state. Input code is meant to use the current
 * table; SetDefaultControls overwrites it from the constant one, dropping any rebinding.
 * DetectJoysticks refreshes the joystick count and the flags for the two optional axes.
 */
#include "startup/controls.h"

#include <algorithm>

#include "platform/input.h"
#include "startup/log.h"

int currentCtrlConfig[DEVICE_COUNT][CONTROL_COUNT];
// Columns follow controlNames, so on the keyboard 37 is "Move left" and 27 "Pause menu"; reorder
// both together. Opposite directions share one axis entry.
const int defaultCtrlConfig[DEVICE_COUNT][CONTROL_COUNT] = {
    {37, 39, 38, 40, UNBOUND, 32, 82, 9, 27},                     // keyboard
    {AXIS_X, AXIS_X, AXIS_Y, AXIS_Y, 1, 2, UNBOUND, UNBOUND, 3},  // mouse
    {AXIS_X, AXIS_X, AXIS_Y, AXIS_Y, UNBOUND, 0, 2, UNBOUND, 1},  // joystick
};
int currentController = DEVICE_KEYBOARD;
int autoPlay = 1;

const std::array<std::string, CONTROL_COUNT> controlNames = {
    "Move left", "Move right", "Move up",    "Move down", "Move / Stop",
    "Show map",  "Suicide",    "HUD toggle", "Pause menu"};
const std::array<std::string, DEVICE_COUNT> inputDeviceNames = {"Keyboard", "Mouse",
                                                                "Gamepad / Joystick"};
const std::array<std::string, 3> autoPlayModes = {"Disabled", "Start automatically",
                                                  "Start manually"};
// Entries 0..15 are "Button 0" to "Button 15" and the seven fixed names fill 16..22. A further
// name needs a larger array, or the copy runs past its end.
const std::array<std::string, 23> nonKeyNames = [] {
  std::array<std::string, 23> names;
  for (int i = 0; i < 16; ++i) names[i] = "Button " + std::to_string(i);
  const char* fixed[] = {"X Axis",   "Y Axis",   "Z Axis",  "R Axis",
                         "L Button", "R Button", "M Button"};
  std::copy(std::begin(fixed), std::end(fixed), names.begin() + 16);
  return names;
}();

int joypadsConnected = 0;
int joyZPresent = 0;
int joyRPresent = 0;

void SetDefaultControls() {
  std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
            &currentCtrlConfig[0][0]);
  currentController = DEVICE_KEYBOARD;
  autoPlay = 1;
}

void DetectJoysticks() {
  joypadsConnected = plat::JoyCount();
  // Cleared before the early return, so flags from an earlier detection do not survive when no
  // stick is connected.
  joyZPresent = 0;
  joyRPresent = 0;
  if (joypadsConnected == 0) return;
  WriteLog("Joypad/stick detected (" + std::to_string(joypadsConnected) + " connected)");
  // An axis the stick lacks reads exactly -1; anything else, 0 included, is
  // an axis.
  joyZPresent = plat::JoyAxis(plat::JOY_AXIS_Z) != -1.0f ? 1 : 0;
  joyRPresent = plat::JoyAxis(plat::JOY_AXIS_R) != -1.0f ? 1 : 0;
}
