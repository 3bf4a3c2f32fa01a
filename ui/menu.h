// The front end's menus: the four built-in menus with their labels and help
// lines, the tables start-up builds from them, and TMenu, the column of
// bordered buttons that lays out, draws and hit-tests one of them.
#pragma once

#include <memory>
#include <string>

// The corner line at the bottom left, where the front end shows the help
// of the item under the pointer or names its screen.
constexpr int CORNER_LINE_X = 16;
constexpr int CORNER_LINE_FROM_BOTTOM = 40;

// Menu ids, the rows of the tables.
enum : int { MENU_MAIN = 0, MENU_START = 1, MENU_EXTRAS = 2, MENU_PREFERENCES = 3 };
constexpr int MENU_COUNT = 4;
constexpr int MENU_MAX_ITEMS = 8;
// Each menu's items as TMenu::Check numbers them, in the order of the menu
// data in menu.cpp, which checks that each menu has that many.
enum : int { MAIN_START = 1, MAIN_HIGH_SCORES, MAIN_PREFERENCES, MAIN_EXTRAS, MAIN_EXIT };
enum : int { START_GAME = 1, START_TUTORIAL, START_PROFILES, START_BACK };
enum : int { EXTRAS_LOAD_SET = 1, EXTRAS_EDITOR, EXTRAS_DEMO, EXTRAS_CREDITS, EXTRAS_BACK };
enum : int { PREFERENCES_DISPLAY = 1, PREFERENCES_AUDIO, PREFERENCES_CONTROLS, PREFERENCES_BACK };

// Filled once by BuildMenuTables, read-only afterwards. Slots beyond a
// menu's items stay empty.
extern std::string menuTxt[MENU_COUNT][MENU_MAX_ITEMS];
extern std::string menuHelp[MENU_COUNT][MENU_MAX_ITEMS];
extern int menuItems[MENU_COUNT];
// The widest label of each menu in the main font, made even.
extern int menuWidth[MENU_COUNT];

// Reads the built-in menu data into the tables; the labels are measured in
// the main font, so the fonts are loaded first.
void BuildMenuTables();

class TMenu {
 public:
  int menu = 0;  // the row of the tables
  int x = 0, y = 0;
  int width = 0, height = 0;  // one button's width; the whole column's height
  int buttonHeight = 0;
  int spacing = 0;  // from one button's top to the next one's

  // A menu of table row `id` with buttons `margin` pixels round their label
  // and `gap` pixels apart; a negative x or y centres the column on that
  // axis. Discards pending input first, so a press made before the menu
  // appeared never reaches it.
  static std::unique_ptr<TMenu> Create(int id, int margin, int gap, int x, int y);
  // The buttons over their frame (when showFrame is not 0), the one under
  // the pointer lit, and its help line at the bottom left. Result 0.
  int Draw(int showFrame);
  // The 1-based number of the item under the pointer while the left button
  // alone is held (after waiting for the release), else 0.
  int Check();

 private:
  // The item under the pointer sample, -1 for none.
  int ItemUnderPointer() const;
};

// The menu on screen, or none.
extern std::unique_ptr<TMenu> menu;
