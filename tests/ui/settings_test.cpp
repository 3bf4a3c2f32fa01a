/*
 * Drives the settings panes headless: set-up fixes the mode table, screen values and defaults,
 * then a click or key press is put into the input state and the pane's check function is called
 * once. Zones and gadgets are looked up by id in the global dialogue, so a pane must be open
 * first.
 */
#include "settings_test.h"

#include "loop/input.h"
#include "media/display_modes.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/settings_dialogs.h"

void TSettingsTest::SetUp() {
  TWidgetTest::SetUp();
  backend->clockStep = 1;  // the bounded input waits must see time pass
  pathGameData = std::string(QUARMOTH_BINARY_DIR) + "/data/";
  pathMusic = pathGameData + "Music/";
  ResetSettings();
  SetDefaultControls();
  joypadsConnected = 0;
  gfxModes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 0}};
  gfxCntModes = 3;
  gfxCurMode = 0;
  scrWidth = 1024;
  scrHeight = 768;
  scrDepth = 32;
  scrHertz = 60;
  menuActive = PANE_MENU;
  waitController = waitAction = -1;
}

void TSettingsTest::TearDown() {
  waitController = waitAction = -1;
  TWidgetTest::TearDown();
}

const TZone& TSettingsTest::Zone(const std::string& id) const {
  for (const TZone& zone : dialogue->zoneList)
    if (zone.id == id) return zone;
  // The reference needs an object, so a miss fails the test and yields the first zone.
  ADD_FAILURE() << "no zone " << id;
  return dialogue->zoneList.front();
}

const TGadget& TSettingsTest::Gadget(const std::string& id) const {
  for (const auto& gadget : dialogue->gadgetList)
    if (gadget->id == id) return *gadget;
  ADD_FAILURE() << "no gadget " << id;
  return *dialogue->gadgetList.front();
}

void TSettingsTest::Click(const std::string& id, int (*check)(), float along) {
  const TZone& zone = Zone(id);
  Sample(zone.x + int(along * float(zone.width)), zone.y + zone.height / 2, 1);
  check();
}

void TSettingsTest::Key(int code, int (*check)()) {
  backend->TapKey(code);
  // Clears the button an earlier Click left down, so the tick sees the key alone.
  Sample(0, 0, 0);
  check();
}
