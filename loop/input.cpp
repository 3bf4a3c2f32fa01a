/*
 * Turns raw key, mouse and joystick state into the shared mouse sample, single presses, directions
 * and action flags. GetMouse refreshes the sample; GetDirs and MouseWait only read it, so they see
 * the position of the last GetMouse call. FlushAll ends in MouseRelease, which ends in ResetTime,
 * so a flush also restarts the game clock and ends the current batch of ticks. The waiting loops
 * give up through WaitExpired.
 */
#include "loop/input.h"

#include <cmath>

#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/platform.h"
#include "startup/controls.h"

int mx = 0, my = 0, mb = 0;
int lastMx = 0, lastMy = 0;

namespace {

// No wait of the input routines may hold the game longer than this: a
// throttle resting off-centre or a stuck button must not hang it.
constexpr uint32_t MAX_WAIT_MS = 500;
constexpr float DEAD_ZONE = 0.4f;

// X and Y count on any joystick, Z and R only when their presence flag is set. Other codes, button
// numbers included, give false, so callers test this before they read the axis.
bool AxisCounts(int code) {
  switch (code) {
    case AXIS_X:
    case AXIS_Y:
      return true;
    case AXIS_Z:
      return joyZPresent != 0;
    case AXIS_R:
      return joyRPresent != 0;
    default:
      return false;
  }
}

// Axis codes run from 16 to 19, so the subtraction yields the platform's axis index: AXIS_R gives
// 3.
float AxisValue(int code) {
  return plat::JoyAxis(code - AXIS_X);
}

// The range test comes first, so a negative or oversized code from the control table reads as not
// held and never reaches the platform call.
bool KeyHeld(int code) {
  return code >= 0 && code < plat::KEY_COUNT && plat::KeyDown(code);
}
bool KeyHitOnce(int code) {
  return code >= 0 && code < plat::KEY_COUNT && plat::KeyHit(code) > 0;
}
// Mouse buttons count from 1, so code 0 is refused here, while JoyHeld accepts it as the first
// button.
bool MouseHeld(int code) {
  return code >= 1 && code <= plat::MOUSE_BUTTONS && plat::MouseDown(code);
}
bool MouseHitOnce(int code) {
  return code >= 1 && code <= plat::MOUSE_BUTTONS && plat::MouseHit(code) > 0;
}
bool JoyHeld(int code) {
  return code >= 0 && code < plat::JOY_BUTTONS && plat::JoyDown(code);
}
bool JoyHitOnce(int code) {
  return code >= 0 && code < plat::JOY_BUTTONS && plat::JoyHit(code) > 0;
}

// Going to the background ends a wait at once, whatever time is left.
bool WaitExpired(uint32_t start) {
  return plat::Millisecs() - start >= MAX_WAIT_MS || plat::AppSuspended();
}

// One pass of the joystick rest test; queries every button so that each
// pass consumes their hits.
bool JoystickBusy() {
  bool busy = false;
  for (int axis = AXIS_X; axis <= AXIS_R; ++axis) {
    if (AxisCounts(axis) && std::fabs(AxisValue(axis)) > DEAD_ZONE) busy = true;
  }
  for (int button = 0; button < plat::JOY_BUTTONS; ++button) {
    if (plat::JoyHit(button) > 0) busy = true;
  }
  return busy;
}

// One axis of the joystick: an axis binding gives its value beyond the
// dead zone; otherwise each bound button of the pair is read on its own.
void JoyDirection(int first, int second, float& value) {
  // With an axis binding the second code is ignored, since the sign of the value carries the
  // direction. A deflection of 0.3 leaves value as the caller or the keyboard set it.
  if (first >= AXIS_X) {
    if (!AxisCounts(first)) return;
    float v = AxisValue(first);
    if (std::fabs(v) >= DEAD_ZONE) value = v;
    return;
  }
  // With both buttons held, the first one wins and the result is -1.
  if (JoyHeld(first)) {
    value = -1.0f;
  } else if (JoyHeld(second)) {
    value = 1.0f;
  }
}

float Clamp1(float v) {
  return v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
}

}  // namespace

int GetMouse() {
  plat::PollSystem();
  mx = plat::MouseX();
  my = plat::MouseY();
  mb = (plat::MouseDown(1) ? 1 : 0) + (plat::MouseDown(2) ? 2 : 0);
  return 0;
}

// Each turn samples again, as mb changes only in GetMouse. Without the clock reset, a wait of 500
// ms would leave a backlog of 100 ticks.
int MouseRelease() {
  uint32_t start = plat::Millisecs();
  GetMouse();
  while (mb != 0 && !WaitExpired(start)) {
    plat::Delay(1);
    GetMouse();
  }
  ResetTime();
  return 0;
}

int FlushAll() {
  plat::FlushKeys();
  plat::FlushMouse();
  if (joypadsConnected) {
    uint32_t start = plat::Millisecs();
    while (JoystickBusy() && !WaitExpired(start)) plat::Delay(1);
  }
  MouseRelease();
  return 0;
}

// The number does not tell the device: mouse button 1 and joystick button 1 both give 1. A caller
// that only wants to know whether fire was pressed tests for 0 or more.
int GetFireButton() {
  if (plat::KeyHit(plat::KEY_ENTER) > 0 || plat::KeyHit(plat::KEY_SPACE) > 0) return FIRE_SELECT;
  for (int button = 1; button <= plat::MOUSE_BUTTONS; ++button) {
    if (plat::MouseHit(button) > 0) return button;
  }
  if (joypadsConnected) {
    for (int button = 0; button <= 9; ++button) {
      if (plat::JoyHit(button) > 0) return button;
    }
  }
  return FIRE_NONE;
}

int WaitJoy(int buttonsOnly) {
  if (!joypadsConnected) return -1;
  for (int button = 0; button <= 9; ++button) {
    if (plat::JoyHit(button) > 0) return button;
  }
  if (buttonsOnly) return -1;
  int result = -1;
  // The loop runs on after a match, so with X and Y both deflected the result is AXIS_Y.
  for (int axis = AXIS_X; axis <= AXIS_R; ++axis) {
    if (AxisCounts(axis) && std::fabs(AxisValue(axis)) > DEAD_ZONE) result = axis;
  }
  return result;
}

int MouseWait() {
  for (int button = 1; button <= plat::MOUSE_BUTTONS; ++button) {
    if (plat::MouseHit(button) > 0) return button;
  }
  int result = -1;
  // With lastMx at 100, an mx of 108 is still no movement and 109 gives AXIS_X.
  if (mx < lastMx - 8 || mx > lastMx + 8) result = AXIS_X;
  if (my < lastMy - 8 || my > lastMy + 8) result = AXIS_Y;
  return result;
}

// The keyboard is read whichever controller is chosen; the mouse or joystick then overwrites its
// values where active. Left wins over right, and up over down.
void GetDirs(float& xDir, float& yDir) {
  const int* keys = currentCtrlConfig[DEVICE_KEYBOARD];
  if (KeyHeld(keys[CONTROL_MOVE_LEFT])) {
    xDir = -1.0f;
  } else if (KeyHeld(keys[CONTROL_MOVE_RIGHT])) {
    xDir = 1.0f;
  }
  if (KeyHeld(keys[CONTROL_MOVE_UP])) {
    yDir = -1.0f;
  } else if (KeyHeld(keys[CONTROL_MOVE_DOWN])) {
    yDir = 1.0f;
  }

  if (currentController == DEVICE_MOUSE &&
      MouseHeld(currentCtrlConfig[DEVICE_MOUSE][CONTROL_MOVE_STOP])) {
    int ox = mx - scrWidth / 2;
    int oy = my - scrHeight / 2;
    if (gameScreen == SCREEN_MAP) {
      // On the map both values are written, so a pointer within 64 pixels of the centre sets 0
      // even over a held key.
      xDir = ox <= -64 ? -1.0f : (ox >= 64 ? 1.0f : 0.0f);
      yDir = oy <= -64 ? -1.0f : (oy >= 64 ? 1.0f : 0.0f);
    } else {
      // Both axes are measured against half the height, so a wide screen
      // does not make horizontal steering slower.
      float half = float(scrHeight / 2);
      // At a height of 1080, half is 540: an offset of 270 gives 0.5, and 960 is clamped to 1.
      if (std::abs(ox) > 16) xDir = Clamp1(float(ox) / half);
      if (std::abs(oy) > 16) yDir = Clamp1(float(oy) / half);
    }
  }

  if (currentController == DEVICE_JOYPAD && joypadsConnected) {
    const int* joy = currentCtrlConfig[DEVICE_JOYPAD];
    JoyDirection(joy[CONTROL_MOVE_LEFT], joy[CONTROL_MOVE_RIGHT], xDir);
    JoyDirection(joy[CONTROL_MOVE_UP], joy[CONTROL_MOVE_DOWN], yDir);
  }
}

void GetKeys(int& showMap, int& suicide, int& hudToggle, int& pauseMenu) {
  int* flags[4] = {&showMap, &suicide, &hudToggle, &pauseMenu};
  // The four controls must stay consecutive in the control table, in the order of the flags array.
  const int first = CONTROL_SHOW_MAP;
  for (int i = 0; i < 4; ++i) {
    if (KeyHitOnce(currentCtrlConfig[DEVICE_KEYBOARD][first + i])) *flags[i] = 1;
  }
  // The flush comes before the controller pass, so a key press also drops controller presses still
  // pending. A flag already set on entry triggers it too.
  if (showMap || suicide || hudToggle || pauseMenu) FlushAll();
  for (int i = 0; i < 4; ++i) {
    if (currentController == DEVICE_JOYPAD) {
      if (JoyHitOnce(currentCtrlConfig[DEVICE_JOYPAD][first + i])) *flags[i] = 1;
    } else if (currentController == DEVICE_MOUSE) {
      if (MouseHitOnce(currentCtrlConfig[DEVICE_MOUSE][first + i])) *flags[i] = 1;
    }
  }
}
