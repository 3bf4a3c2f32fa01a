// The head-up display: its slide, its boxes, labels, values and bars at
// 1024 x 768, and the clock text.
#include "render/hud.h"

#include <algorithm>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render_test.h"
#include "startup/settings.h"

namespace {

// Checks the THUD statics by reading back the draw calls that the headless backend records. SetUp
// puts player and level in a known state, a test changes what it needs, InPlace slides the display
// in, and THUD::Draw leaves calls that are picked out by image and frame number. Expected
// positions are screen pixels, so they depend on the offset being 16 unless a test moves it on
// purpose. Boxes and bars are indexed by the order in which they are drawn.
class HudTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    // With these levels and this life bonus, THUD::Init starts the slide anew. Tests for a later
    // level or a retry change just one of these values.
    player->currentLevel = player->startLevel = 0;
    player->lifeBonus = 10000;
    player->score = 12345;
    player->lives = 3;
    level->time = 100;
    level->initialTime = 100;
    // mTime runs at 200 to the second. A whole number of seconds leaves no remainder, which keeps
    // the time fill red instead of flashing.
    level->mTime = 100 * 200;
    level->numTasks = 8;
    level->initialTasks = 8;
  }
  // Brings the display fully in.
  void InPlace() {
    THUD::Init();
    // The offset moves one pixel per update, so the way from -64 to 16 takes 80 of them.
    for (int i = 0; i < 80; ++i) THUD::Update();
    ASSERT_EQ(THUD::hud->offset, 16);
  }
  // The bar segments drawn (the fill, then the empty rest, of each bar).
  std::vector<plat::TDrawCall> Segments() {
    // Both bars use frame 1 for the fill and the rest, so a full draw gives four calls: 0 and 1
    // for time, 2 and 3 for tasks.
    std::vector<plat::TDrawCall> segments;
    for (const plat::TDrawCall& call : CallsOf(imgProgressBars))
      if (call.frame == 1) segments.push_back(call);
    return segments;
  }
};

TEST_F(HudTest, NewGameSlidesInOverEightyTicks) {
  THUD::Init();
  EXPECT_EQ(THUD::hud->offset, -64);
  EXPECT_EQ(THUD::hud->position, 16);
  THUD::Draw();
  EXPECT_TRUE(Calls().empty());
  for (int i = 0; i < 79; ++i) THUD::Update();
  EXPECT_EQ(THUD::hud->offset, 15);
  // The first update reaches 16 and the second must not pass it: without the stop the offset would
  // be 17.
  THUD::Update();
  THUD::Update();
  EXPECT_EQ(THUD::hud->offset, 16);
}

TEST_F(HudTest, LaterLevelsAndRetriesKeepItsPlace) {
  InPlace();
  // Hide(0) changes only the target position. With no update in between, the offset is still 16,
  // so the two fields show separately what Init leaves alone.
  THUD::Hide(0);
  player->currentLevel = 1;
  THUD::Init();
  EXPECT_EQ(THUD::hud->offset, 16);
  EXPECT_EQ(THUD::hud->position, -64);
  player->currentLevel = 0;
  // Back on the start level, the lowered life bonus alone must keep Init from restarting the
  // slide.
  player->lifeBonus = 9000;
  THUD::Init();
  EXPECT_EQ(THUD::hud->position, -64);
}

TEST_F(HudTest, NextGameSlidesInAnewButTheDemoKeepsItsOffset) {
  InPlace();
  // The state is still that of a new game, so Init throws the offset back to -64 although the
  // display was fully in.
  THUD::Init();
  EXPECT_EQ(THUD::hud->offset, -64);
  InPlace();
  THUD::Hide(0);
  // In the demo Init sets the target back to 16 but does not touch the offset, so a display that
  // is already in does not slide again.
  gameState = STATE_DEMO;
  THUD::Init();
  EXPECT_EQ(THUD::hud->offset, 16);
  EXPECT_EQ(THUD::hud->position, 16);
}

TEST_F(HudTest, HideAtOnceAndShowAgain) {
  InPlace();
  THUD::Hide(1);
  EXPECT_EQ(THUD::hud->offset, -64);
  THUD::Draw();
  EXPECT_TRUE(Calls().empty());
  THUD::Show();
  for (int i = 0; i < 80; ++i) THUD::Update();
  EXPECT_EQ(THUD::hud->offset, 16);
  THUD::Hide(0);
  // Leaving goes at the same pace as arriving: 16 - 40 = -24, halfway out.
  for (int i = 0; i < 40; ++i) THUD::Update();
  EXPECT_EQ(THUD::hud->offset, -24);
}

TEST_F(HudTest, NothingHappensBeforeTheFirstInit) {
  // The base SetUp has reset THUD::hud to null, so each of these calls must cope with having no
  // display object, and none may create one.
  THUD::Update();
  THUD::Hide(0);
  THUD::Show();
  THUD::Draw();
  EXPECT_EQ(THUD::hud, nullptr);
  EXPECT_TRUE(Calls().empty());
}

struct TBox {
  const char* what;
  int left, top, right, bottom;
  int red, green, blue;
};

TEST_F(HudTest, BoxesStandWhereTheyBelongAt1024x768) {
  HUDalpha = 0.5f;
  InPlace();
  THUD::Draw();
  // Each box's top-left and bottom-right corner cells of style 3.
  std::vector<plat::TDrawCall> topLeft, bottomRight;
  for (const plat::TDrawCall& call : CallsOf(imgBorders)) {
    // A style takes nine cells of the sheet, so style 3 starts at 3 * 9 = 27. Its last corner is
    // 27 + 8 = 35 and its middle, counted below as the filling, is 27 + 4 = 31.
    if (call.frame == 27) topLeft.push_back(call);
    if (call.frame == 35) bottomRight.push_back(call);
  }
  // The rows follow the drawing order, since box k is compared with the k-th corner found. The
  // score box is centred on 512, the level and lives boxes on 512 - 184 and 512 + 184, and the two
  // tall boxes on 384.
  const TBox boxes[] = {
      {"score", 384, 16, 640, 80, 128, 128, 255},  {"level", 288, 16, 368, 80, 128, 128, 255},
      {"lives", 656, 16, 736, 80, 128, 128, 255},  {"time", 16, 232, 80, 536, 64, 192, 64},
      {"tasks", 944, 232, 1008, 536, 64, 192, 64},
  };
  ASSERT_EQ(topLeft.size(), 5u);
  ASSERT_EQ(bottomRight.size(), 5u);
  for (size_t k = 0; k < 5; ++k) {
    const TBox& box = boxes[k];
    EXPECT_EQ(topLeft[k].x, box.left) << box.what;
    EXPECT_EQ(topLeft[k].y, box.top) << box.what;
    // A draw call gives the top-left of its cell, so the cell size of 16 is added to reach the
    // outer edge of the box.
    EXPECT_EQ(bottomRight[k].x + 16, box.right) << box.what;
    EXPECT_EQ(bottomRight[k].y + 16, box.bottom) << box.what;
    EXPECT_EQ(topLeft[k].state.red, box.red) << box.what;
    EXPECT_EQ(topLeft[k].state.green, box.green) << box.what;
    EXPECT_EQ(topLeft[k].state.blue, box.blue) << box.what;
    EXPECT_FLOAT_EQ(topLeft[k].state.alpha, 0.5f) << box.what;
  }
  // Every box is filled.
  EXPECT_EQ(std::count_if(
                Calls().begin(), Calls().end(),
                [](const plat::TDrawCall& c) { return c.image == imgBorders && c.frame == 31; }),
            5);
}

TEST_F(HudTest, BarsHaveTheirCapsAndBodyAt1024x768) {
  InPlace();
  THUD::Draw();
  std::vector<plat::TDrawCall> caps;
  for (const plat::TDrawCall& call : CallsOf(imgProgressBars))
    if (call.frame != 1) caps.push_back(call);
  ASSERT_EQ(caps.size(), 4u);
  // Time bar at x 48, then tasks bar at x 976: bottom cap, then top cap.
  const int expected[][3] = {{48, 504, 2}, {48, 256, 0}, {976, 504, 2}, {976, 256, 0}};
  for (size_t k = 0; k < caps.size(); ++k) {
    EXPECT_EQ(caps[k].x, expected[k][0]);
    EXPECT_EQ(caps[k].y, expected[k][1]);
    EXPECT_EQ(caps[k].frame, expected[k][2]);
    // The caps keep their own height; only the body segments between them are stretched.
    EXPECT_EQ(caps[k].state.scaleY, 1.0f);
  }
}

TEST_F(HudTest, FillsFollowTimeAndTasksLeft) {
  level->time = 50;
  level->mTime = 50 * 200;
  level->numTasks = 2;
  InPlace();
  THUD::Draw();
  const auto segments = Segments();
  ASSERT_EQ(segments.size(), 4u);
  // 50 of 100 seconds: 120 pixels of red standing on the bottom cap.
  EXPECT_FLOAT_EQ(segments[0].y, 384 + 120 - 120);
  // The bar body runs from 264 to 504, 240 pixels, and a scale of 30 covers it, so one unit of
  // scale is 8 pixels: 120 / 8 = 15.
  EXPECT_FLOAT_EQ(segments[0].state.scaleY, 15);
  EXPECT_EQ(segments[0].state.red, 255);
  EXPECT_EQ(segments[0].state.green, 0);
  // The rest of the body in white from its top.
  EXPECT_FLOAT_EQ(segments[1].y, 264);
  EXPECT_FLOAT_EQ(segments[1].state.scaleY, 15);
  EXPECT_EQ(segments[1].state.green, 255);
  // 2 of 8 tasks: 60 pixels of blue.
  EXPECT_FLOAT_EQ(segments[2].y, 444);
  EXPECT_FLOAT_EQ(segments[2].state.scaleY, 7.5f);
  EXPECT_EQ(segments[2].state.blue, 255);
  EXPECT_EQ(segments[2].state.red, 0);
  EXPECT_FLOAT_EQ(segments[3].state.scaleY, 22.5f);
}

TEST_F(HudTest, NoTimeOrNoTasksAtTheStartGivesEmptyBarsAndOverflowIsClamped) {
  // A start value of 0 would be the divisor of the fill. The bar must come out empty even though
  // 100 seconds and 8 tasks are left.
  level->initialTime = 0;
  level->initialTasks = 0;
  InPlace();
  THUD::Draw();
  auto segments = Segments();
  ASSERT_EQ(segments.size(), 4u);
  for (int k : {0, 2}) EXPECT_FLOAT_EQ(segments[k].state.scaleY, 0) << k;
  for (int k : {1, 3}) EXPECT_FLOAT_EQ(segments[k].state.scaleY, 30) << k;
  // More left than at the start fills the body and no more.
  level->initialTime = 10;
  level->initialTasks = 2;
  // Draw calls pile up until they are cleared, and the old four segments would otherwise be
  // counted with the new ones.
  ClearCalls();
  THUD::Draw();
  segments = Segments();
  for (int k : {0, 2}) {
    EXPECT_FLOAT_EQ(segments[k].state.scaleY, 30) << k;
    EXPECT_FLOAT_EQ(segments[k].y, 264) << k;
  }
  for (int k : {1, 3}) EXPECT_FLOAT_EQ(segments[k].state.scaleY, 0) << k;
}

TEST_F(HudTest, LastThirtySecondsFlashInPlayOnly) {
  InPlace();
  struct TCase {
    int time, mTime, screen;
    int green;  // 0 red, 255 yellow
  };
  // Yellow needs a remainder of mTime by 200 above 100: 29 * 200 + 100 is still red and one more
  // is yellow. The last two rows have remainder 150 and stay red, one for having too much time
  // left, the other for its screen.
  const TCase cases[] = {
      {30, 30 * 200, SCREEN_NONE, 0},         {29, 29 * 200 + 100, SCREEN_NONE, 0},
      {29, 29 * 200 + 101, SCREEN_NONE, 255}, {29, 29 * 200 + 199, SCREEN_NONE, 255},
      {31, 31 * 200 + 150, SCREEN_NONE, 0},   {29, 29 * 200 + 150, SCREEN_LEVEL_COMPLETE, 0},
  };
  for (const TCase& c : cases) {
    level->time = c.time;
    level->mTime = c.mTime;
    gameScreen = c.screen;
    ClearCalls();
    THUD::Draw();
    const auto segments = Segments();
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[0].state.red, 255) << c.mTime;
    EXPECT_EQ(segments[0].state.green, c.green) << c.mTime << " on screen " << c.screen;
  }
}

TEST_F(HudTest, LabelsAndValuesInTheirFontsAndColours) {
  InPlace();
  THUD::Draw();
  const auto main = CallsOf(imgFontSmall);
  // "Score", 50 wide, centred on 512 with its top at 22.
  ASSERT_FALSE(main.empty());
  // Glyph sheets start at the space, character 32, so a frame number is the character code less
  // 32.
  EXPECT_EQ(main[0].frame, 'S' - 32);
  EXPECT_EQ(main[0].x, 512 - 25);
  EXPECT_EQ(main[0].y, 22);
  EXPECT_EQ(main[0].state.red, 192);
  EXPECT_EQ(main[0].state.green, 255);
  EXPECT_FLOAT_EQ(main[0].state.alpha, 1);
  // "Time" on the left bar, in yellowish white.
  auto time = std::find_if(main.begin(), main.end(),
                           [](const plat::TDrawCall& c) { return c.frame == 'T' - 32; });
  ASSERT_NE(time, main.end());
  EXPECT_EQ(time->x, 48 - 17);  // "Time" is 34 wide
  EXPECT_EQ(time->y, 384 - 146);
  EXPECT_EQ(time->state.blue, 128);
  // The clock "1:40" under the time bar, white.
  auto clock = std::find_if(main.begin(), main.end(),
                            [](const plat::TDrawCall& c) { return c.frame == ':' - 32; });
  ASSERT_NE(clock, main.end());
  EXPECT_EQ(clock->y, 384 + 124);
  EXPECT_EQ(clock->state.blue, 255);
  // The score in the 32-pixel capitals: "12,345", 96 wide.
  const auto rock = CallsOf(imgFontLarge);
  ASSERT_EQ(rock.size(), 8u);  // "12,345", "1" and "3"
  EXPECT_EQ(rock[0].frame, '1' - 32);
  EXPECT_EQ(rock[0].x, 512 - 48);
  EXPECT_EQ(rock[0].y, 42);
  EXPECT_EQ(rock[2].frame, ',' - 32);
  // After the six glyphs of the score come the level, shown as currentLevel + 1, and the lives.
  // Each is one glyph 16 wide, hence the 8 to the left of its centre.
  EXPECT_EQ(rock[6].x, 512 - 184 - 8);
  EXPECT_EQ(rock[6].y, 40);
  EXPECT_EQ(rock[7].frame, '3' - 32);
  EXPECT_EQ(rock[7].x, 512 + 184 - 8);
  int r, g, b;
  // Draw has to hand back white, full alpha and scale 1. The stretched bar segments would
  // otherwise distort whatever is drawn next.
  plat::GetColor(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sy, 1.0f);
}

TEST_F(HudTest, PartsMoveWithTheOffset) {
  THUD::Init();
  for (int i = 0; i < 40; ++i) THUD::Update();  // offset -24
  THUD::Draw();
  std::vector<plat::TDrawCall> corners;
  for (const plat::TDrawCall& call : CallsOf(imgBorders))
    if (call.frame == 27) corners.push_back(call);
  ASSERT_EQ(corners.size(), 5u);
  EXPECT_EQ(corners[0].y, -24);
  EXPECT_EQ(corners[3].x, -24);
  // The right-hand box mirrors the left: its edge is 1024 - 64 - offset, so an offset of -24 moves
  // it right to 984, partly off the screen.
  EXPECT_EQ(corners[4].x, 1024 - 64 + 24);
}

TEST(ClockText, MinutesAndSeconds) {
  // Below a minute there is no colon and no padding. From 60 on the seconds always have two
  // digits, so 69 gives "1:09".
  const std::pair<int, const char*> cases[] = {
      {0, "0"}, {9, "9"}, {59, "59"}, {60, "1:00"}, {69, "1:09"}, {125, "2:05"}, {600, "10:00"}};
  for (auto [seconds, text] : cases) EXPECT_EQ(ClockText(seconds), text) << seconds;
}

}  // namespace
