// The front end as a player sees it, on a real window at 1024 x 768 with
// the game's own pictures, fonts, level sets and demo: the title over the
// running demo with its greeting, the main menu, the hall of fame, the
// credits, the level select, the preferences menu and the profile manager,
// each reached through the front end's own handlers, kept as a PNG in the
// build folder for a look by eye and checked for its pictures and texts.
// Skipped without a display or before the data folder is generated.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/media_load.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "render/frame.h"
#include "render/hud.h"
#include "render/tile_anims.h"
#include "startup/anims.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "startup/startup.h"
#include "support/headless.h"
#include "support/screen.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"
#include "window_shot.h"

namespace {

// WCAG relative luminance of a pixel read back from the screen.
double Luminance(uint32_t p) {
  auto linear = [](uint32_t v) {
    const double c = double(v & 255) / 255;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(p >> 16) + 0.7152 * linear(p >> 8) + 0.0722 * linear(p);
}

double ContrastRatio(double one, double two) {
  return (std::max(one, two) + 0.05) / (std::min(one, two) + 0.05);
}

// The luminances of the screen pixels that a main-font text drawn at (x, y),
// top-left, covers with the face of its glyphs: the opaque light pixels,
// clear of the blend with the glyphs' dark outline, which the drawing puts
// on the screen in its colour alone.
std::vector<double> TextFace(const TShot& shot, const std::string& text, int x, int y) {
  std::vector<double> face;
  for (char c : text) {
    const int glyph = c - 32;
    plat::TFrameLock lock(*imgFontSmall, glyph);
    for (int gy = 0; gy < lock.Height(); ++gy)
      for (int gx = 0; gx < lock.Width(); ++gx) {
        const uint32_t p = lock.ReadPixel(gx, gy);
        if ((p >> 24) == 255 && std::min({p >> 16 & 255, p >> 8 & 255, p & 255}) >= 200)
          face.push_back(Luminance(shot.At(x + gx, y + gy)));
      }
    x += GetMainFontWidth(std::string(1, c));
  }
  return face;
}

class FrontEndWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string blocked =
        WindowTestsBlocked({"Gfx/map64.png", "Gfx/animData.ini", "Gfx/tileData.ini",
                            "Levels/Caves.QMTH", "Levels/Trainers/Demo.dat"});
    if (!blocked.empty()) GTEST_SKIP() << blocked;
    // The shipped sets are read in place; nothing here writes them.
    pathLevelsBackup = pathGameData + "Levels/";
    pathLevels = pathLevelsBackup;
    OpenGameWindow();
    if (HasFatalFailure()) return;
    BuildMenuTables();
    TProfile::profileList.clear();
    TProfile::Load("Anna");
    demoSet = TLevelSet::Load("<DEMO>");
    tutLevels = TLevelSet::Load("<TUTS>");
    levelSet = TLevelSet::Load("Caves");
    ASSERT_TRUE(demoSet && tutLevels && levelSet);
    level = std::make_unique<TGameLevel>();
    player = std::make_unique<TPlayer>();
    bufferDemo = TGameRecorder::Init(1);
    bufferGame = TGameRecorder::Init(0);
    THUD::hud.reset();
    TCounters::Init();
    InitMenuGame();
    // As the main loop runs the screen: the game's own pointer in full
    // screen; here, a window shows the system's.
    gameState = STATE_TITLE;
    mainMenus = 1;
    mx = 600;
    my = 500;
    ResetTime();
  }
  void TearDown() override {
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
    ReleaseGame();
    welcomeTime = 0;
    welcomeText = "WELCOME";
    CloseGameWindow();
  }

  TShot Shoot(const std::string& name) { return ShootFrame(name); }

  void Ticks(int count) {
    for (int i = 0; i < count; ++i) LogicTick();
  }
  void Key(int key) {
    plat::input::PressKey(key);
    plat::input::ReleaseKey(key);
    Ticks(1);
  }
  void ToMainMenu() {
    Key(13);
    ASSERT_EQ(gameState, STATE_MAIN_MENU);
  }
  // Clicks the menu's item with the left button: the menu waits (at most
  // half a second) for its release, which never comes here.
  void Choose(int item) {
    ASSERT_TRUE(menu);
    plat::input::MoveMouse(menu->x + menu->width / 2,
                           menu->y + (item - 1) * menu->spacing + menu->buttonHeight / 2);
    plat::input::PressMouse(1);
    Ticks(1);
    plat::input::ReleaseMouse(1);
  }
};

TEST_F(FrontEndWindowTest, TitleOverTheDemo) {
  welcomeText = "WELCOME ANNA";
  welcomeTime = 1500;
  Ticks(400);  // the demo moves on
  ASSERT_EQ(level->active, 1);
  gameTime = 0;  // the prompt shows
  const TShot shot = Shoot("title");
  EXPECT_GT(shot.Mean(100, 150, 824, 150), 60) << "the demo at full brightness";
  EXPECT_GT(shot.Bright(100, 288, 824, 64), 1500) << "WELCOME ANNA";
  EXPECT_GT(shot.Near(100, 420, 824, 48, 255, 255, 0, 60), 800) << "the reminder, yellow";
  EXPECT_GT(shot.Bright(16, 728, 300, 24), 300) << "Click mouse for menu";
  EXPECT_GT(shot.Bright(200, 16, 624, 100), 1000) << "the game's logo";
}

TEST_F(FrontEndWindowTest, MainMenu) {
  ToMainMenu();
  const TShot shot = Shoot("main_menu");
  ASSERT_TRUE(menu);
  EXPECT_GT(shot.Bright(menu->x, menu->y, menu->width, menu->height), 1500) << "five labels";
  EXPECT_LT(shot.Mean(60, 300, 200, 200), 300) << "the demo is dimmed";
  EXPECT_GT(shot.Bright(200, 16, 624, 100), 1000) << "the logo";
}

TEST_F(FrontEndWindowTest, HallOfFame) {
  const char* names[] = {"Anna", "Bo", "Cyril the Unstoppable Digger", "Dee"};
  for (int e = 0; e < 4; ++e) {
    levelSet->hiNames[e] = names[e];
    levelSet->hiScores[e] = 95000 - 20000 * e;
    levelSet->hiFirst[e] = 1;
    levelSet->hiLast[e] = 9 - 2 * e;
  }
  ToMainMenu();
  scorePosition = 2;
  Choose(2);
  ASSERT_EQ(gameState, STATE_HALL_OF_FAME);
  const TShot shot = Shoot("hall_of_fame");
  const int w = std::min(scoresWidth + 306, 1024 - 48), h = 24 * 10 + 80;
  const int x0 = (1024 - w) / 2, y0 = (768 - h) / 2;
  EXPECT_GT(shot.Near(x0 + 20, y0 + 56, w - 40, 24, 255, 255, 0, 60), 200) << "row 1, yellow";
  EXPECT_GT(shot.Near(x0 + 20, y0 + 80, w - 40, 24, 160, 205, 255, 60), 200) << "row 2, blue";
  EXPECT_GT(shot.Bright(16, 728, 500, 24), 300) << "the page line";
  // The entry just made reads on the box as drawn, the cave showing
  // through it: the box is measured in the gap between the score and the
  // name on that row, the text on the faces of its rank and score.
  const int row = y0 + 80;
  std::vector<double> box;
  for (int y = row; y < row + 24; ++y)
    for (int x = x0 + 172; x < x0 + 184; ++x) box.push_back(Luminance(shot.At(x, y)));
  std::sort(box.begin(), box.end());
  std::vector<double> face = TextFace(shot, "2", x0 + 48 - GetMainFontWidth("2"), row);
  const std::string score = FormatNumber("75000");
  for (double f : TextFace(shot, score, x0 + 170 - GetMainFontWidth(score), row)) face.push_back(f);
  ASSERT_GT(face.size(), 40u);
  std::sort(face.begin(), face.end());
  // The text's colour is its face's middle tone (the face runs a little
  // darker towards the baseline); the box's is its lightest pixel there.
  const double text = face[face.size() / 2], lightestBox = box.back();
  EXPECT_GE(ContrastRatio(text, lightestBox), 4.5)
      << "text " << text << ", box " << lightestBox << " (box median " << box[box.size() / 2]
      << ", dimmest tenth of the face " << face[face.size() / 10] << ")";
}

TEST_F(FrontEndWindowTest, Credits) {
  ToMainMenu();
  Choose(4);
  ASSERT_EQ(gameState, STATE_EXTRAS_MENU);
  Choose(4);
  ASSERT_EQ(gameState, STATE_CREDITS);
  const TShot shot = Shoot("credits");
  const int bx = (1024 - 320) / 2, by = (768 - 200) / 2;
  EXPECT_GT(shot.Bright(bx + 16, by + 16, 288, 168), 1500) << "roles and names";
  EXPECT_GT(shot.Bright(16, 728, 500, 24), 300) << "the notice";
}

TEST_F(FrontEndWindowTest, LevelSelect) {
  ToMainMenu();
  Key(13);
  ASSERT_EQ(gameState, STATE_START_MENU);
  Key(13);
  ASSERT_EQ(gameState, STATE_LEVEL_SELECT);
  ASSERT_TRUE(dialogue);
  Ticks(201);
  ASSERT_EQ(level->active, 0) << "the backdrop covers the demo";
  const TShot shot = Shoot("level_select");
  EXPECT_GT(shot.Bright(100, 16, 824, 64), 1500) << "the heading";
  EXPECT_GT(shot.Bright(16, 728, 300, 24), 200) << "Profile: Anna";
  EXPECT_GT(shot.Bright(600, 704, 408, 48), 300) << "the set and its maker";
  // The corner texts run over the frame's bottom corners: no gold of the
  // corner ornaments shows between their cells' first and last pixels.
  int gold = 0;
  for (int y = 704; y < 752; ++y)
    for (int x = 16; x < 1024 - 16; ++x) {
      const uint32_t p = shot.At(x, y);
      const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
      gold += r >= 100 && r - b >= 60 && g - b >= 30;
    }
  EXPECT_EQ(gold, 0) << "the corner ornaments";
}

TEST_F(FrontEndWindowTest, PreferencesMenu) {
  ToMainMenu();
  Choose(3);
  ASSERT_EQ(gameState, STATE_PREFERENCES);
  const TShot shot = Shoot("preferences");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->menu, MENU_PREFERENCES);
  EXPECT_GT(shot.Bright(menu->x, menu->y, menu->width, menu->height), 1000) << "four labels";
}

TEST_F(FrontEndWindowTest, ProfileManager) {
  TProfile::Load("Bo");
  TProfile::Load("Anna");
  ToMainMenu();
  Key(13);
  Choose(3);
  ASSERT_EQ(gameState, STATE_PROFILES);
  ASSERT_TRUE(dialogue);
  const TShot shot = Shoot("profiles");
  EXPECT_GT(shot.Bright(dialogue->x, dialogue->y, dialogue->width, dialogue->height), 1500)
      << "the names and buttons";
  EXPECT_GT(shot.Bright(16, 728, 400, 24), 300) << "Current profile: Anna";
}

TEST_F(FrontEndWindowTest, PreferencesPanes) {
  ToMainMenu();
  Choose(3);
  ASSERT_EQ(gameState, STATE_PREFERENCES);
  const std::pair<int, const char*> panes[] = {{1, "display"}, {2, "audio"}, {3, "controls"}};
  for (const auto& [item, name] : panes) {
    // Each pane from a fresh preferences menu; the ways back are the
    // headless tests' business.
    dialogue.reset();
    menuActive = PANE_MENU;
    menu = TMenu::Create(MENU_PREFERENCES, 8, 8, -1, -1);
    Choose(item);
    ASSERT_TRUE(dialogue) << name;
    const TShot shot = Shoot(std::string("pane_") + name);
    EXPECT_GT(shot.Bright(dialogue->x, dialogue->y, dialogue->width, dialogue->height), 1000)
        << name;
    EXPECT_GT(shot.Bright(16, 728, 300, 24), 200) << name << ": the pane's title";
    if (item == 1) {
      EXPECT_GT(shot.Bright(480, 688, 64, 64), 100) << "the HUD preview";
    }
  }
  CreateKeyDialogue();
  ASSERT_TRUE(dialogue);
  const TShot keys = Shoot("pane_mappings");
  EXPECT_GT(keys.Bright(dialogue->x, dialogue->y, dialogue->width, dialogue->height), 1000);
  EXPECT_GT(keys.Bright(16, 728, 300, 24), 200) << "Controller Mappings";
}

}  // namespace
