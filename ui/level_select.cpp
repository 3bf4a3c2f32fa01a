#include "ui/level_select.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "loop/input.h"
#include "loop/loop.h"
#include "platform/input.h"
#include "render/fonts.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"

namespace {

constexpr int COLUMNS = 10;
constexpr int CELL_X = 64, CELL_Y = 40, MARGIN = 24;
constexpr int LEVEL_BUTTON_WIDTH = 48;
constexpr int WIDE_BUTTON_WIDTH = 128;
constexpr int MIN_WIDTH = 320;

// Opens the box that says why no game can start, testing the reasons in
// their order; false when a game can start.
bool Refuse() {
  const char* text = nullptr;
  int width = 280;
  if (!levelSet) {
    text =
        "There is currently no level set loaded.  Please load a set to play from the Extras "
        "menu.";
    width = 320;
  } else if (!profile) {
    text = "Please create or load a player profile before starting a game.";
  } else if (levelSet->numLevels == 0) {
    text = "There are no levels in the currently loaded set.";
  }
  if (!text) return false;
  TDialogueBox::Create("ERR", text, "Back", 1, width);
  return true;
}

}  // namespace

int CreateLevelSelectDialogue() {
  if (Refuse()) return 0;
  const int n = levelSet->numLevels;
  const int m = profile->MaxLevel();
  // Narrower than ten cells apart would need: five to nine levels leave
  // less room right of the last button, as the dialogue always has.
  const int width = n < COLUMNS ? std::max(60 * n + 52, MIN_WIDTH) : 672;
  const int rows = (n + COLUMNS - 1) / COLUMNS;
  const int height = 80 + CELL_Y * rows;
  dialogue = TDialogue::Create(width, height, 1);
  for (int i = 0; i < n; ++i) {
    const int x = MARGIN + CELL_X * (i % COLUMNS);
    const int y = MARGIN + CELL_Y * (i / COLUMNS);
    const std::string number = std::to_string(i + 1);
    if (i <= m) {
      dialogue->AddGadget(number, GADGET_BUTTON, x, y, LEVEL_BUTTON_WIDTH, GADGET_ROW, 0, number, 0,
                          {});
    } else {
      dialogue->AddLabel(number, x + LEVEL_BUTTON_WIDTH / 2, y + GADGET_ROW / 2, ALIGN_CENTRE,
                         ALIGN_CENTRE);
    }
  }
  dialogue->AddGadget("OK", GADGET_BUTTON, width / 2 - 136, height - 48, WIDE_BUTTON_WIDTH,
                      GADGET_ROW, 0, "Start on 1", 0, {});
  dialogue->AddGadget("X", GADGET_BUTTON, width / 2 + 8, height - 48, WIDE_BUTTON_WIDTH, GADGET_ROW,
                      0, "Back", 0, {});
  return 0;
}

int CheckLevelSelectScreen() {
  int answer = 0;
  bool back = false;
  if (dialogue) {
    const std::string hit = dialogue->Check();
    if (hit.empty()) {
      // Fire first: Enter with Escape in one tick starts on level 1.
      if (GetFireButton() == FIRE_SELECT) {
        answer = 1;
      } else if (plat::KeyHit(plat::KEY_ESCAPE)) {
        back = true;
      }
    } else if (hit == "OK") {
      answer = 1;
    } else if (hit == "X") {
      back = true;
    } else {
      answer = std::atoi(hit.c_str());
    }
  } else if (dialogueBox) {
    back = !dialogueBox->Check().empty();
  }
  if (!answer && !back) return 0;
  // A refusal box stands alone: there is no dialogue under it to wake.
  if (dialogue) {
    dialogue.reset();
  } else {
    dialogueBox.reset();
  }
  if (back) {
    menu = TMenu::Create(MENU_START, 8, 8, -1, -1);
    gameState = STATE_START_MENU;
    fadeRequest = 0;
    if (level) level->active = 1;
  }
  MouseRelease();
  return answer;
}
