/*
 * Turns a flat list of menu strings into per-menu tables, then lays out, draws and hit-tests one
 * column of buttons from them. BuildMenuTables has to run before TMenu::Create, which takes the
 * item count and label width from the tables. Draw and Check share one hit test on the pointer
 * sample, so the button that lights up is the one a click picks.
 */
#include "ui/menu.h"

#include <string_view>

#include "loop/input.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "ui/widget_colours.h"

std::string menuTxt[MENU_COUNT][MENU_MAX_ITEMS];
std::string menuHelp[MENU_COUNT][MENU_MAX_ITEMS];
int menuItems[MENU_COUNT];
int menuWidth[MENU_COUNT];
std::unique_ptr<TMenu> menu;

namespace {

// Each menu in id order: label and help line pairs, closed by "*".
constexpr std::string_view MENU_DATA[] = {
    // MENU_MAIN
    "Start Game",
    "Start new game and profile management",
    "Display High Scores",
    "Show high scores for current level set",
    "Preferences",
    "Change display, control and other settings",
    "Extras",
    "Load levels, access to level editor and more",
    "Exit to Desktop",
    "Quit Quarmoth and return to the desktop",
    "*",
    // MENU_START
    "Start",
    "Play a normal game",
    "Play Tutorial",
    "Have a practice run",
    "Profile Management",
    "Manage player profiles",
    "Back to Main Menu",
    "Return to the previous menu",
    "*",
    // MENU_EXTRAS
    "Load Level Set",
    "Load a different level set",
    "Level Editor",
    "Create new or edit existing levels",
    "Watch Demo",
    "See how it's done!",
    "Credits",
    "The people behind the game",
    "Back to Main Menu",
    "Return to the previous menu",
    "*",
    // MENU_PREFERENCES
    "Display",
    "Change screen settings",
    "Audio",
    "Change sound and music volumes",
    "Controls",
    "Change preferred controller settings",
    "Back to Main Menu",
    "Return to the previous menu",
    "*",
};

// The number of items of menu `id` in the data.
constexpr int ItemsOf(int id) {
  // Counts the strings since the last "*". For MENU_START the first "*" closes menu 0 and resets
  // the count; the second closes menu 1 with 8 strings, which gives 4 items.
  int current = 0, strings = 0;
  for (std::string_view entry : MENU_DATA) {
    if (entry != "*") {
      ++strings;
    } else if (current++ == id) {
      return strings / 2;
    } else {
      strings = 0;
    }
  }
  return 0;
}
// The last enumerator of each menu equals its item count because numbering starts at 1. An item
// added on one side alone stops the build; the order of the items is not compared.
static_assert(ItemsOf(MENU_MAIN) == MAIN_EXIT && ItemsOf(MENU_START) == START_BACK &&
              ItemsOf(MENU_EXTRAS) == EXTRAS_BACK && ItemsOf(MENU_PREFERENCES) == PREFERENCES_BACK);

// The label of a button: its text is this many pixels high.
constexpr int LABEL_HEIGHT = 24;
// The frame stands this far outside the column on every side.
constexpr int FRAME_OUTSET = 16;

}  // namespace

void BuildMenuTables() {
  // Runs on across the menus, so each pass starts just past the previous "*".
  size_t at = 0;
  for (int m = 0; m < MENU_COUNT; ++m) {
    int count = 0, widest = 0;
    for (;;) {
      const std::string_view label = MENU_DATA[at++];
      if (label == "*") break;
      menuTxt[m][count] = std::string(label);
      menuHelp[m][count] = std::string(MENU_DATA[at++]);
      const int width = GetMainFontWidth(menuTxt[m][count]);
      if (width > widest) widest = width;
      ++count;
    }
    // An odd 151 becomes 152. Create adds 4 * margin, also even, so half the button width, where
    // Draw centres the label, is a whole pixel.
    menuWidth[m] = widest % 2 ? widest + 1 : widest;
    menuItems[m] = count;
  }
}

std::unique_ptr<TMenu> TMenu::Create(int id, int margin, int gap, int x, int y) {
  auto created = std::make_unique<TMenu>();
  TMenu& m = *created;
  m.buttonHeight = 2 * margin + LABEL_HEIGHT;
  m.spacing = m.buttonHeight + gap;
  m.menu = id;
  m.width = menuWidth[id] + 4 * margin;
  // No gap follows the last button: 5 items with spacing 52 and gap 8 give 252.
  m.height = menuItems[id] * m.spacing - gap;
  // Zero is a real position; only negative values centre.
  m.x = x >= 0 ? x : (scrWidth - m.width) / 2;
  m.y = y >= 0 ? y : (scrHeight - m.height) / 2;
  FlushAll();
  return created;
}

// Left and top edges belong to a button, right and bottom edges do not; the
// gaps between buttons belong to none.
int TMenu::ItemUnderPointer() const {
  if (mx < x || mx >= x + width) return -1;
  for (int i = 0, top = y; i < menuItems[menu]; ++i, top += spacing) {
    // With y 100, buttonHeight 44 and spacing 52, rows 100 to 143 hit item 0, 144 to 151 nothing,
    // and 152 starts item 1.
    if (my >= top && my < top + buttonHeight) return i;
  }
  return -1;
}

int TMenu::Draw(int showFrame) {
  if (showFrame) {
    SetColour(BOX_LIT);
    plat::SetAlpha(BOX_ALPHA);
    DrawBorder(x - FRAME_OUTSET, y - FRAME_OUTSET, width + 2 * FRAME_OUTSET,
               height + 2 * FRAME_OUTSET, BORDER_BOX, 1);
  }
  const int hovered = ItemUnderPointer();
  for (int i = 0, top = y; i < menuItems[menu]; ++i, top += spacing) {
    if (i == hovered) {
      SetColour(PART_LIT);
    } else {
      SetColour(PART_PLAIN);
    }
    // The frame was drawn with BOX_ALPHA, so the buttons set their own alpha.
    plat::SetAlpha(1);
    DrawBorder(x, top, width, buttonHeight, BORDER_PANEL, 1);
    SetColour(WHITE);
    plat::SetAlpha(1);
    DrawMainFont(menuTxt[menu][i], x + width / 2, top + buttonHeight / 2, ALIGN_CENTRE,
                 ALIGN_CENTRE);
  }
  // Sets no colour: a hovered item means the loop ran, and it last set WHITE.
  if (hovered >= 0) {
    DrawMainFont(menuHelp[menu][hovered], CORNER_LINE_X, scrHeight - CORNER_LINE_FROM_BOTTOM,
                 ALIGN_START, ALIGN_START);
  }
  return 0;
}

int TMenu::Check() {
  // Taken before the wait for release, so moving the pointer meanwhile does not change the choice.
  const int item = ItemUnderPointer();
  if (item < 0 || mb != 1) return 0;
  MouseRelease();
  return item + 1;
}
