// The control settings pane: the device play reads besides the keyboard,
// the keyboard layout and the auto-play mode. The device and auto-play act
// at once; the layout chosen is loaded only on the way to the mappings or
// out. There is no Cancel: Done, Enter and Escape keep every change and
// hand the controls to the current profile.
#include "loop/input.h"
#include "loop/keymap.h"
#include "render/fonts.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "ui/dialogue.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"
#include "ui/settings_pane.h"

namespace {

// tempVars slot of the layout shown, an index into TKeymap::list.
constexpr int SLOT_LAYOUT = 0;
const char* const REDEFINE = "Redefine Controls";

// A name from a table, "" for a value outside it (an edited profile file).
template <typename Table>
std::string NameOf(const Table& names, int value) {
  return value >= 0 && value < int(names.size()) ? names[size_t(value)] : "";
}

void ShowDevice() {
  dialogue->Update("DEV", currentController, NameOf(inputDeviceNames, currentController), {});
}

// The joypad is offered only when one was found at start-up.
void StepDevice(int by) {
  currentController = StepAround(currentController, by, DEVICE_COUNT);
  if (currentController == DEVICE_JOYPAD && joypadsConnected == 0)
    currentController = by < 0 ? DEVICE_MOUSE : DEVICE_KEYBOARD;
  ShowDevice();
}

void StepLayout(int by) {
  int& shown = tempVars[SLOT_LAYOUT];
  shown = StepAround(shown, by, TKeymap::count);
  dialogue->Update("KEY", shown, NameOf(TKeymap::list, shown), {});
}

// A layout that fails to load leaves the one in use in force.
void LoadChosenLayout() {
  const int shown = tempVars[SLOT_LAYOUT];
  if (TKeymap::map && shown != TKeymap::map->countryID && shown >= 0 && shown < TKeymap::count)
    TKeymap::map->LoadConfig(TKeymap::list[size_t(shown)]);
}

}  // namespace

int CreateControlsDialogue() {
  tempVars[SLOT_LAYOUT] = TKeymap::map ? TKeymap::map->countryID : 0;
  const bool layouts = TKeymap::count > 1;
  dialogue = TDialogue::Create(512, layouts ? 248 : 208, 1);
  TDialogue& d = *dialogue;
  d.AddGadget("DEV", GADGET_SELECTOR, 216, 24, 272, 24, currentController,
              NameOf(inputDeviceNames, currentController), 0, {});
  d.AddLabel("Input device:", 24, 24, ALIGN_START, ALIGN_START);
  const int r = layouts ? 104 : 64;
  if (layouts) {
    d.AddGadget("KEY", GADGET_SELECTOR, 216, 64, 272, 24, 0,
                NameOf(TKeymap::list, tempVars[SLOT_LAYOUT]), 0, {});
    d.AddLabel("Keyboard layout:", 24, 64, ALIGN_START, ALIGN_START);
  }
  d.AddGadget("AUT", GADGET_SELECTOR, 216, r, 272, 24, autoPlay, NameOf(autoPlayModes, autoPlay), 0,
              {});
  d.AddLabel("Auto-play mode:", 24, r, ALIGN_START, ALIGN_START);
  const int bw = GetMainFontWidth(REDEFINE) + 32;
  d.AddGadget("RED", GADGET_BUTTON, (512 - bw) / 2, r + 48, bw, 24, 0, REDEFINE, 0, {});
  d.AddGadget("OK", GADGET_BUTTON, 512 / 2 - 48, r + 96, 96, 24, 0, "Done", 0, {});
  return 0;
}

int CheckControlsDialogue() {
  const std::string id = PaneAnswer(dialogue->Check(), "OK", "OK");
  if (id.empty()) return 0;
  if (id == "OK") {
    LoadChosenLayout();
    TProfile::Store();
    BackToPreferencesMenu();
    return 0;
  }
  if (id == "DEVL" || id == "DEVR") {
    StepDevice(id == "DEVL" ? -1 : 1);
  } else if (id == "KEYL" || id == "KEYR") {
    StepLayout(id == "KEYL" ? -1 : 1);
  } else if (id == "AUTL" || id == "AUTR") {
    autoPlay = autoPlay == 0 ? 1 : 0;
    dialogue->Update("AUT", autoPlay, NameOf(autoPlayModes, autoPlay), {});
  } else if (id == "RED") {
    LoadChosenLayout();
    CreateKeyDialogue();
  }
  MouseRelease();
  return 0;
}
