// The control settings pane and the controller mappings pane: the device
// and layout selectors, when a layout is loaded, the cells of the grid and
// the capture of a key, a mouse button or a joypad button or axis, with
// its conflicts, axis pairing and ways out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loop/input.h"
#include "loop/keymap.h"
#include "platform/input.h"
#include "settings_test.h"
#include "startup/config.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "ui/dialogue.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"

namespace {

namespace fs = std::filesystem;

// Each key takes two lines, its code and then its name. The table names every key the default
// keyboard bindings use, so the cells have labels to show, and it leaves out 66, which the capture
// test needs as a key without a name.
const char* const kHome =
    "8\nBackspace\n9\nTab\n13\nEnter\n27\nEsc\n32\nSpace\n37\nLeft\n38\nUp\n39\nRight\n40\nDown\n"
    "65\nA\n82\nR\n";

// Builds three small layouts in a folder of its own, loads them through TKeymap::Init and gives
// the tests helpers to step the layout selector and measure rows. The mappings tests use the same
// fixture under another name, and the profile tests derive from it.
class ControlsTest : public TSettingsTest {
 protected:
  void SetUp() override {
    TSettingsTest::SetUp();
    // ctest runs each test in a process of its own, side by side.
    root = fs::path(::testing::TempDir()) / ("quarmoth_controls_" + std::to_string(::getpid()));
    // A process id can come round again, so whatever an earlier run left under the same name is
    // cleared before the folder is built.
    fs::remove_all(root);
    fs::create_directories(root / "maps");
    Layout("United Kingdom", kHome);
    Layout("Testland", "37\nGauche\n65\nQ\n");
    Layout("Blank", "37\n\n");  // names no key
    // The closing slash is part of the value, as file names are simply appended to such paths.
    pathKeymaps = (root / "maps").string() + "/";
    pathCommonData = root.string() + "/";
    // The keymap state is static, so it is emptied before Init. Otherwise the count and the loaded
    // map could come from something other than the three files just written.
    TKeymap::map.reset();
    TKeymap::list.fill("");
    TKeymap::count = 0;
    ASSERT_EQ(TKeymap::Init(), 1);
  }
  void TearDown() override {
    TKeymap::map.reset();
    TKeymap::count = 0;
    fs::remove_all(root);
    TSettingsTest::TearDown();
  }
  void Layout(const std::string& name, const std::string& text) {
    std::ofstream(root / "maps" / (name + ".keymap")) << text;
  }
  // Gives the position in TKeymap::list, which is also the value the KEY selector holds, or -1
  // when no layout has that name.
  static int IndexOf(const std::string& layout) {
    for (int i = 0; i < TKeymap::count; ++i)
      if (TKeymap::list[size_t(i)] == layout) return i;
    return -1;
  }
  // Steps the layout selector right until it shows `layout`.
  void ShowLayout(const std::string& layout) {
    // The loop makes at most one full round, so a layout that is not listed ends in the failed
    // assertion below and not in an endless loop. That assertion leaves this helper only; the
    // calling test runs on.
    for (int i = 0; i < TKeymap::count && Gadget("KEY").label != layout; ++i)
      Click("KEYR", CheckControlsDialogue);
    ASSERT_EQ(Gadget("KEY").label, layout);
  }
  // The pane is centred on the screen, so gadget positions are compared from its top edge and stay
  // valid when its height changes.
  int RelativeY(const std::string& id) const { return Gadget(id).y - dialogue->y; }

  fs::path root;
};

// One run of clicks: the number of joypads found, the arrow clicked, and the device expected after
// each click in turn.
struct TDeviceCase {
  int joypads;
  const char* arrow;
  std::vector<int> steps;
};

// Starting from the keyboard, two devices simply alternate whichever arrow is used. With a joypad
// the right arrow goes mouse, joypad, keyboard and the left arrow goes the other way round.
TEST_F(ControlsTest, TheDeviceSelectorOffersTheJoypadOnlyWhenOneWasFound) {
  const TDeviceCase cases[] = {
      {0, "DEVR", {DEVICE_MOUSE, DEVICE_KEYBOARD, DEVICE_MOUSE}},
      {0, "DEVL", {DEVICE_MOUSE, DEVICE_KEYBOARD, DEVICE_MOUSE}},
      {1, "DEVR", {DEVICE_MOUSE, DEVICE_JOYPAD, DEVICE_KEYBOARD}},
      {1, "DEVL", {DEVICE_JOYPAD, DEVICE_MOUSE, DEVICE_KEYBOARD}},
  };
  for (const TDeviceCase& c : cases) {
    joypadsConnected = c.joypads;
    // Set before the pane is created, so that every case begins at the keyboard and not where the
    // last one stopped.
    currentController = DEVICE_KEYBOARD;
    CreateControlsDialogue();
    for (int expected : c.steps) {
      Click(c.arrow, CheckControlsDialogue);
      EXPECT_EQ(currentController, expected) << c.joypads << c.arrow;
      EXPECT_EQ(Gadget("DEV").label, inputDeviceNames[size_t(expected)]);
    }
  }
}

// The layout row takes 40 pixels. Without it the pane shrinks from 248 to 208 and the rows below
// move up by the same amount, for example Done from 200 to 160.
TEST_F(ControlsTest, TheLayoutRowIsThereOnlyWithTwoOrMoreLayouts) {
  CreateControlsDialogue();
  EXPECT_EQ(dialogue->height, 248);
  EXPECT_EQ(RelativeY("AUT"), 104);
  EXPECT_EQ(RelativeY("RED"), 152);
  EXPECT_EQ(RelativeY("OK"), 200);
  EXPECT_EQ(Gadget("KEY").label, "United Kingdom");

  TKeymap::count = 1;
  CreateControlsDialogue();
  EXPECT_EQ(dialogue->height, 208);
  // The zones are searched, not just the gadgets, so neither the selector nor either of its arrows
  // may remain clickable.
  for (const TZone& zone : dialogue->zoneList) EXPECT_NE(zone.id.substr(0, 3), "KEY");
  EXPECT_EQ(RelativeY("AUT"), 64);
  EXPECT_EQ(RelativeY("RED"), 112);
  EXPECT_EQ(RelativeY("OK"), 160);
  EXPECT_EQ(Gadget("RED").x - dialogue->x, (512 - Gadget("RED").width) / 2);
}

TEST_F(ControlsTest, TheLayoutSelectorWrapsAndALayoutIsLoadedOnlyWhenChanged) {
  CreateControlsDialogue();
  const int home = IndexOf("United Kingdom");
  Click("KEYL", CheckControlsDialogue);
  // Adding the count before the remainder keeps the expected index from going negative when the
  // home layout is the first: with three layouts, 0 becomes 2.
  EXPECT_EQ(Gadget("KEY").value, (home + TKeymap::count - 1) % TKeymap::count);
  // As many clicks as there are layouts make a full round and end one left of home; the single
  // click after them reaches home.
  for (int i = 0; i < TKeymap::count; ++i) Click("KEYR", CheckControlsDialogue);
  Click("KEYR", CheckControlsDialogue);
  EXPECT_EQ(Gadget("KEY").value, home);  // round and back
  // A marker in the loaded map: reading the layout file again would put "A" back in its place.
  TKeymap::map->names[65] = "untouched";
  Key(plat::KEY_ESCAPE, CheckControlsDialogue);     // leaves like Done
  EXPECT_EQ(TKeymap::map->names[65], "untouched");  // nothing was loaded
  EXPECT_FALSE(dialogue);
  EXPECT_EQ(menuActive, PANE_MENU);

  CreateControlsDialogue();
  ShowLayout("Testland");
  Key(plat::KEY_ENTER, CheckControlsDialogue);
  EXPECT_EQ(TKeymap::map->country, "Testland");
  EXPECT_EQ(TKeymap::map->names[65], "Q");
}

// The cell for moving left is bound to key 37, which Testland calls "Gauche". That label shows
// that the layout was loaded before the mappings pane was built.
TEST_F(ControlsTest, RedefineLoadsTheChosenLayoutFirstAndComesBackToTheOneInUse) {
  CreateControlsDialogue();
  ShowLayout("Testland");
  Click("RED", CheckControlsDialogue);
  EXPECT_EQ(menuActive, PANE_MAPPINGS);
  EXPECT_EQ(Gadget("KE0").label, "Gauche");
  Key(plat::KEY_ENTER, CheckKeysDialogue);
  EXPECT_EQ(menuActive, PANE_CONTROLS);
  EXPECT_EQ(Gadget("KEY").label, "Testland");
}

// Blank lists key 37 with an empty name, so loading it leaves the United Kingdom map in place. On
// the way back the selector shows the map in use, not the layout that was picked.
TEST_F(ControlsTest, ALayoutThatNamesNoKeyKeepsThePreviousOneSelected) {
  CreateControlsDialogue();
  ShowLayout("Blank");
  Click("RED", CheckControlsDialogue);
  EXPECT_EQ(TKeymap::map->country, "United Kingdom");
  EXPECT_EQ(Gadget("KE0").label, "Left");
  Key(plat::KEY_ESCAPE, CheckKeysDialogue);
  EXPECT_EQ(Gadget("KEY").label, "United Kingdom");
}

// There are only two values, so the same arrow switches the setting off and on again. The variable
// changes with the click, before the pane is left.
TEST_F(ControlsTest, AutoPlayTogglesAtOnce) {
  CreateControlsDialogue();
  EXPECT_EQ(Gadget("AUT").label, "Start automatically");
  Click("AUTL", CheckControlsDialogue);
  EXPECT_EQ(autoPlay, 0);
  EXPECT_EQ(Gadget("AUT").label, "Disabled");
  Click("AUTL", CheckControlsDialogue);
  EXPECT_EQ(autoPlay, 1);
}

using MappingsTest = ControlsTest;

std::vector<std::string> LabelTexts() {
  std::vector<std::string> texts;
  for (const auto& label : dialogue->labelList) texts.push_back(label->text);
  return texts;
}

// A cell's id is two letters for the device and a digit for the action. Actions 0 to 3 are the
// directions, and 5 to 8 have cells for all three devices.
TEST_F(MappingsTest, TheDefaultBindingsShowTheirNames) {
  joypadsConnected = 1;
  CreateKeyDialogue();
  EXPECT_EQ(menuActive, PANE_MAPPINGS);
  EXPECT_EQ(dialogue->width, 608);
  const std::pair<const char*, const char*> cells[] = {
      {"KE0", "Left"},     {"KE1", "Right"},    {"KE2", "Up"},       {"KE3", "Down"},
      {"KE5", "Space"},    {"KE6", "R"},        {"KE7", "Tab"},      {"KE8", "Esc"},
      {"MO4", "L Button"}, {"MO5", "R Button"}, {"MO6", ""},         {"MO7", ""},
      {"MO8", "M Button"}, {"JO0", "X Axis"},   {"JO1", "X Axis"},   {"JO2", "Y Axis"},
      {"JO3", "Y Axis"},   {"JO5", "Button 0"}, {"JO6", "Button 2"}, {"JO7", ""},
      {"JO8", "Button 1"},
  };
  for (const auto& [id, text] : cells) EXPECT_EQ(Gadget(id).label, text) << id;
  EXPECT_EQ(Gadget("KE0").value, 37);
  // An action without a binding holds -1 and, when the pane is first built, has an empty label.
  EXPECT_EQ(Gadget("MO6").value, -1);
  const std::vector<std::string> labels = LabelTexts();
  for (const char* text : {"Joypad", "X Axis", "Y Axis", "Move / Stop", "Pause menu"})
    EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
  // With the joypad column the pane is 144 pixels wider. The button's offsets, 256 of 608 and 184
  // of 464, both leave 96 pixels between equal margins, so it stays centred.
  EXPECT_EQ(Gadget("OK").x - dialogue->x, 256);
  for (const TZone& zone : dialogue->zoneList)
    EXPECT_TRUE(zone.id != "KE4" && zone.id != "JO4" && zone.id != "MO0") << zone.id;

  joypadsConnected = 0;
  CreateKeyDialogue();
  EXPECT_EQ(dialogue->width, 464);
  EXPECT_EQ(Gadget("OK").x - dialogue->x, 184);
  for (const TZone& zone : dialogue->zoneList) EXPECT_NE(zone.id.substr(0, 2), "JO");
  const std::vector<std::string> without = LabelTexts();
  EXPECT_EQ(std::find(without.begin(), without.end(), "Joypad"), without.end());
}

// A click on a cell starts the capture: waitController and waitAction name the cell and the
// dialogue goes inactive. A usable key ends it, fills the cell and clears any other keyboard
// action that had the same key.
TEST_F(MappingsTest, AKeyCaptureTakesANamedKeyAndMovesItFromItsOldControl) {
  CreateKeyDialogue();
  Click("KE0", CheckKeysDialogue);
  EXPECT_EQ(waitController, DEVICE_KEYBOARD);
  EXPECT_EQ(waitAction, 0);
  EXPECT_EQ(dialogue->active, 0);
  // Enter, a key the layout does not name and one outside the table.
  for (int ignored : {plat::KEY_ENTER, 66, 200}) {
    // Enter is refused although the layout names it. A refused key leaves the capture running, so
    // the loop can go on without clicking the cell again.
    Key(ignored, CheckKeysDialogue);
    EXPECT_EQ(waitController, DEVICE_KEYBOARD) << ignored;
  }
  Key(39, CheckKeysDialogue);  // Right, bound to Move right
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(dialogue->active, 1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][0], 39);
  EXPECT_EQ(Gadget("KE0").label, "Right");
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][1], -1);
  // The emptied cell shows a single space, not an empty label: TDialogue::Update takes an empty
  // label to mean that the old one stays.
  EXPECT_EQ(Gadget("KE1").label, " ");
  EXPECT_EQ(Gadget("KE1").value, -1);

  Click("KE0", CheckKeysDialogue);
  // The search for conflicts has to pass over the cell being set, or choosing its present key
  // again would clear it.
  Key(39, CheckKeysDialogue);  // the key it already has
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][0], 39);
  Click("KE7", CheckKeysDialogue);
  // During a key capture Escape is bound, not taken as a way out, so the pause action loses it.
  Key(plat::KEY_ESCAPE, CheckKeysDialogue);  // a named key like any other
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][7], plat::KEY_ESCAPE);
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][8], -1);
  // The other devices' rows are untouched.
  for (int device : {DEVICE_MOUSE, DEVICE_JOYPAD})
    for (int action = 0; action < CONTROL_COUNT; ++action)
      EXPECT_EQ(currentCtrlConfig[device][action], defaultCtrlConfig[device][action]);
}

// One axis serves both ways of a direction pair. Giving Y to left therefore gives it to right as
// well, and up and down, which held Y, both end at -1.
TEST_F(MappingsTest, AJoypadAxisOnADirectionBindsItsOppositeToo) {
  joypadsConnected = 1;
  backend->joysticks = 1;
  CreateKeyDialogue();
  Click("JO0", CheckKeysDialogue);
  backend->joyAxes[1] = 0.9f;  // Y, held by up and down
  CheckKeysDialogue();
  // The stick is let go at once, or the next capture on this cell would see the axis still pushed
  // and take it again.
  backend->joyAxes[1] = 0;
  EXPECT_EQ(waitController, -1);
  for (int action : {0, 1}) EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][action], AXIS_Y);
  for (int action : {2, 3}) EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][action], -1);
  EXPECT_EQ(Gadget("JO1").label, "Y Axis");
  EXPECT_EQ(Gadget("JO2").label, " ");

  // A button on a direction leaves the opposite alone.
  Click("JO0", CheckKeysDialogue);
  // A button serves one direction only, so left becomes 4 while right keeps the Y axis from the
  // first capture.
  backend->PressJoy(4);
  CheckKeysDialogue();
  EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][0], 4);
  EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][1], AXIS_Y);
  // The same number can mean a key or a joypad button, so conflicts are settled within one
  // device's row.
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][0], 37);
}

TEST_F(MappingsTest, TheJoypadsActionsTakeButtonsOnly) {
  joypadsConnected = 1;
  backend->joysticks = 1;
  CreateKeyDialogue();
  Click("JO5", CheckKeysDialogue);
  // A push this strong would bind a direction. On action 5 it is passed over and the capture waits
  // on for a button.
  backend->joyAxes[0] = -0.9f;
  CheckKeysDialogue();
  EXPECT_EQ(waitController, DEVICE_JOYPAD);
  backend->joyAxes[0] = 0;
  backend->PressJoy(3);
  CheckKeysDialogue();
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][5], 3);
  EXPECT_EQ(Gadget("JO5").label, "Button 3");
}

// Moving the pointer must not end the capture, since the player may shift the mouse before
// clicking. The directions keep their X axis, as only the left button changes hands.
TEST_F(MappingsTest, AMouseCaptureTakesAClickedButtonNotAMove) {
  CreateKeyDialogue();
  Click("MO6", CheckKeysDialogue);
  backend->MoveMouseTo(900, 700);
  GetMouse();
  CheckKeysDialogue();
  EXPECT_EQ(waitController, DEVICE_MOUSE);
  backend->PressMouse(1);
  // Press and release both come before GetMouse takes its sample, so a quick click is still caught
  // after the button is up again.
  backend->ReleaseMouse(1);
  GetMouse();
  CheckKeysDialogue();
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_MOUSE][6], 1);
  EXPECT_EQ(Gadget("MO6").label, "L Button");
  EXPECT_EQ(currentCtrlConfig[DEVICE_MOUSE][4], -1);  // had the left button
  EXPECT_EQ(Gadget("MO4").label, " ");
  EXPECT_EQ(currentCtrlConfig[DEVICE_MOUSE][0], AXIS_X);
}

TEST_F(MappingsTest, OnlyAJoypadCaptureCanBeGivenUp) {
  joypadsConnected = 1;  // found at start-up, unplugged since
  CreateKeyDialogue();
  // Performs a whole click at a screen point and then one check of the pane, as a tick would.
  auto clickAt = [&](int x, int y) {
    backend->MoveMouseTo(x, y);
    backend->PressMouse(1);
    backend->ReleaseMouse(1);
    GetMouse();
    CheckKeysDialogue();
  };
  Click("JO5", CheckKeysDialogue);
  // Ticks without input do not end the capture, so a joypad that is gone leaves the player waiting
  // until Escape or a click outside the grid.
  for (int tick = 0; tick < 3; ++tick) CheckKeysDialogue();
  EXPECT_EQ(waitController, DEVICE_JOYPAD);
  Key(plat::KEY_ESCAPE, CheckKeysDialogue);
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(dialogue->active, 1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][5], 0);

  Click("JO6", CheckKeysDialogue);
  const TGadget& cell = Gadget("KE2");
  clickAt(cell.x + 4, cell.y + 4);  // inside the grid: still waiting
  EXPECT_EQ(waitController, DEVICE_JOYPAD);
  // The pane is 608 wide and centred on a 1024-pixel screen, so it begins at x 208 and this point
  // lies well outside it. The old binding, button 2, stays.
  clickAt(4, 4);
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_JOYPAD][6], 2);

  // The keyboard and the mouse have no way out but their own input: a
  // click is no key, and Escape is no button.
  Click("KE0", CheckKeysDialogue);
  clickAt(4, 4);
  EXPECT_EQ(waitController, DEVICE_KEYBOARD);
  Key(plat::KEY_ESCAPE, CheckKeysDialogue);
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][0], plat::KEY_ESCAPE);

  Click("MO5", CheckKeysDialogue);
  Key(plat::KEY_ESCAPE, CheckKeysDialogue);
  EXPECT_EQ(waitController, DEVICE_MOUSE);
  EXPECT_EQ(dialogue->active, 0);
  // The spot that gave up the joypad capture does not cancel here: the click itself is the input
  // waited for, so action 5 takes the left button.
  clickAt(4, 4);
  EXPECT_EQ(waitController, -1);
  EXPECT_EQ(currentCtrlConfig[DEVICE_MOUSE][5], 1);
}

// The prompt is drawn by a call of its own, which must draw no text while the player is only
// browsing.
TEST_F(MappingsTest, ThePromptShowsOnlyWhileACaptureRuns) {
  CreateKeyDialogue();
  DrawCapturePrompt();
  EXPECT_TRUE(Texts().empty());
  Click("KE5", CheckKeysDialogue);
  DrawCapturePrompt();
  const std::vector<std::string> texts = Texts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Make your new selection");
}

TEST_F(MappingsTest, EnterOrEscapeWhileBrowsingGoesBackToTheControlSettings) {
  for (int key : {plat::KEY_ENTER, plat::KEY_ESCAPE}) {
    // The pane is made anew for each key, because the first key has already replaced it with the
    // control settings.
    CreateKeyDialogue();
    Key(key, CheckKeysDialogue);
    EXPECT_EQ(menuActive, PANE_CONTROLS);
    EXPECT_EQ(Gadget("DEV").label, "Keyboard");
  }
}

}  // namespace

namespace {

// The profiles of these tests live in the test's folder.
class ProfileControlsTest : public ControlsTest {
 protected:
  // The base class empties and rebuilds the folder, so it has to run before the profiles folder is
  // made inside it. Loading "Tester" then makes it the current profile the tests read through.
  void SetUp() override {
    ControlsTest::SetUp();
    fs::create_directories(root / "Profiles");
    pathProfiles = (root / "Profiles").string() + "/";
    TProfile::profileList.clear();
    profile = nullptr;
    ASSERT_EQ(TProfile::Load("Tester"), 1);
  }
  void TearDown() override {
    TProfile::profileList.clear();
    profile = nullptr;
    ControlsTest::TearDown();
  }
  // The lines of the profile's file.
  std::vector<std::string> FileLines() const {
    // A trailing carriage return is cut off, so the comparison does not depend on the line ending.
    // A file that cannot be opened gives no lines.
    std::ifstream in(pathProfiles + ProfileFileName("Tester"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
};

// The bindings change in the live table first and reach the profile only with Done. The first
// Enter merely leaves the mappings pane; the second closes the control settings and copies device,
// auto play and bindings.
TEST_F(ProfileControlsTest, DoneGivesTheLiveControlsToTheCurrentProfile) {
  CreateControlsDialogue();
  Click("DEVR", CheckControlsDialogue);
  Click("AUTR", CheckControlsDialogue);
  Click("RED", CheckControlsDialogue);
  Click("KE6", CheckKeysDialogue);
  Key(65, CheckKeysDialogue);
  EXPECT_EQ(profile->controllerConfig[DEVICE_KEYBOARD][6], 82);  // not before Done
  Key(plat::KEY_ENTER, CheckKeysDialogue);
  Key(plat::KEY_ENTER, CheckControlsDialogue);
  EXPECT_EQ(profile->controller, DEVICE_MOUSE);
  EXPECT_EQ(profile->autoplay, 0);
  EXPECT_EQ(profile->controllerConfig[DEVICE_KEYBOARD][6], 65);

  // Without a current profile only the live settings change.
  profile = nullptr;
  CreateControlsDialogue();
  // The device was left at the mouse, and with no joypad the next step to the right is the
  // keyboard again.
  Click("DEVR", CheckControlsDialogue);
  Key(plat::KEY_ESCAPE, CheckControlsDialogue);
  EXPECT_EQ(currentController, DEVICE_KEYBOARD);
  EXPECT_FALSE(dialogue);
}

TEST_F(ProfileControlsTest, QuittingWithTheMappingsOpenSavesTheLiveBindings) {
  pathCommonData = root.string() + "/";
  CreateControlsDialogue();
  Click("RED", CheckControlsDialogue);
  Click("KE6", CheckKeysDialogue);
  Key(65, CheckKeysDialogue);
  // Saving works from the live table, so a binding captured a moment ago reaches the file although
  // Done was never pressed.
  SaveConfig();  // the quit request's save, the pane still open
  const std::vector<std::string> lines = FileLines();
  ASSERT_GT(lines.size(), 8u);
  // The keyboard's row in action order: -1 is action 4, which has no key, and 65 stands where 82
  // was.
  EXPECT_EQ(lines[8], "37,39,38,40,-1,32,65,9,27");
}

}  // namespace
