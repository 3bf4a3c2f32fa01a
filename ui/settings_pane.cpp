/*
 * Holds the settings panes' shared state and helpers: building rows, reading the tick's answer and
 * returning to the preferences menu.
 */
#include "ui/settings_pane.h"

#include "loop/input.h"
#include "platform/input.h"
#include "render/fonts.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/settings_dialogs.h"

int menuActive = PANE_MENU;
int waitController = -1;
int waitAction = -1;

// Of five places, 0 stepped by -1 gives 4 and 4 stepped by 1 gives 0.
int StepAround(int value, int by, int count) {
  value += by;
  if (value < 0) value = count - 1;
  if (value >= count) value = 0;
  return value;
}

std::string PaneAnswer(std::string id, const char* enterId, const char* escapeId) {
  if (id.empty()) {
    if (plat::KeyHit(plat::KEY_ENTER) > 0) {
      id = enterId;
    } else if (plat::KeyHit(plat::KEY_ESCAPE) > 0) {
      id = escapeId;
    }
  }
  return id;
}

void AddPaneRow(const std::string& label, const std::string& id, int gType, int x, int y, int width,
                int value, const std::string& text, int maxValue) {
  dialogue->AddGadget(id, gType, x, y, width, GADGET_ROW, value, text, maxValue, {});
  dialogue->AddLabel(label, 24, y, ALIGN_START, ALIGN_START);
}

// 0.7f times 100 is about 69.9999988 in double and truncates to 69; a float product would round to
// 70.
int Percent(float value) {
  return int(double(value) * 100.0);
}

void BackToPreferencesMenu() {
  dialogue.reset();
  menuActive = PANE_MENU;
  menu = TMenu::Create(MENU_PREFERENCES, 8, 8, -1, -1);
  FlushAll();
}
