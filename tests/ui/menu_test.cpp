// The menu tables and TMenu: sizes from the measured labels, the layout,
// the hover highlight with its help line, and the choice by mouse and the
// keyboard's clean start.
#include "ui/menu.h"

#include <gtest/gtest.h>

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "widget_test.h"

namespace {

class MenuTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    BuildMenuTables();
  }
};

TEST_F(MenuTest, TablesHoldEveryMenuWithItsWidestLabelMadeEven) {
  EXPECT_EQ(menuItems[MENU_MAIN], 5);
  EXPECT_EQ(menuItems[MENU_START], 4);
  EXPECT_EQ(menuItems[MENU_EXTRAS], 5);
  EXPECT_EQ(menuItems[MENU_PREFERENCES], 4);
  EXPECT_EQ(menuTxt[MENU_MAIN][4], "Exit to Desktop");
  EXPECT_EQ(menuHelp[MENU_MAIN][4], "Quit Quarmoth and return to the desktop");
  EXPECT_EQ(menuTxt[MENU_EXTRAS][2], "Watch Demo");
  EXPECT_EQ(menuTxt[MENU_START][4], "");
  // "Display High Scores": 17 glyphs of 10 and 2 spaces of 8 make 186;
  // "Profile Management" 17 glyphs and 1 space, 178.
  EXPECT_EQ(menuWidth[MENU_MAIN], 186);
  EXPECT_EQ(menuWidth[MENU_START], 178);
  // With 9-pixel spaces "Back to Main Menu" is 167 wide, made 168; the
  // even 188 of "Display High Scores" stays.
  fontWidthSmall[0] = 9;
  BuildMenuTables();
  EXPECT_EQ(menuWidth[MENU_PREFERENCES], 168);
  EXPECT_EQ(menuWidth[MENU_MAIN], 188);
}

TEST_F(MenuTest, CreateLaysOutACentredColumn) {
  menu = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  EXPECT_EQ(menu->width, 186 + 32);
  EXPECT_EQ(menu->buttonHeight, 40);
  EXPECT_EQ(menu->spacing, 48);
  EXPECT_EQ(menu->height, 232);
  EXPECT_EQ(menu->x, (1024 - 218) / 2);
  EXPECT_EQ(menu->y, (768 - 232) / 2);
  // An odd free width puts the column a pixel nearer the left edge; only a
  // negative position centres.
  scrWidth = 1025;
  auto left = TMenu::Create(MENU_START, 8, 8, 0, -1);
  EXPECT_EQ(left->x, 0);
  EXPECT_EQ(left->height, 184);
  EXPECT_EQ(TMenu::Create(MENU_START, 8, 8, -1, 5)->x, (1025 - 210) / 2);
  EXPECT_EQ(TMenu::Create(MENU_START, 8, 8, -1, 5)->y, 5);
}

TEST_F(MenuTest, TheItemUnderThePointerIsLitAndShowsItsHelpLine) {
  menu = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  const int x = menu->x, y = menu->y;  // 403, 268
  // Item 5's button: top y + 192, 40 high.
  Sample(x + 5, y + 192 + 39, 0);
  menu->Draw(1);
  const auto panels = CallsOf(imgBorders);
  // The frame (a filled box), then five filled panels of nine cells.
  ASSERT_EQ(panels.size(), 9u * 6);
  EXPECT_EQ(panels[0].x, x - 16);
  EXPECT_EQ(panels[0].state.red, 255);
  EXPECT_FLOAT_EQ(panels[0].state.alpha, 0.8f);
  for (int item = 0; item < 5; ++item) {
    const plat::TDrawCall& corner = panels[size_t(9 * (item + 1))];
    EXPECT_EQ(corner.y, y + 48 * item);
    EXPECT_EQ(corner.state.green, item == 4 ? 200 : 100) << item;
  }
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], "Start Game");
  EXPECT_EQ(texts[5], "Quit Quarmoth and return to the desktop");
  EXPECT_EQ(CallsOf(imgFontSmall).back().y, 768 - 40);

  // In a gap, on the right edge or on a bottom edge: nothing lit, no help.
  for (auto [px, py] : {std::pair{x + 5, y + 40},
                        {x + 5, y + 47},
                        {x + menu->width, y + 10},
                        {x - 1, y + 10},
                        {x + 5, y + 192 + 40}}) {
    ClearCalls();
    Sample(px, py, 1);
    menu->Draw(0);
    EXPECT_EQ(Texts().size(), 5u) << px << "," << py;
    for (const plat::TDrawCall& call : CallsOf(imgBorders)) EXPECT_EQ(call.state.green, 100);
    EXPECT_EQ(menu->Check(), 0) << px << "," << py;
  }
}

TEST_F(MenuTest, TheLeftButtonAloneChoosesAtOnceAndWaitsForTheRelease) {
  menu = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  const int x = menu->x + 10, item3 = menu->y + 96 + 20;
  for (int buttons : {2, 3, 0}) {
    Sample(x, item3, buttons);
    EXPECT_EQ(menu->Check(), 0) << buttons;
  }
  // Pressed over item 3: answers 3 and returns once the button is up, the
  // pointer having moved away meanwhile.
  HoldMouse(x, item3, 1, 200);
  backend->Schedule({backend->now + 50, plat::TScriptedEvent::MouseMove, 0, 0});
  const uint32_t before = backend->now;
  EXPECT_EQ(menu->Check(), 3);
  EXPECT_GE(backend->now - before, 200u);
  EXPECT_EQ(mb, 0);
}

TEST_F(MenuTest, AKeyPressedBeforeTheMenuOpenedNeverReachesIt) {
  backend->TapKey(13);
  backend->PressMouse(1);
  GetMouse();
  backend->ReleaseMouse(1);
  menu = TMenu::Create(MENU_START, 8, 8, -1, -1);
  EXPECT_EQ(GetFireButton(), FIRE_NONE);
  backend->TapKey(13);
  EXPECT_EQ(GetFireButton(), FIRE_SELECT);
  backend->TapKey(32);
  EXPECT_EQ(GetFireButton(), FIRE_SELECT);
}

}  // namespace
