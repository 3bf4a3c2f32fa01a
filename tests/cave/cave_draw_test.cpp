// The cave drawing read back from the recorded draw calls: the backdrop,
// the tile pass outward from the camera, the cells beyond the cave, what
// each cell shows of its two layers, the door countdown, pad targets, the
// player with its speech bubble, and the dust.
#include <cmath>
#include <set>
#include <utility>

#include "cave/earth.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "draw_fixture.h"
#include "media/assets.h"
#include "startup/settings.h"

namespace {

constexpr int WALL = WALL_SET0 + 4;  // a wall shape with a frame of its own

// Turns recorded tile calls back into cave cells, so that the tests can compare positions and
// drawing order without looking at pixels.
class CaveDraw : public TDrawTest {
 protected:
  // The cell each tile call of the code's frame draws, in order.
  std::vector<std::pair<int, int>> CellsDrawn(int code, int camX, int camY) const {
    std::vector<std::pair<int, int>> cells;
    for (const plat::TDrawCall& call : CallsOf(imgTiles)) {
      // Calls are told apart by frame alone, so the code asked for must not share its frame with
      // another tile on the screen.
      if (call.frame != objImages[code]) continue;
      EXPECT_EQ(call.state.originX, 512);
      EXPECT_EQ(call.state.originY, 384);
      // Calls are placed relative to the origin at the screen centre, so adding the camera gives
      // cave pixels: x = -640 with the camera at 1920 is 1280, which is column 20. A remainder
      // would mean a tile off the 64-pixel grid, which the division below would hide.
      const int px = int(call.x) + camX, py = int(call.y) + camY;
      EXPECT_EQ(px % 64, 0);
      EXPECT_EQ(py % 64, 0);
      cells.emplace_back(px / 64, py / 64);
    }
    return cells;
  }
};

// The camera sits on cell (30, 30) of a 64 x 64 cave, so the screen covers columns 20 to 40 and
// rows 22 to 38. All of them lie inside the cave and hold the wall, so every visited cell turns up
// in the list.
TEST_F(CaveDraw, TheTilePassVisitsTheScreensCellsOutwardFromTheCamera) {
  FillCave(64, 64, WALL, WALL_SET1);
  const int c0 = 30, r0 = 30;
  level->Draw(64 * c0, 64 * r0, 0);
  const auto cells = CellsDrawn(WALL, 64 * c0, 64 * r0);

  // Columns c0-10..c0+10 and rows r0-8..r0+8 on a 1024 x 768 screen, once each.
  EXPECT_EQ(cells.size(), 21u * 17u);
  // The set drops repeats, so equal sizes prove that no cell was drawn twice; with the total of
  // 357 and the distance limits below, that leaves exactly the 21 by 17 block.
  const std::set<std::pair<int, int>> unique(cells.begin(), cells.end());
  EXPECT_EQ(unique.size(), cells.size());
  for (const auto& [c, r] : unique) {
    EXPECT_LE(std::abs(c - c0), 10);
    EXPECT_LE(std::abs(r - r0), 8);
  }
  // The order begins with the camera row, outward, then the next rows.
  const std::vector<std::pair<int, int>> first = {
      {c0, r0}, {c0 + 1, r0}, {c0 - 1, r0}, {c0 + 2, r0}, {c0 - 2, r0}};
  EXPECT_EQ(std::vector(cells.begin(), cells.begin() + 5), first);
  // Rows after the camera's come in pairs, the one below before the one above. At each column
  // distance the lower row gives its right and left cells before the upper row does.
  const std::vector<std::pair<int, int>> nextRows = {
      {c0, r0 + 1},     {c0, r0 - 1},     {c0 + 1, r0 + 1}, {c0 - 1, r0 + 1},
      {c0 + 1, r0 - 1}, {c0 - 1, r0 - 1}, {c0 + 2, r0 + 1}};
  // The camera row fills entries 0 to 20, so the first pair of rows starts at entry 21.
  EXPECT_EQ(std::vector(cells.begin() + 21, cells.begin() + 28), nextRows);
  // Row distance never falls, and within a pair of rows neither does the
  // column distance: later cells, further out, cover earlier ones.
  for (size_t i = 1; i < cells.size(); ++i) {
    const int rowBefore = std::abs(cells[i - 1].second - r0);
    const int row = std::abs(cells[i].second - r0);
    ASSERT_LE(rowBefore, row) << i;
    if (row == rowBefore) {
      ASSERT_LE(std::abs(cells[i - 1].first - c0), std::abs(cells[i].first - c0)) << i;
    }
  }
}

// The offset is the cell's position less the camera's, to the pixel: cell 30 starts at 1920, so a
// camera at 1940 draws it at -20. The 63-pixel case shows that the offset is not rounded to a
// whole cell.
TEST_F(CaveDraw, ACameraRightOfACellShiftsItLeft) {
  struct TCase {
    int camX, camY, x, y;
  } cases[] = {{64 * 30, 64 * 30, 0, 0},
               {64 * 30 + 20, 64 * 30, -20, 0},
               {64 * 30 + 63, 64 * 30 + 1, -63, -1},
               {64 * 30, 64 * 30 + 40, 0, -40}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.camX << ", " << c.camY);
    FillCave(64, 64, WALL, WALL_SET1);
    // One exit among walls gives a frame that can appear at only one place, so a single call
    // identifies the cell.
    SetCell(30, 30, EXIT_CLOSED);
    ClearCalls();
    level->Draw(c.camX, c.camY, 0);
    int found = 0;
    for (const plat::TDrawCall& call : CallsOf(imgTiles)) {
      if (call.frame != objImages[EXIT_CLOSED]) continue;
      ++found;
      EXPECT_EQ(call.x, c.x);
      EXPECT_EQ(call.y, c.y);
    }
    EXPECT_EQ(found, 1);
  }
}

// The camera stands on the only cell of a 1 x 1 cave. Of the 357 cells on the screen one is the
// wall, at the origin, and the other 356 show the padding code given as the last argument of
// FillCave.
TEST_F(CaveDraw, CellsBeyondTheCaveShowThePaddingTile) {
  FillCave(1, 1, WALL, WALL_SET0_STYLE1);
  level->Draw(0, 0, 0);
  int padding = 0, cave = 0;
  for (const plat::TDrawCall& call : CallsOf(imgTiles)) {
    if (call.frame == objImages[WALL_SET0_STYLE1]) ++padding;
    if (call.frame == objImages[WALL]) {
      ++cave;
      EXPECT_EQ(call.x, 0);
      EXPECT_EQ(call.y, 0);
    }
  }
  EXPECT_EQ(cave, 1);
  EXPECT_EQ(padding, 21 * 17 - 1);
}

TEST_F(CaveDraw, TheBackdropAndTheDustMoveAtTheirOwnPace) {
  FillCave(4, 4, EMPTY, WALL_SET1);
  level->background = 2;
  level->Draw(101, 30, 0);
  ASSERT_FALSE(Calls().empty());
  const plat::TDrawCall& back = Calls().front();
  EXPECT_EQ(back.kind, plat::DrawKind::TiledImage);
  EXPECT_EQ(back.image, imgBacks);
  EXPECT_EQ(back.frame, 2);
  EXPECT_EQ(back.x, -71);  // floor(-70.7)
  EXPECT_EQ(back.y, -21);
  const plat::TDrawCall& dust = Calls().back();
  EXPECT_EQ(dust.kind, plat::DrawKind::TiledImage);
  EXPECT_EQ(dust.image, imgDust);
  EXPECT_EQ(dust.x, -122);  // floor(-121.2)
  EXPECT_EQ(dust.y, -36);
  EXPECT_EQ(dust.state.originX, 512);
  // Starting from -1 makes sure that the zeros are read from the backend: Draw must put the origin
  // back after moving it to the screen centre.
  float ox = -1, oy = -1;
  plat::GetOrigin(ox, oy);
  EXPECT_EQ(ox, 0);
  EXPECT_EQ(oy, 0);

  showDust = 0;
  ClearCalls();
  level->Draw(101, 30, 0);
  EXPECT_TRUE(CallsOf(imgDust).empty());
}

// What a cell inside the cave shows of its two layers.
struct TCellCase {
  const char* name;
  int object, base;
  std::vector<int> tileFrames;  // imgTiles frames drawn at the cell
  int earthQuarters;            // imgEarth calls
  int gems;                     // imgGems calls
};

// The cases pair an object with the base beneath it. A mover that has its own drawing leaves only
// the base visible here, while the monster's tile comes after the key it covers. The player has no
// tile in any case because Draw is called without it.
TEST_F(CaveDraw, ACellShowsItsBaseUnderAMoverAndItsObject) {
  const TCellCase cases[] = {
      {"empty", EMPTY, EMPTY, {}, 0, 0},
      {"a resting boulder is left to the boulders", BOULDER, EMPTY, {}, 0, 0},
      {"a resting egg keeps its still picture", EGG, EMPTY, {objImages[EGG]}, 0, 0},
      {"a hatching egg", CRACKED_EGG, EMPTY, {objImages[CRACKED_EGG]}, 0, 0},
      {"a rock moving over a switch", MOVING_ROCK, DOOR_SWITCH, {objImages[DOOR_SWITCH]}, 0, 0},
      {"the player over an open door", PLAYER, TIME_DOOR_OPEN, {objImages[TIME_DOOR_OPEN]}, 0, 0},
      {"the player entering earth", PLAYER, EARTH, {}, 4, 0},
      {"the player entering a gem", PLAYER, GEM, {}, 0, 1},
      {"earth", EARTH, EARTH, {}, 4, 0},
      {"a gem", GEM, GEM, {}, 0, 1},
      {"a key", KEY_3, KEY_3, {objImages[KEY_3]}, 0, 0},
      {"a monster over a key", MONSTER, KEY_1, {objImages[KEY_1], objImages[MONSTER]}, 0, 0},
  };
  for (const TCellCase& c : cases) {
    SCOPED_TRACE(c.name);
    FillCave(3, 3, EMPTY, WALL_SET1);
    SetCell(1, 1, c.object, c.base);
    // Gems outlive a case, so one left from an earlier row would be counted in the next.
    TGem::DeleteAll();
    // The test looks at the base, not the object, because a gem being entered by the player is
    // still in the base layer and must still be drawn.
    if (c.base == GEM) TGem::Create(1, 1);
    TEarth::Init();
    ClearCalls();
    // A camera at (64, 64) puts cell (1, 1) at offset (0, 0), which is how the loop below keeps
    // the padding tiles out of the list. The earth and gem counts need no such filter, as no other
    // cell holds either.
    level->Draw(64, 64, 0);
    std::vector<int> frames;
    for (const plat::TDrawCall& call : CallsOf(imgTiles))
      if (call.x == 0 && call.y == 0) frames.push_back(call.frame);
    // The comparison includes the order, so a base drawn over its object fails even when both
    // frames are present.
    EXPECT_EQ(frames, c.tileFrames);
    EXPECT_EQ(CallsOf(imgEarth).size(), size_t(c.earthQuarters));
    EXPECT_EQ(CallsOf(imgGems).size(), size_t(c.gems));
  }
  TGem::DeleteAll();
}

// One animation belongs to an object and the other to the base under a player, so both layers are
// covered. The camera is on column 1, which puts the key at x = 0 and the timer at x = 64.
TEST_F(CaveDraw, ATileAnimationTakesThePlaceOfTheStillFrame) {
  FillCave(3, 3, EMPTY, WALL_SET1);
  Animate(KEY_2, 40);
  Animate(TIMER_RESET, 41);
  SetCell(1, 1, KEY_2);
  SetCell(2, 1, PLAYER, TIMER_RESET);
  level->Draw(64, 64, 0);
  std::vector<std::pair<int, int>> anims;
  for (const plat::TDrawCall& call : CallsOf(imgAnimTiles))
    anims.emplace_back(int(call.x), call.frame);
  EXPECT_EQ(anims, (std::vector<std::pair<int, int>>{{0, 40}, {64, 41}}));
  for (const plat::TDrawCall& call : CallsOf(imgTiles)) {
    EXPECT_NE(call.frame, objImages[KEY_2]);
    EXPECT_NE(call.frame, objImages[TIMER_RESET]);
  }
}

// The number appears from 19 downwards and only on an open door: 20 is the first value that shows
// nothing, and a closed door shows nothing even at 5.
TEST_F(CaveDraw, AnOpenTimeDoorCountsItsLastNineteenSecondsInYellow) {
  struct TCase {
    int code, doorTime;
    const char* shown;
  } cases[] = {{TIME_DOOR_OPEN, 19, "19"},
               {TIME_DOOR_OPEN, 7, "7"},
               {TIME_DOOR_OPEN, 20, ""},
               {TIME_DOOR_CLOSED, 5, ""}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.code << " " << c.doorTime);
    FillCave(3, 3, EMPTY, WALL_SET1);
    SetCell(1, 1, c.code);
    level->doorTime = c.doorTime;
    // Three different values, none of them the yellow's 255 or 0, make a channel that is not
    // restored, or is swapped with another, show up in the checks below.
    plat::SetColor(200, 150, 100);
    ClearCalls();
    level->Draw(64, 64, 0);
    EXPECT_EQ(MainFontText(), c.shown);
    for (const plat::TDrawCall& call : CallsOf(imgFontSmall)) {
      EXPECT_EQ(call.state.red, 255);
      EXPECT_EQ(call.state.green, 255);
      EXPECT_EQ(call.state.blue, 0);
      EXPECT_NEAR(call.x, 0, 10);  // centred on the door
    }
    // The colour found on entry is back for everything after.
    EXPECT_EQ(level->curRed, 200);
    EXPECT_EQ(Calls().back().state.red, 200);
    int r = 0, g = 0, b = 0;
    plat::GetColor(r, g, b);
    EXPECT_EQ(r, 200);
    EXPECT_EQ(g, 150);
    EXPECT_EQ(b, 100);
  }
  plat::SetColor(255, 255, 255);
}

TEST_F(CaveDraw, LivePadsMarkTheirTargets) {
  FillCave(8, 8, EMPTY, WALL_SET1);
  Animate(PAD_TARGET, 55);
  level->numPads = 2;
  // A record holds the pad's column and row, then its target's. A negative first value marks a
  // used pad, which still counts in numPads and has to be skipped by the drawing.
  const int records[2][4] = {{1, 1, 5, 2}, {-1, 3, 6, 6}};
  for (int i = 0; i < 2; ++i)
    for (int v = 0; v < 4; ++v) level->pads[i][v] = records[i][v];
  level->Draw(64 * 3, 64 * 3, 0);
  const auto marks = CallsOf(imgAnimTiles);
  ASSERT_EQ(marks.size(), 1u) << "a used pad shows no mark";
  EXPECT_EQ(marks[0].frame, 55);
  // The target (5, 2) seen from a camera on cell (3, 3) is at 320 - 192 = 128 and 128 - 192 = -64.
  EXPECT_EQ(marks[0].x, 64 * 5 - 64 * 3);
  EXPECT_EQ(marks[0].y, 64 * 2 - 64 * 3);
}

// No player code is put into the cave; the last argument of Draw alone brings the figure. Its
// bubble sits half a cell to the right and one cell up, and with 400 ticks left it is still fully
// opaque.
TEST_F(CaveDraw, ThePlayerAndItsBubbleAreDrawnAtTheScreenCentre) {
  FillCave(3, 3, EMPTY, WALL_SET1);
  level->bubble = BUBBLE_EXIT_OPEN;
  level->bubbleTime = 400;
  level->Draw(64, 64, 1);
  const auto nubbs = CallsOf(imgNubb);
  ASSERT_EQ(nubbs.size(), 1u);
  EXPECT_EQ(nubbs[0].x, 0);
  EXPECT_EQ(nubbs[0].y, 0);
  EXPECT_EQ(nubbs[0].state.originX, 512);
  const auto bubbles = CallsOf(imgBubbles);
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_EQ(bubbles[0].frame, BUBBLE_EXIT_OPEN);
  EXPECT_EQ(bubbles[0].x, 32);
  EXPECT_EQ(bubbles[0].y, -64);
  EXPECT_EQ(bubbles[0].state.alpha, 1.0f);
}

// Below 100 ticks the opacity is the time left divided by 100, so 50 gives 0.5 and 99 gives 0.99.
// The last three cases have a bubble with plenty of time, which shows that travel, death or a
// missing player each hide it without help from the others.
TEST_F(CaveDraw, TheBubbleFadesInItsLastHundredTicksAndHidesWhenItShould) {
  struct TCase {
    const char* name;
    int bubble, bubbleTime, travel, dying, withPlayer;
    float alpha;  // 0 for no bubble
  } cases[] = {
      {"fading", BUBBLE_TIME_LOW, 50, teleNone, deathNone, 1, 0.5f},
      {"just fading", BUBBLE_USE_SWITCH, 99, teleNone, deathNone, 1, 0.99f},
      {"none", BUBBLE_NONE, 400, teleNone, deathNone, 1, 0},
      {"on a journey", BUBBLE_TIME_LOW, 400, teleArrive, deathNone, 1, 0},
      {"dying", BUBBLE_TIME_LOW, 400, teleNone, deathKilled, 1, 0},
      {"without the player", BUBBLE_TIME_LOW, 400, teleNone, deathNone, 0, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    FillCave(3, 3, EMPTY, WALL_SET1);
    level->bubble = c.bubble;
    level->bubbleTime = c.bubbleTime;
    teleport = c.travel;
    player->dying = c.dying;
    ClearCalls();
    level->Draw(64, 64, c.withPlayer);
    const auto bubbles = CallsOf(imgBubbles);
    // An expected alpha of 0 stands for no call at all. The assertion also stops the test before
    // an empty list is indexed below.
    ASSERT_EQ(bubbles.size(), c.alpha > 0 ? 1u : 0u);
    if (c.alpha > 0) {
      EXPECT_FLOAT_EQ(bubbles[0].state.alpha, c.alpha);
    }
    // The fade must not leak out of Draw, or whatever is drawn next would be translucent too.
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
    if (!c.withPlayer) {
      EXPECT_TRUE(CallsOf(imgNubb).empty());
    }
  }
  // The journey and the dying state live outside the cave, so they are put back by hand after the
  // cases have changed them.
  teleport = teleNone;
  player->dying = deathNone;
}

TEST_F(CaveDraw, APreparedCaveDrawsItsMoversAndPicksUps) {
  PrepareSource(FixtureText("player_caves.txt"));  // the open room
  TBoulder::Create(BOULDER, 2, 1);
  TGem::Create(3, 1);
  SetCell(3, 1, GEM);
  // The camera follows the player's own pixel position, so the expected offsets are worked out
  // from it instead of being fixed numbers.
  level->Draw(player->x, player->y, 1);
  bool rock = false;
  for (const plat::TDrawCall& call : CallsOf(imgTiles))
    rock |= call.frame == objImages[BOULDER] && call.x == 2 * 64 - player->x;
  EXPECT_TRUE(rock) << "the boulders draw their rocks";
  const auto gems = CallsOf(imgGems);
  // Exactly one gem also means that the room brought none of its own, so the first entry is the
  // one created above.
  ASSERT_EQ(gems.size(), 1u);
  EXPECT_EQ(gems[0].x, 3 * 64 - player->x);
  EXPECT_EQ(gems[0].y, 64 - player->y);
  EXPECT_EQ(CallsOf(imgNubb).size(), 1u);
}

}  // namespace
