// The settings panes on a real screen, driven by the real pointer and
// keyboard: Apply in the display pane switches from a window to the full
// screen and back, reloading the images each time; a key captured in the
// mappings pane is in the profile's file after the quit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "loop/keymap.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/display.h"
#include "startup/config.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"
#include "window_fixture.h"

namespace {

class SettingsWindowTest : public TWindowTest {
 protected:
  void SetUp() override {
    TWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    const plat::TDisplayMode desk = plat::DesktopMode();
    deskWidth = desk.width;
    deskHeight = desk.height;
    deskDepth = desk.depth;
    deskHertz = desk.hertz;
    gfxModes = {{1024, 768, 24, 60}, {1280, 1024, 24, 60}};
    gfxCntModes = 2;
    gfxCurMode = 0;
    scrDepth = 24;
    scrHertz = 60;
    menuActive = PANE_DISPLAY;
  }

  const TGadget& Gadget(const std::string& id) const {
    for (const auto& gadget : dialogue->gadgetList)
      if (gadget->id == id) return *gadget;
    ADD_FAILURE() << "no gadget " << id;
    return *dialogue->gadgetList.front();
  }
  // Clicks the gadget with the real pointer and runs the pane's tick
  // until `done` holds.
  void ClickOn(const std::string& id, const std::function<bool()>& done,
               int (*check)() = CheckDisplayDialogue) {
    const TGadget& gadget = Gadget(id);
    PointAt(gadget.x + gadget.width / 2, gadget.y + gadget.height / 2);
    const pid_t click = Click();
    EXPECT_TRUE(RunUntil([&] {
      check();
      return done();
    })) << id;
    Finish(click);
  }
  // Ticks "Fullscreen" and applies, as a player would.
  void SwitchScreen(int wanted) {
    menu.reset();  // the preferences state drops its menu for the pane
    CreateDisplayDialogue();
    ClickOn("SCR", [&] { return Gadget("SCR").value == wanted; });
    Keep(wanted ? "display_pane_to_fullscreen" : "display_pane_to_window");
    ClickOn("OK", [] { return !dialogue; });
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuActive, PANE_MENU);
    FindWindow();
  }
};

TEST_F(SettingsWindowTest, ApplySwitchesToFullScreenAndBackWithTheImagesReloaded) {
  const plat::ImageRef firstButtons = imgGUIButtons;
  SwitchScreen(1);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_TRUE(plat::GraphicsFullscreen());
  EXPECT_NE(imgGUIButtons, firstButtons);
  const plat::ImageRef fullButtons = imgGUIButtons;
  PointAt(menu->x + menu->width / 2, menu->y + 20);
  Keep("display_fullscreen");
  KeepScreen("display_fullscreen_screen");
  // The preferences menu is drawn with the reloaded images: its first
  // button lit under the pointer, its label in white.
  const uint32_t lit = Pixel(menu->x + 6, menu->y + 20);
  EXPECT_GT(Green(lit), Red(lit) + 40) << std::hex << lit;
  EXPECT_GT(Bright(menu->x, menu->y, menu->x + menu->width, menu->y + menu->buttonHeight), 100);

  SwitchScreen(0);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_FALSE(plat::GraphicsFullscreen());
  EXPECT_NE(imgGUIButtons, fullButtons);
  EXPECT_EQ(scrWidth, 1024);
  EXPECT_EQ(scrHeight, 768);
  PointAt(menu->x + menu->width / 2, menu->y + menu->spacing + 20);
  Keep("display_window");
  KeepScreen("display_window_screen");
  const uint32_t second = Pixel(menu->x + 6, menu->y + menu->spacing + 20);
  EXPECT_GT(Green(second), Red(second) + 40) << std::hex << second;
}

TEST_F(SettingsWindowTest, AKeyCapturedInTheMappingsIsInTheProfileFileAfterTheQuit) {
  namespace fs = std::filesystem;
  const fs::path home =
      fs::path(::testing::TempDir()) / ("quarmoth_mappings_window_" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "Profiles");
  pathCommonData = home.string() + "/";
  pathProfiles = (home / "Profiles").string() + "/";
  pathKeymaps = pathGameData + "Key Maps/Linux/";
  TKeymap::map.reset();
  TKeymap::list.fill("");
  TKeymap::count = 0;
  ASSERT_EQ(TKeymap::Init(), 1);
  SetDefaultControls();
  joypadsConnected = 0;
  TProfile::profileList.clear();
  ASSERT_EQ(TProfile::Load("Tester"), 1);

  menu.reset();
  CreateControlsDialogue();
  menuActive = PANE_CONTROLS;
  Keep("controls_pane");
  ClickOn(
      "RED", [] { return menuActive == PANE_MAPPINGS; }, CheckControlsDialogue);
  ClickOn(
      "KE6", [] { return waitController == DEVICE_KEYBOARD; }, CheckKeysDialogue);
  Keep("mappings_capture");
  // The prompt's box is drawn tinted by the highlight amber over the greyed
  // pane.
  const uint32_t prompt = Pixel(scrWidth / 2 - 120, scrHeight / 2 - 20);
  EXPECT_GT(Red(prompt), Blue(prompt) + 60) << std::hex << prompt;
  EXPECT_GT(Green(prompt), Blue(prompt) + 30) << std::hex << prompt;
  Xdo({"key", "m"});
  EXPECT_TRUE(RunUntil([] {
    CheckKeysDialogue();
    return waitController < 0;
  }));
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE], 77);
  EXPECT_EQ(Gadget("KE6").label, "M");
  Keep("mappings_after_capture");
  ClickOn(
      "OK", [] { return menuActive == PANE_CONTROLS; }, CheckKeysDialogue);
  ClickOn(
      "OK", [] { return menuActive == PANE_MENU; }, CheckControlsDialogue);

  SaveConfig();  // what the quit request does
  std::ifstream in(pathProfiles + ProfileFileName("Tester"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_GT(lines.size(), 8u);
  EXPECT_EQ(lines[8], "37,39,38,40,-1,32,77,9,27\r");
  TProfile::profileList.clear();
  profile = nullptr;
  TKeymap::map.reset();
  TKeymap::count = 0;
  fs::remove_all(home);
}

}  // namespace
