/*
 * Checks the built-in control table, the names shown for controls and buttons, and the detection
 * of joysticks. The first two read global tables directly; the third sets up a pretend stick in
 * the test backend, runs DetectJoysticks and compares the globals and the log.
 */
#include "startup/controls.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "temp_home.h"

namespace {

TEST(Controls, DefaultsAreTheBuiltInTable) {
  // Spoils one entry and both settings first, so the test fails if SetDefaultControls leaves old
  // values in place.
  currentCtrlConfig[DEVICE_MOUSE][CONTROL_SUICIDE] = 3;
  currentController = DEVICE_JOYPAD;
  autoPlay = 0;
  SetDefaultControls();
  const int expected[DEVICE_COUNT][CONTROL_COUNT] = {
      {37, 39, 38, 40, -1, 32, 82, 9, 27},
      {16, 16, 17, 17, 1, 2, -1, -1, 3},
      {16, 16, 17, 17, -1, 0, 2, -1, 1},
  };
  for (int device = 0; device < DEVICE_COUNT; ++device) {
    for (int control = 0; control < CONTROL_COUNT; ++control) {
      EXPECT_EQ(currentCtrlConfig[device][control], expected[device][control])
          << "device " << device << " control " << controlNames[control];
    }
  }
  EXPECT_EQ(currentController, DEVICE_KEYBOARD);
  EXPECT_EQ(autoPlay, 1);
}

TEST(Controls, NamesOfButtonsAndAxes) {
  EXPECT_EQ(nonKeyNames[0], "Button 0");
  EXPECT_EQ(nonKeyNames[15], "Button 15");
  EXPECT_EQ(nonKeyNames[AXIS_X], "X Axis");
  EXPECT_EQ(nonKeyNames[AXIS_R], "R Axis");
  // A mouse button b is named by entry b + 19: the middle one is not the
  // joystick's button 3.
  EXPECT_EQ(nonKeyNames[1 + 19], "L Button");
  EXPECT_EQ(nonKeyNames[3 + 19], "M Button");
  EXPECT_EQ(nonKeyNames[3], "Button 3");
  EXPECT_EQ(controlNames[CONTROL_MOVE_STOP], "Move / Stop");
  EXPECT_EQ(controlNames[CONTROL_PAUSE_MENU], "Pause menu");
  EXPECT_EQ(inputDeviceNames[DEVICE_JOYPAD], "Gamepad / Joystick");
  EXPECT_EQ(autoPlayModes[2], "Start manually");
}

struct TJoyCase {
  const char* name;
  int sticks;
  float zAxis, rAxis;
  int zPresent, rPresent;
  std::vector<std::string> log;
};

// Named in test listings by its case name.
void PrintTo(const TJoyCase& c, std::ostream* os) {
  *os << c.name;
}

// Combines the temporary home, which receives the log, with one stick setup per case.
class DetectJoysticksTest : public TTempHome, public ::testing::WithParamInterface<TJoyCase> {};

TEST_P(DetectJoysticksTest, CountsSticksAndAxes) {
  const TJoyCase& c = GetParam();
  backend->joysticks = c.sticks;
  // The stick reports both axes; a reading of exactly -1 is what tells.
  backend->joyAxisPresent[plat::JOY_AXIS_Z] = backend->joyAxisPresent[plat::JOY_AXIS_R] = true;
  // A reading of exactly -1 marks an axis as absent, even though the backend reports it as
  // present; -0.999 already counts as an axis.
  backend->joyAxes[plat::JOY_AXIS_Z] = c.zAxis;
  backend->joyAxes[plat::JOY_AXIS_R] = c.rAxis;
  // Has to come before SetGameRunning, so that the log lands in the temporary home.
  pathCommonData = home;
  SetGameRunning();
  // 7 is neither result, so the case without sticks also proves that both flags are set to 0 and
  // not just left alone.
  joyZPresent = joyRPresent = 7;
  DetectJoysticks();
  EXPECT_EQ(joypadsConnected, c.sticks);
  EXPECT_EQ(joyZPresent, c.zPresent);
  EXPECT_EQ(joyRPresent, c.rPresent);
  std::vector<std::string> lines = FileLines(home + "DebugLog");
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.end()), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, DetectJoysticksTest,
    ::testing::Values(
        TJoyCase{"None", 0, 0.0f, 0.0f, 0, 0, {}},
        TJoyCase{"TwoWithZAtRest", 2, 0.0f, -1.0f, 1, 0, {"Joypad/stick detected (2 connected)"}},
        TJoyCase{"OneWithROnly", 1, -1.0f, 0.5f, 0, 1, {"Joypad/stick detected (1 connected)"}},
        TJoyCase{"NearlyMinusOneIsAnAxis",
                 1,
                 -0.999f,
                 -1.0f,
                 1,
                 0,
                 {"Joypad/stick detected (1 connected)"}}),
    [](const ::testing::TestParamInfo<TJoyCase>& info) { return info.param.name; });

}  // namespace
