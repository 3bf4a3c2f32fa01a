// The overview map: its window laid out at scale 1 and 2 round the player,
// what it draws read back from the draw calls, and its tick of scrolling,
// rescaling and closing.
#include "cave/overview_map.h"

#include <cmath>

#include "cave/player.h"
#include "creatures/creatures.h"
#include "draw_fixture.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "platform/input.h"
#include "startup/controls.h"

namespace {

// Runs the map against a backend that records draw calls instead of judging pixels. The tests set
// global state, call DrawMap or UpdateMap, and read back the calls, the window fields, or the fade
// and screen variables.
class OverviewMap : public TDrawTest {
 protected:
  void SetUp() override {
    TDrawTest::SetUp();
    backend->clockStep = 1;  // no bounded wait can hang
    // The tests press raw key numbers, which reach the map through the current bindings, so those
    // are put back to the defaults. Both tables are copied as one flat run of DEVICE_COUNT *
    // CONTROL_COUNT entries.
    std::copy(&defaultCtrlConfig[0][0], &defaultCtrlConfig[0][0] + DEVICE_COUNT * CONTROL_COUNT,
              &currentCtrlConfig[0][0]);
    currentController = DEVICE_KEYBOARD;
    joypadsConnected = 0;
    level->mapScale = 1;
    gameScreen = SCREEN_MAP;
    // Asked for and reached: the map counts as fully shown, which the closing keys require. Tests
    // of opening and closing override these two.
    fadeRequest = 1;
    fadeLevel = 1;
  }
  // These variables outlive the test, so they are put back, and before the base class does its own
  // clearing up because level is still used here.
  void TearDown() override {
    level->mapScale = 1;
    gameScreen = SCREEN_NONE;
    fadeRequest = fadeLevel = 0;
    TDrawTest::TearDown();
  }
  // A cave of the size with the player standing on a cell, the map laid out.
  void OpenOn(int width, int height, int cellX, int cellY, int scale) {
    FillCave(width, height, EMPTY, WALL_SET1);
    player->x = 64 * cellX;
    player->y = 64 * cellY;
    // PrepareMap works out the window from the cave size, the player's position and the scale, so
    // all three have to be set first.
    level->mapScale = scale;
    level->PrepareMap();
  }
  // The eight layout values in one struct, so that a case compares them in one go. The defaulted
  // comparison covers each field, and Window() fills them by position, so the order in both places
  // must agree.
  struct TWindow {
    int winX, winY, width, height, moveWidth, moveHeight, posX, posY;
    bool operator==(const TWindow&) const = default;
  };
  TWindow Window() const {
    return {level->mapWinX,   level->mapWinY,    level->mapWidth, level->mapHeight,
            level->moveWidth, level->moveHeight, level->mapPosX,  level->mapPosY};
  }
};

TEST_F(OverviewMap, TheWindowFitsTheMapOrScrollsCentredOnThePlayer) {
  // A cell is 16 pixels times the scale. The small cave at scale 1 is 320 by 240, giving x = (1024
  // - 320) / 2 = 352 and y = (768 - 240) / 2 - 16 = 248. The large one at scale 2 has 2048 - 832 =
  // 1216 pixels to scroll across. With the player in column 40 the position is 40 * 32 + 16 - 832
  // / 2 = 880; near an edge it is held within 0 and 1216.
  struct TCase {
    int width, height, cellX, cellY, scale;
    TWindow window;
  } cases[] = {
      // 320 x 240 fits, 16 pixels above the centre.
      {20, 15, 3, 3, 1, {352, 248, 320, 240, 0, 0, 0, 0}},
      {20, 15, 3, 3, 2, {192, 128, 640, 480, 0, 0, 0, 0}},
      // 2048 x 2048 in an 832 x 544 window.
      {64, 64, 40, 40, 2, {96, 96, 832, 544, 1216, 1504, 880, 1024}},
      {64, 64, 2, 2, 2, {96, 96, 832, 544, 1216, 1504, 0, 0}},
      {64, 64, 63, 63, 2, {96, 96, 832, 544, 1216, 1504, 1216, 1504}},
      {64, 64, 40, 40, 1, {96, 96, 832, 544, 192, 480, 192, 376}},
      // Wide but low: scrolls across only.
      {64, 10, 30, 5, 1, {96, 288, 832, 160, 192, 0, 72, 0}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
    OpenOn(c.width, c.height, c.cellX, c.cellY, c.scale);
    EXPECT_EQ(Window(), c.window);
  }
}

TEST_F(OverviewMap, TheHelpLineNamesTheScrollingControlsOfTheDevice) {
  struct TCase {
    int width, device;
    const char* text;
  } cases[] = {
      {20, DEVICE_KEYBOARD, "Press HUD toggle to change scale"},
      {64, DEVICE_KEYBOARD, "Press HUD toggle to change scale, direction keys to scroll map"},
      {64, DEVICE_MOUSE, "Press HUD toggle to change scale, direction controls to scroll map"},
      {64, DEVICE_JOYPAD, "Press HUD toggle to change scale, direction controls to scroll map"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.text);
    OpenOn(c.width, 15, 3, 3, 1);
    // The device is set after the layout and still decides the wording, so the line is chosen when
    // drawing. Whether scrolling is mentioned depends on the cave: 20 columns fit the window, 64
    // do not.
    currentController = c.device;
    ClearCalls();
    level->DrawMap();
    EXPECT_EQ(MainFontText(), c.text);
    const auto glyphs = CallsOf(imgFontSmall);
    ASSERT_FALSE(glyphs.empty());
    EXPECT_EQ(glyphs[0].y, 768 - 112);  // its top
    // The small font advances 10 pixels per character. The first text has 32, so it is 320 wide
    // and starts at 512 - 160 = 352.
    const int width = int(std::string(c.text).size()) * 10;
    EXPECT_EQ(glyphs[0].x, 512 - width / 2);  // centred
  }
}

TEST_F(OverviewMap, TheMapDrawsEveryCellsBaseTileAtItsScale) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    OpenOn(5, 4, 2, 1, scale);
    // The cells tell apart what the map reads: the code on top or the base below it. Gloop shows
    // although its base is EMPTY, the player's cell shows the GEM beneath, and the boulder cell
    // shows EMPTY because no rock object was created for it.
    SetCell(1, 2, EARTH);
    SetCell(3, 0, GLOOP, EMPTY);    // grown gloop counts as gloop
    SetCell(4, 3, PLAYER, GEM);     // the base tile under a mover
    SetCell(0, 0, BOULDER, EMPTY);  // rocks come from their own list
    plat::SetColor(255, 255, 255);
    ClearCalls();
    level->DrawMap();
    const int winX = level->mapWinX, winY = level->mapWinY;

    // The backing: black, one pixel round the window.
    ASSERT_FALSE(Calls().empty());
    // The backing has to be the first call, or it would cover the tiles. For a rectangle x2 and y2
    // hold its size, unlike a line, where they hold the end point.
    const plat::TDrawCall& backing = Calls().front();
    EXPECT_EQ(backing.kind, plat::DrawKind::Rect);
    EXPECT_TRUE(backing.filled);
    EXPECT_EQ(backing.x, winX - 1);
    EXPECT_EQ(backing.y, winY - 1);
    EXPECT_EQ(backing.x2, level->mapWidth + 2);
    EXPECT_EQ(backing.y2, level->mapHeight + 2);
    EXPECT_EQ(backing.state.red, 0);

    const auto tiles = CallsOf(imgTiles);
    ASSERT_EQ(tiles.size(), 5u * 4u + 1u);  // every cell, then the player's marker
    // The tiles come row by row, so cell (x, y) is call y * 5 + x; the frame checks below index
    // the list by the same rule.
    for (int y = 0, i = 0; y < 4; ++y) {
      for (int x = 0; x < 5; ++x, ++i) {
        const plat::TDrawCall& call = tiles[i];
        EXPECT_EQ(call.x, 16 * scale * x);
        EXPECT_EQ(call.y, 16 * scale * y);
        EXPECT_FLOAT_EQ(call.state.scaleX, 0.25f * scale);
        // The origin is half a small tile inside the window, so a position names the centre of a
        // cell. At scale 2, column 1 is drawn at 32 from an origin of winX + 16, which is winX +
        // 48, the middle of the pixels from 32 to 64.
        EXPECT_EQ(call.state.originX, winX + 8 * scale);
        EXPECT_EQ(call.state.originY, winY + 8 * scale);
        EXPECT_EQ(call.state.viewX, winX);
        EXPECT_EQ(call.state.viewW, level->mapWidth);
        EXPECT_EQ(call.state.red, 255);
      }
    }
    EXPECT_EQ(tiles[2 * 5 + 1].frame, objImages[EARTH]) << "earth is not autotiled";
    EXPECT_EQ(tiles[3].frame, objImages[GLOOP]);
    EXPECT_EQ(tiles[3 * 5 + 4].frame, objImages[GEM]);
    EXPECT_EQ(tiles[0].frame, objImages[EMPTY]);
    const plat::TDrawCall& marker = tiles.back();
    EXPECT_EQ(marker.frame, objImages[PLAYER]);
    // Cave positions count 64 per cell, so the divisor is 4 at scale 1 and 2 at scale 2: the
    // player's 128 becomes 32 or 64. The marker is the last tile, so the base tile cannot hide it.
    EXPECT_EQ(marker.x, 128 / (4 / scale));
    EXPECT_EQ(marker.y, 64 / (4 / scale));
    EXPECT_TRUE(CallsOf(imgEarth).empty());

    // Afterwards the whole screen, no origin, scale 1, white.
    int vx, vy, vw, vh;
    // DrawMap narrows the viewport and changes origin, scale and colour. Whatever is drawn next
    // relies on these being put back.
    plat::GetViewport(vx, vy, vw, vh);
    EXPECT_EQ(vw, 1024);
    EXPECT_EQ(vh, 768);
    float ox, oy, sx, sy;
    plat::GetOrigin(ox, oy);
    EXPECT_EQ(ox, 0);
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    int r, g, b;
    plat::GetColor(r, g, b);
    EXPECT_EQ(b, 255);
  }
}

TEST_F(OverviewMap, TheFrameRoundThePlayerBlinksWithTheClock) {
  // The frame shows in the first 1000 of every 2000 clock steps: 4500 leaves 500 and shows it,
  // 5500 leaves 1500 and does not. Travelling by teleport hides the marker but does not stop the
  // blinking.
  struct TCase {
    int time, travel;
    bool frame, marker;
  } cases[] = {{0, teleNone, true, true},       {999, teleNone, true, true},
               {1000, teleNone, false, true},   {1999, teleNone, false, true},
               {4500, teleTravel, true, false}, {5500, teleTravel, false, false}};
  for (int scale : {1, 2}) {
    for (const TCase& c : cases) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << " time " << c.time);
      OpenOn(20, 15, 6, 4, scale);
      systemTime = c.time;
      teleport = c.travel;
      ClearCalls();
      level->DrawMap();
      std::vector<plat::TDrawCall> lines;
      for (const plat::TDrawCall& call : Calls())
        if (call.kind == plat::DrawKind::Line) lines.push_back(call);
      ASSERT_EQ(lines.size(), c.frame ? 4u : 0u);
      bool marker = false;
      for (const plat::TDrawCall& call : CallsOf(imgTiles))
        marker |= call.frame == objImages[PLAYER];
      EXPECT_EQ(marker, c.marker);
      if (!c.frame) continue;
      // The frame lies two pixels outside the player's tile. At scale 1, column 6 has its centre
      // at 96, so the tile covers 88 to 103 and the frame runs from 86, 20 wide, to 105.
      const int px = 64 * 6 / (4 / scale), py = 64 * 4 / (4 / scale);
      const int x = px - 8 * scale - 2, y = py - 8 * scale - 2, w = 16 * scale + 4;
      EXPECT_EQ(lines[0].x, x);
      EXPECT_EQ(lines[0].y, y);
      EXPECT_EQ(lines[1].x2, x + w - 1);
      EXPECT_EQ(lines[1].y2, y + w - 1);
      // The lines are drawn at scale 1, so the tile scale must be undone first while the origin
      // stays as it was for the tiles.
      EXPECT_EQ(lines[0].state.scaleX, 1.0f);
      EXPECT_EQ(lines[0].state.originX, level->mapWinX + 8 * scale);
    }
  }
  // The fixture's own TearDown does not reset these two, so the test does it.
  teleport = teleNone;
  systemTime = 0;
}

TEST_F(OverviewMap, AnOutlineCoversExactlyItsPixels) {
  ClearCalls();
  // Width and height count pixels, and both corners are included: 5 wide from 10 ends at 14, 3
  // high from 20 ends at 22. The lines go round from the top left, and each starts where the one
  // before ended.
  DrawOutline(10, 20, 5, 3);
  ASSERT_EQ(Calls().size(), 4u);
  const float lines[4][4] = {
      {10, 20, 14, 20}, {14, 20, 14, 22}, {14, 22, 10, 22}, {10, 22, 10, 20}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Calls()[i].kind, plat::DrawKind::Line);
    EXPECT_EQ(Calls()[i].x, lines[i][0]);
    EXPECT_EQ(Calls()[i].y, lines[i][1]);
    EXPECT_EQ(Calls()[i].x2, lines[i][2]);
    EXPECT_EQ(Calls()[i].y2, lines[i][3]);
  }
}

TEST_F(OverviewMap, MoversAreAddedToTheMap) {
  OpenOn(8, 8, 1, 1, 2);
  // Create is enough to make the rock appear: DrawMap finds it without being handed the object. At
  // scale 2 a cave position is halved, so column 3, row 2 is drawn at 96, 64.
  TBoulder::Create(BOULDER, 3, 2);
  ClearCalls();
  level->DrawMap();
  bool rock = false;
  for (const plat::TDrawCall& call : CallsOf(imgTiles))
    rock |= call.frame == objImages[BOULDER] && call.x == 0.5f * 3 * 64 && call.y == 0.5f * 2 * 64;
  EXPECT_TRUE(rock);
}

// --- the map's tick ----------------------------------------------------------

TEST_F(OverviewMap, DirectionKeysScrollByTheScalePerTickAndStopAtTheEnds) {
  for (int scale : {1, 2}) {
    SCOPED_TRACE(scale);
    OpenOn(64, 64, 2, 2, scale);  // scrolled to the top left
    // The range is 192 at scale 1 and 1216 at scale 2. As many further ticks as there are pixels
    // are enough to reach the end at either scale, so the loops also prove that the position stops
    // there.
    const int range = level->moveWidth;
    plat::input::PressKey(39);  // right
    level->UpdateMap();
    EXPECT_EQ(level->mapPosX, scale);
    for (int tick = 0; tick < range; ++tick) level->UpdateMap();
    EXPECT_EQ(level->mapPosX, range);
    // A held key goes on scrolling with each tick, so it is released before the opposite one is
    // pressed.
    plat::input::ReleaseKey(39);
    plat::input::PressKey(37);  // left
    level->UpdateMap();
    EXPECT_EQ(level->mapPosX, range - scale);
    for (int tick = 0; tick < range; ++tick) level->UpdateMap();
    EXPECT_EQ(level->mapPosX, 0);
    plat::input::ReleaseKey(37);
    plat::input::PressKey(40);  // down
    level->UpdateMap();
    plat::input::ReleaseKey(40);
    EXPECT_EQ(level->mapPosY, scale);
  }
}

TEST_F(OverviewMap, AHalfDeflectedStickTruncatesTowardZero) {
  // The sum of position and step is cut to a whole number, not the step itself. At scale 1 a start
  // of 192 less 0.5 is 191.5 and becomes 191, a full pixel, while half a pixel to the right is
  // lost. At scale 2 the step is a whole pixel both ways.
  struct TCase {
    int scale;
    float dx;
    int moved;
  } cases[] = {{1, 0.5f, 0}, {1, -0.5f, -1}, {2, 0.5f, 1}, {2, -0.5f, -1}};
  currentController = DEVICE_JOYPAD;
  joypadsConnected = 1;
  backend->joysticks = 1;
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " " << c.dx);
    OpenOn(64, 64, 40, 40, c.scale);
    const int before = level->mapPosX;
    backend->joyAxes[0] = c.dx;
    level->UpdateMap();
    EXPECT_EQ(level->mapPosX, before + c.moved);
  }
  // The stick and the joypad count are put back so that a later test does not scroll by them.
  backend->joyAxes[0] = 0;
  backend->joysticks = 0;
  joypadsConnected = 0;
}

TEST_F(OverviewMap, TheHudToggleSwapsTheScaleAndRecentresExceptWhileFadingOut) {
  OpenOn(64, 64, 40, 40, 1);
  // Moves the view off centre by hand, so that the 880 expected below can only come from laying
  // the window out again.
  level->mapPosX = 0;
  // The key is down and up again before the tick, so the toggle works from a remembered hit, not
  // from a key still held.
  plat::input::PressKey(9);
  plat::input::ReleaseKey(9);
  level->UpdateMap();
  EXPECT_EQ(level->mapScale, 2);
  EXPECT_EQ(level->mapPosX, 880);
  plat::input::PressKey(9);
  plat::input::ReleaseKey(9);
  level->UpdateMap();
  EXPECT_EQ(level->mapScale, 1);

  // A request of 0 with the level still above 0 means the map is fading out; the hit must then
  // leave the scale alone.
  fadeRequest = 0;
  fadeLevel = 0.5f;
  plat::input::PressKey(9);
  plat::input::ReleaseKey(9);
  level->UpdateMap();
  EXPECT_EQ(level->mapScale, 1);
}

TEST_F(OverviewMap, TheMapClosesOnlyOnceFullyShown) {
  struct TCase {
    const char* name;
    int key;
    float fade;
    bool closes;
  } cases[] = {
      {"show map", 32, 1.0f, true},
      {"suicide", 82, 1.0f, true},
      {"pause", 27, 1.0f, true},
      {"enter", 13, 1.0f, true},
      {"show map while opening", 32, 0.5f, false},
      {"enter while opening", 13, 0.5f, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    OpenOn(20, 15, 3, 3, 1);
    fadeRequest = 1;
    fadeLevel = c.fade;
    plat::input::PressKey(c.key);
    plat::input::ReleaseKey(c.key);
    level->UpdateMap();
    // Closing only starts the fade by asking for 0. The screen stays SCREEN_MAP until the fade has
    // run out, which the last test covers.
    EXPECT_EQ(fadeRequest, c.closes ? 0.0f : 1.0f);
    EXPECT_EQ(gameScreen, SCREEN_MAP);
    // A hit that did not close the map may still be waiting, and must not reach the next case.
    plat::FlushKeys();
  }
}

TEST_F(OverviewMap, AnEnterHitWhileOpeningClosesTheMapAtFullFade) {
  OpenOn(20, 15, 3, 3, 1);
  fadeRequest = 1;
  fadeLevel = 0.5f;
  plat::input::PressKey(plat::KEY_ENTER);
  plat::input::ReleaseKey(13);
  // The map is only half shown, so the hit does not close it, but it is not used up either: the
  // second tick, at full fade, closes the map without another key press.
  level->UpdateMap();
  EXPECT_EQ(fadeRequest, 1.0f);
  fadeLevel = 1;
  level->UpdateMap();
  EXPECT_EQ(fadeRequest, 0.0f);
}

TEST_F(OverviewMap, TheScreenEndsWhenTheMapHasFadedOut) {
  OpenOn(20, 15, 3, 3, 1);
  fadeRequest = 0;
  // The end is tested against zero itself: at 0.005 the screen still belongs to the map, and at 0
  // the tick hands it back.
  fadeLevel = 0.005f;
  level->UpdateMap();
  EXPECT_EQ(gameScreen, SCREEN_MAP);
  fadeLevel = 0;
  level->UpdateMap();
  EXPECT_EQ(gameScreen, SCREEN_NONE);
}

}  // namespace
