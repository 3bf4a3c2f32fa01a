// The display settings pane. The mode and the full-screen choice wait for
// Apply; the other four settings act at once. Cancel puts back every value
// the pane opened with.
#include <bit>

#include "loop/input.h"
#include "loop/loop.h"
#include "media/display_modes.h"
#include "media/graphics_start.h"
#include "media/media_load.h"
#include "platform/platform.h"
#include "startup/config_paras.h"
#include "startup/settings.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/settings_dialogs.h"
#include "ui/settings_pane.h"

namespace {

// tempVars slots of the values at opening. The full-screen slot is also the
// pending choice of the "SCR" box.
enum : int {
  SLOT_MODE = 1,
  SLOT_HUD = 2,  // the float's own bits, so Cancel gives back exactly that value
  SLOT_FULLSCREEN = 3,
  SLOT_VSYNC = 4,
  SLOT_CURSOR = 5,
  SLOT_DUST = 7
};

const char* const MODE_FAILED =
    "The display could not be set to that mode, so the previous one is back.";

std::string ModeRowText(int width, int height, int depth, int hertz) {
  std::string text =
      std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  if (hertz > 0) text += " - " + std::to_string(hertz) + "hz";
  return text;
}

void ShowMode() {
  dialogue->Update("RES", gfxCurMode, DisplayModeText(gfxCurMode), {});
}

void ShowHud() {
  dialogue->Update("HUD", Percent(HUDalpha), "", {});
}

void Toggle(int& flag, const char* id) {
  flag = flag ? 0 : 1;
  dialogue->Update(id, flag, "", {});
}

// The system pointer in full screen gives way to the game's own arrow.
void ShowSystemPointer(bool shown) {
  if (shown) {
    plat::ShowMouse();
  } else {
    plat::HideMouse();
  }
}

// Reopens the screen in the chosen mode; when the display refuses it, the
// mode that worked comes back. True when the chosen mode opened.
bool RestartGraphics() {
  const int saved[] = {scrWidth, scrHeight, scrDepth, scrHertz, fullscreen, autoResize};
  if (gfxCurMode >= 0 && gfxCurMode < gfxCntModes) {
    const TModeRow& row = gfxModes[size_t(gfxCurMode)];
    scrWidth = row[MODE_WIDTH];
    scrHeight = row[MODE_HEIGHT];
    scrDepth = row[MODE_DEPTH];
    scrHertz = row[MODE_HERTZ];
  }
  fullscreen = tempVars[SLOT_FULLSCREEN];
  plat::EndGraphics();
  plat::PollSystem();
  const bool opened = TryStartGraphics();
  if (!opened) {
    scrWidth = saved[0];
    scrHeight = saved[1];
    scrDepth = saved[2];
    scrHertz = saved[3];
    fullscreen = saved[4];
    autoResize = saved[5];
    gfxCurMode = tempVars[SLOT_MODE];
    tempVars[SLOT_FULLSCREEN] = fullscreen;
    StartGraphics();
  }
  LoadMedia(1);
  ResetTime();
  return opened;
}

// True when the pane is done; false when a message box now stands over it.
bool Apply() {
  if (gfxCurMode == tempVars[SLOT_MODE] && fullscreen == tempVars[SLOT_FULLSCREEN]) return true;
  if (RestartGraphics()) return true;
  TDialogueBox::Create("MODE", MODE_FAILED, "OK", 1, 400);
  return false;
}

void Cancel() {
  gfxCurMode = tempVars[SLOT_MODE];
  HUDalpha = std::bit_cast<float>(tempVars[SLOT_HUD]);
  showDust = tempVars[SLOT_DUST];
  vSync = tempVars[SLOT_VSYNC];
  if (customCursors != tempVars[SLOT_CURSOR] && fullscreen == 1)
    ShowSystemPointer(customCursors == 1);
  customCursors = tempVars[SLOT_CURSOR];
}

}  // namespace

std::string DisplayModeText(int row) {
  if (row < 0 || row >= gfxCntModes) return ModeRowText(scrWidth, scrHeight, scrDepth, scrHertz);
  const TModeRow& mode = gfxModes[size_t(row)];
  return ModeRowText(mode[MODE_WIDTH], mode[MODE_HEIGHT], mode[MODE_DEPTH], mode[MODE_HERTZ]);
}

int CreateDisplayDialogue() {
  dialogue = TDialogue::Create(512, 272, 1);
  AddPaneRow("Display setting:", "RES", GADGET_SELECTOR, 216, 24, 272, gfxCurMode,
             DisplayModeText(gfxCurMode), 0);
  tempVars[SLOT_MODE] = gfxCurMode;
  AddPaneRow("HUD transparency:", "HUD", GADGET_SLIDER, 216, 56, 272, Percent(HUDalpha), "", 100);
  tempVars[SLOT_HUD] = std::bit_cast<int>(HUDalpha);
  AddPaneRow("Show dust cloud:", "DUS", GADGET_CHECKBOX, 464, 88, 24, showDust, "", 0);
  tempVars[SLOT_DUST] = showDust;
  AddPaneRow("Fullscreen:", "SCR", GADGET_CHECKBOX, 464, 120, 24, fullscreen, "", 0);
  tempVars[SLOT_FULLSCREEN] = fullscreen;
  AddPaneRow("Wait for V-Sync:", "VSY", GADGET_CHECKBOX, 464, 152, 24, vSync, "", 0);
  tempVars[SLOT_VSYNC] = vSync;
  AddPaneRow("Custom mouse pointer (fullscreen only):", "CUR", GADGET_CHECKBOX, 464, 184, 24,
             customCursors, "", 0);
  tempVars[SLOT_CURSOR] = customCursors;
  dialogue->AddGadget("OK", GADGET_BUTTON, 512 / 2 - 104, 224, 96, 24, 0, "Apply", 0, {});
  dialogue->AddGadget("X", GADGET_BUTTON, 512 / 2 + 8, 224, 96, 24, 0, "Cancel", 0, {});
  return 0;
}

int CheckDisplayDialogue() {
  if (dialogueBox) {
    // The failed change's message: once answered, the pane closes.
    if (!dialogueBox->Check().empty()) {
      dialogueBox->Close();
      BackToPreferencesMenu();
    }
    return 0;
  }
  const std::string id = PaneAnswer(dialogue->Check(), "OK", "X");
  if (id.empty()) return 0;

  if (id == "RESL" || id == "RESR") {
    if (gfxCntModes > 0) {
      gfxCurMode = StepAround(gfxCurMode, id == "RESL" ? -1 : 1, gfxCntModes);
      ShowMode();
    }
  } else if (id == "HUDL") {
    HUDalpha = HUDalpha - 0.1f;
    if (HUDalpha < 0) HUDalpha = 0;
    ShowHud();
  } else if (id == "HUDR") {
    HUDalpha = HUDalpha + 0.1f;
    if (HUDalpha > 1) HUDalpha = 1;
    ShowHud();
  } else if (id == "HUDS") {
    HUDalpha = guiSliderRel;
    ShowHud();
    return 0;  // no release: the knob follows the pointer while held
  } else if (id == "DUS") {
    Toggle(showDust, "DUS");
  } else if (id == "SCR") {
    Toggle(tempVars[SLOT_FULLSCREEN], "SCR");
  } else if (id == "VSY") {
    Toggle(vSync, "VSY");
  } else if (id == "CUR") {
    Toggle(customCursors, "CUR");
    if (fullscreen == 1) ShowSystemPointer(customCursors == 0);
  } else if (id == "OK" || id == "X") {
    MouseRelease();
    if (id == "X") {
      Cancel();
    } else if (!Apply()) {
      return 0;
    }
    BackToPreferencesMenu();
    return 0;
  }
  MouseRelease();
  return 0;
}
