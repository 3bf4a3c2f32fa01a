// The shared input routines against scripted input on the headless backend.
#include "loop/input.h"

#include <gtest/gtest.h>

#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "startup/controls.h"
#include "support/headless.h"

namespace {

// Drives the loop's input routines with presses, axis values and a fake clock from the headless
// backend, then checks what they return or leave in the shared globals. SetUp installs a fresh
// backend and resets those globals, because the routines read the pointer, screen size, joystick
// flags and current screen from there and one test's values would leak into the next. A test
// scripts its input first, then calls a routine such as GetDirs or GetFireButton. A press stays
// pending until some call queries or flushes it, so the order of calls decides many results.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &plat::InstallHeadless();
    SetDefaultControls();
    joypadsConnected = 0;
    joyZPresent = joyRPresent = 0;
    scrWidth = 1024;
    scrHeight = 768;
    gameScreen = SCREEN_NONE;
    mx = my = mb = 0;
    lastMx = lastMy = 0;
  }

  // Sets both sides by hand: the backend's stick, and the game's own flags, since no detection
  // runs here. The axes start centred, so a test sees only the deflection it sets.
  void ConnectJoystick(bool z = false, bool r = false) {
    backend->joysticks = 1;
    backend->joyAxisPresent[2] = z;
    backend->joyAxisPresent[3] = r;
    for (float& axis : backend->joyAxes) axis = 0;
    joypadsConnected = 1;
    joyZPresent = z;
    joyRPresent = r;
  }

  void SetAxis(int axis, float value) { backend->joyAxes[axis] = value; }

  plat::THeadlessBackend* backend = nullptr;
};

// Each call stops at the first source that has a press. Enter answers the first call and Space the
// second, both as FIRE_SELECT, and only then does the right mouse button come up as 2.
TEST_F(InputTest, FireButtonReportsSourcesInOrderAndLeavesLaterOnesPending) {
  backend->TapKey(13);
  backend->TapKey(32);
  backend->PressMouse(2);
  EXPECT_EQ(GetFireButton(), FIRE_SELECT);  // Enter
  EXPECT_EQ(GetFireButton(), FIRE_SELECT);  // Space was not queried before
  EXPECT_EQ(GetFireButton(), 2);
  EXPECT_EQ(GetFireButton(), FIRE_NONE);
}

TEST_F(InputTest, FireButtonReadsJoystickOnlyWhenConnected) {
  backend->PressJoy(3);
  EXPECT_EQ(GetFireButton(), FIRE_NONE);
  // The press was not queried, so it is still pending once the stick counts.
  ConnectJoystick();
  backend->PressJoy(9);
  EXPECT_EQ(GetFireButton(), 3);
  EXPECT_EQ(GetFireButton(), 9);
}

TEST_F(InputTest, KeyAndButtonHeldThroughFlushReadAsUp) {
  currentController = DEVICE_MOUSE;
  backend->PressKey(37);
  backend->PressMouse(1);
  FlushAll();
  // Both key and button are still physically down here. The flush has to hide the held state as
  // well as the pending press, or a key held across a change of screen would act on the new one.
  float x = 0, y = 0;
  GetDirs(x, y);
  EXPECT_EQ(x, 0.0f);
  GetMouse();
  EXPECT_EQ(mb, 0);
  // Released and pressed again, the key counts once more.
  backend->ReleaseKey(37);
  backend->PressKey(37);
  GetDirs(x, y);
  EXPECT_EQ(x, -1.0f);
}

// A deflection of exactly 0.4 counts as centred, in either direction. The fake clock therefore
// barely moves, whereas a stick off centre makes the flush wait.
TEST_F(InputTest, FlushEndsWithJoystickAtExactlyTheDeadZone) {
  ConnectJoystick();
  SetAxis(plat::JOY_AXIS_X, 0.4f);
  SetAxis(plat::JOY_AXIS_Y, -0.4f);
  uint32_t before = backend->now;
  FlushAll();
  EXPECT_LT(backend->now - before, 10u);
}

TEST_F(InputTest, FlushWaitsAtMostHalfASecondForAStickOffCentre) {
  ConnectJoystick();
  SetAxis(plat::JOY_AXIS_X, 0.9f);
  uint32_t before = backend->now;
  FlushAll();
  EXPECT_GE(backend->now - before, 500u);
  EXPECT_LT(backend->now - before, 1100u);
}

TEST_F(InputTest, FlushDiscardsHitsOfAllSixteenJoystickButtons) {
  ConnectJoystick();
  backend->PressJoy(9);
  backend->PressJoy(15);
  FlushAll();
  EXPECT_EQ(plat::JoyHit(9), 0);
  EXPECT_EQ(plat::JoyHit(15), 0);
}

TEST_F(InputTest, MouseReleaseGivesUpOnAButtonHeldForEver) {
  backend->PressMouse(1);
  // Uses up the pending press, so that only the held state is left for MouseRelease to wait on.
  plat::MouseHit(1);
  uint32_t before = backend->now;
  MouseRelease();
  EXPECT_GE(backend->now - before, 500u);
  EXPECT_LT(backend->now - before, 1100u);
}

TEST_F(InputTest, MouseSampleCountsLeftAndRightOnly) {
  struct Case {
    int button;
    int mb;
  } cases[] = {{1, 1}, {2, 2}, {3, 0}};
  for (const Case& c : cases) {
    // The button of the previous case is never released, so without the reset it would be added to
    // this one's sum.
    plat::input::Reset();
    backend->PressMouse(c.button);
    GetMouse();
    EXPECT_EQ(mb, c.mb) << "button " << c.button;
  }
  backend->PressMouse(1);
  backend->PressMouse(2);
  GetMouse();
  EXPECT_EQ(mb, 3);
}

// The pointer has to move 9 pixels or more on an axis. With both axes past the limit, as in (30,
// 30), the vertical one is reported.
TEST_F(InputTest, MouseWaitNeedsMoreThanEightPixels) {
  struct Case {
    int dx, dy, result;
  } cases[] = {{8, 20, AXIS_Y}, {9, 8, AXIS_X},  {8, 8, -1},
               {-9, 0, AXIS_X}, {0, -9, AXIS_Y}, {30, 30, AXIS_Y}};
  lastMx = 500;
  lastMy = 300;
  for (const Case& c : cases) {
    mx = lastMx + c.dx;
    my = lastMy + c.dy;
    EXPECT_EQ(MouseWait(), c.result) << c.dx << "," << c.dy;
  }
  backend->PressMouse(2);
  EXPECT_EQ(MouseWait(), 2);
}

TEST_F(InputTest, WaitJoyPrefersButtonsAndReportsTheLastDeflectedAxis) {
  EXPECT_EQ(WaitJoy(0), -1);  // no joystick
  ConnectJoystick(true, false);
  backend->PressJoy(3);
  SetAxis(plat::JOY_AXIS_X, 0.9f);
  // A waiting button beats the deflected X axis. This call also uses the press up, which lets the
  // next ones report axes.
  EXPECT_EQ(WaitJoy(0), 3);
  SetAxis(plat::JOY_AXIS_Y, -0.9f);
  EXPECT_EQ(WaitJoy(0), AXIS_Y);
  // Only one stick is connected, so index 1 has nothing to report although stick 0 is deflected.
  EXPECT_EQ(WaitJoy(1), -1);
  SetAxis(plat::JOY_AXIS_Z, 0.5f);
  EXPECT_EQ(WaitJoy(0), AXIS_Z);
  SetAxis(plat::JOY_AXIS_X, 0.4f);
  SetAxis(plat::JOY_AXIS_Y, 0.4f);
  SetAxis(plat::JOY_AXIS_Z, 0.4f);
  EXPECT_EQ(WaitJoy(0), -1);  // exactly 0.4 is at rest
}

TEST_F(InputTest, KeyboardDirectionsLeftAndUpWin) {
  backend->PressKey(37);
  backend->PressKey(39);
  backend->PressKey(38);
  backend->PressKey(40);
  float x = 0, y = 0;
  GetDirs(x, y);
  EXPECT_EQ(x, -1.0f);
  EXPECT_EQ(y, -1.0f);
}

// The offset from the centre is divided by half the height and limited to 1 either way. At 1024 x
// 768, pointer 704 is 192 right of centre, and 192 / 384 gives 0.5; pointer 1000 gives 488 / 384,
// cut to 1. The 1280 x 720 case tells height from width: 400 / 360 is cut to 1, where half the
// width would give 0.625.
TEST_F(InputTest, MouseSteeringDividesByHalfTheHeight) {
  currentController = DEVICE_MOUSE;
  backend->PressMouse(currentCtrlConfig[DEVICE_MOUSE][CONTROL_MOVE_STOP]);
  struct Case {
    int width, height, pointerX;
    float keyboard, expected;
  } cases[] = {
      {1024, 768, 528, 0.25f, 0.25f},           // offset 16 keeps the keyboard's value
      {1024, 768, 529, 0.25f, 17.0f / 384.0f},  // offset 17
      {1024, 768, 704, 0.0f, 0.5f},
      {1024, 768, 1000, 0.0f, 1.0f},
      {1024, 768, 24, 0.0f, -1.0f},
      {1280, 720, 1040, 0.0f, 1.0f},  // 400 right of centre / 360
  };
  for (const Case& c : cases) {
    scrWidth = c.width;
    scrHeight = c.height;
    mx = c.pointerX;
    my = c.height / 2;
    // The start value stands for what the keyboard gave; an offset of up to 16 pixels must leave
    // it as it is.
    float x = c.keyboard, y = 0;
    GetDirs(x, y);
    EXPECT_FLOAT_EQ(x, c.expected) << c.width << "x" << c.height << " at " << c.pointerX;
    EXPECT_EQ(y, 0.0f);
  }
}

TEST_F(InputTest, MouseSteeringOnTheMapStopsWithinSixtyThreePixels) {
  currentController = DEVICE_MOUSE;
  gameScreen = SCREEN_MAP;
  backend->PressMouse(currentCtrlConfig[DEVICE_MOUSE][CONTROL_MOVE_STOP]);
  // The right key is held throughout, so the zeros and the -1 show that the mouse overrides the
  // keyboard on the map. Beyond 63 pixels the result is a full step, not a share of the distance.
  backend->PressKey(39);
  struct Case {
    int offset;
    float expected;
  } cases[] = {{63, 0.0f}, {-63, 0.0f}, {64, 1.0f}, {-64, -1.0f}};
  for (const Case& c : cases) {
    mx = 512 + c.offset;
    my = 384;
    float x = 0, y = 0;
    GetDirs(x, y);
    EXPECT_EQ(x, c.expected) << c.offset;
  }
}

TEST_F(InputTest, MouseSteeringNeedsItsButton) {
  currentController = DEVICE_MOUSE;
  mx = 1000;
  float x = 0, y = 0;
  GetDirs(x, y);
  EXPECT_EQ(x, 0.0f);
}

TEST_F(InputTest, JoystickAxesAndButtonPairs) {
  currentController = DEVICE_JOYPAD;
  ConnectJoystick();
  struct Case {
    float axis, expected;
  } cases[] = {{0.4f, 0.4f}, {0.39f, 0.0f}, {-0.75f, -0.75f}};
  for (const Case& c : cases) {
    SetAxis(plat::JOY_AXIS_X, c.axis);
    float x = 0, y = 0;
    GetDirs(x, y);
    EXPECT_FLOAT_EQ(x, c.expected) << c.axis;
  }
  SetAxis(plat::JOY_AXIS_X, 0);

  // An axis the stick lacks gives nothing.
  currentCtrlConfig[DEVICE_JOYPAD][CONTROL_MOVE_LEFT] = AXIS_Z;
  float x = 0, y = 0;
  GetDirs(x, y);
  EXPECT_EQ(x, 0.0f);

  // A pair of buttons: both held gives -1; the second alone works even when
  // the first is unbound.
  currentCtrlConfig[DEVICE_JOYPAD][CONTROL_MOVE_LEFT] = 4;
  currentCtrlConfig[DEVICE_JOYPAD][CONTROL_MOVE_RIGHT] = 5;
  backend->PressJoy(4);
  backend->PressJoy(5);
  GetDirs(x, y);
  EXPECT_EQ(x, -1.0f);
  // Button 4 is still held, but no longer bound, so button 5 alone decides the direction.
  currentCtrlConfig[DEVICE_JOYPAD][CONTROL_MOVE_LEFT] = UNBOUND;
  GetDirs(x, y);
  EXPECT_EQ(x, 1.0f);
}

TEST_F(InputTest, KeyboardActionFlushesAMousePressOfTheSameTick) {
  currentController = DEVICE_MOUSE;
  currentCtrlConfig[DEVICE_MOUSE][CONTROL_SUICIDE] = 1;
  backend->TapKey(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SHOW_MAP]);
  backend->PressMouse(1);
  // Releasing the button leaves just its pending press, which the flush after the keyboard's
  // action has to drop. Otherwise one tick would both open the map and trigger the suicide.
  backend->ReleaseMouse(1);
  int showMap = 0, suicide = 0, hud = 0, pause = 0;
  GetKeys(showMap, suicide, hud, pause);
  EXPECT_EQ(showMap, 1);
  EXPECT_EQ(suicide, 0);
}

TEST_F(InputTest, ActionsThroughOneSharedFlagAndUnboundCodes) {
  currentController = DEVICE_MOUSE;
  currentCtrlConfig[DEVICE_MOUSE][CONTROL_HUD_TOGGLE] = AXIS_X;  // never a press
  backend->TapKey(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE]);
  int any = 0, pause = 0;
  // Three of the outputs are the same variable. An action that did not happen must not write 0, or
  // it would wipe the 1 set by another.
  GetKeys(any, any, any, pause);
  EXPECT_EQ(any, 1);
  EXPECT_EQ(pause, 0);

  int a = 0, b = 0, c = 0, d = 0;
  backend->PressMouse(3);  // the default pause button of the mouse row
  GetKeys(a, b, c, d);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(a + b + c, 0);
}

}  // namespace
