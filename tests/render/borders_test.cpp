// Bordered boxes in their four styles and sizes, and the pointer policy.
#include "render/borders.h"

#include "loop/input.h"
#include "media/assets.h"
#include "render_test.h"
#include "startup/settings.h"

namespace {

// Checks where DrawBorder puts the cells of a box, and when the game's own pointer is drawn, from
// the draw calls that the test backend records. The geometry tests draw one box and compare its
// calls by index, so the order counts too: corners, top and bottom, sides, centre. The pointer
// tests set fullscreen and customCursors first, because ShowPointer and DrawMouse choose by them
// between the platform's pointer and a drawn arrow.
class BordersTest : public TRenderTest {};

// One cell of a box: its part (0..8 in reading order), place and scale.
struct TCell {
  int part;
  // Cells are 16 pixels square, so a scale of 6 covers 96 pixels.
  float x, y, scaleX, scaleY;
};

void ExpectCells(const std::vector<plat::TDrawCall>& calls, int style,
                 const std::vector<TCell>& cells, const char* what) {
  // A wrong count ends this helper here, before the loop could index past the end of calls.
  ASSERT_EQ(calls.size(), cells.size()) << what << " style " << style;
  for (size_t k = 0; k < cells.size(); ++k) {
    const TCell& cell = cells[k];
    // Each style has nine frames in a row: cell 8 of style 2 is frame 26.
    EXPECT_EQ(calls[k].frame, 9 * style + cell.part) << what << " cell " << k;
    EXPECT_FLOAT_EQ(calls[k].x, cell.x) << what << " cell " << k;
    EXPECT_FLOAT_EQ(calls[k].y, cell.y) << what << " cell " << k;
    EXPECT_FLOAT_EQ(calls[k].state.scaleX, cell.scaleX) << what << " cell " << k;
    EXPECT_FLOAT_EQ(calls[k].state.scaleY, cell.scaleY) << what << " cell " << k;
  }
}

TEST_F(BordersTest, SmallestBoxIsItsFourCorners) {
  for (int style : {BORDER_FRAME, BORDER_BOX, BORDER_PANEL, BORDER_HUD}) {
    ClearCalls();
    DrawBorder(100, 200, 32, 32, style, 0);
    ExpectCells(
        Calls(), style,
        {{0, 100, 200, 1, 1}, {2, 116, 200, 1, 1}, {6, 100, 216, 1, 1}, {8, 116, 216, 1, 1}},
        "32 x 32");
  }
}

TEST_F(BordersTest, LoadingBoxStretchesOnlyTopAndBottom) {
  for (int style : {BORDER_FRAME, BORDER_BOX, BORDER_PANEL, BORDER_HUD}) {
    ClearCalls();
    // The corners take 32 of the 128 pixels, leaving 96, which is 6 cells of 16. The height of 32
    // leaves nothing for the sides.
    DrawBorder(880, 720, 128, 32, style, 0);
    // The upper cells rest directly on the lower ones.
    ExpectCells(Calls(), style,
                {{0, 880, 720, 1, 1},
                 {2, 992, 720, 1, 1},
                 {6, 880, 736, 1, 1},
                 {8, 992, 736, 1, 1},
                 {1, 896, 720, 6, 1},
                 {7, 896, 736, 6, 1}},
                "128 x 32");
  }
}

TEST_F(BordersTest, BoxBelowThirtyTwoOverlapsItsCornersAndHasNoEdges) {
  for (int style : {BORDER_FRAME, BORDER_BOX, BORDER_PANEL, BORDER_HUD}) {
    ClearCalls();
    // The right corners stand at 20 - 16 = 4, over the left ones. The last argument asks for a
    // filled centre, yet a width below 32 leaves none to draw.
    DrawBorder(0, 0, 20, 48, style, 1);
    // No edges across and no centre (there is no room for one); the sides
    // stretch over the 16 pixels between the corners.
    ExpectCells(Calls(), style,
                {{0, 0, 0, 1, 1},
                 {2, 4, 0, 1, 1},
                 {6, 0, 32, 1, 1},
                 {8, 4, 32, 1, 1},
                 {3, 0, 16, 1, 1},
                 {5, 4, 16, 1, 1}},
                "20 x 48");
  }
}

TEST_F(BordersTest, FilledBoxStretchesEdgesAndCentreBetweenTheCorners) {
  for (int style : {BORDER_FRAME, BORDER_BOX, BORDER_PANEL, BORDER_HUD}) {
    ClearCalls();
    // (100 - 32) / 16 gives 4.25 across and (60 - 32) / 16 gives 1.75 down.
    DrawBorder(10, 20, 100, 60, style, 1);
    ExpectCells(Calls(), style,
                {{0, 10, 20, 1, 1},
                 {2, 94, 20, 1, 1},
                 {6, 10, 64, 1, 1},
                 {8, 94, 64, 1, 1},
                 {1, 26, 20, 4.25f, 1},
                 {7, 26, 64, 4.25f, 1},
                 {3, 10, 36, 1, 1.75f},
                 {5, 94, 36, 1, 1.75f},
                 {4, 26, 36, 4.25f, 1.75f}},
                "100 x 60");
  }
}

TEST_F(BordersTest, ScreenFrameLeavesTheInsideUntouched) {
  // With 0 as the last argument the centre is left out, so four corners and four edges remain.
  DrawBorder(0, 0, 1024, 768, BORDER_FRAME, 0);
  ASSERT_EQ(Calls().size(), 8u);
  for (const plat::TDrawCall& call : Calls()) EXPECT_NE(call.frame, 4);
}

TEST_F(BordersTest, ScaleIsOneAfterwardsAndColourAndAlphaAreKept) {
  // Uneven values show that DrawBorder sets the scale itself and ends at 1 instead of putting the
  // old one back; a caller that scales must set it again.
  plat::SetScale(3, 0.5f);
  plat::SetColor(150, 100, 50);
  plat::SetAlpha(0.4f);
  DrawBorder(0, 0, 64, 64, BORDER_PANEL, 1);
  EXPECT_FLOAT_EQ(Calls()[0].state.scaleX, 1);  // the corners are never stretched
  EXPECT_EQ(Calls()[0].state.red, 150);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.4f);
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_FLOAT_EQ(plat::GetAlpha(), 0.4f);
}

class PointerTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    // DrawMouse places the arrow from these, 32 further right and down: 332, 232.
    mx = 300;
    my = 200;
  }
};

TEST_F(PointerTest, InAWindowThePlatformPointerShowsAndNothingIsDrawn) {
  fullscreen = 0;
  customCursors = 1;
  HidePointer();
  EXPECT_FALSE(backend->pointerVisible);
  ShowPointer();
  EXPECT_TRUE(backend->pointerVisible);
  EXPECT_EQ(showCursors, 1);
  DrawMouse();
  EXPECT_TRUE(Calls().empty());
  HidePointer();
  EXPECT_FALSE(backend->pointerVisible);
  EXPECT_EQ(showCursors, 0);
}

TEST_F(PointerTest, FullScreenWithCustomPointersDrawsTheCyanArrow) {
  fullscreen = 1;
  customCursors = 1;
  plat::HideMouse();
  // Emptied after the hiding, so that an entry could come from ShowPointer alone.
  backend->pointerLog.clear();
  ShowPointer();
  EXPECT_FALSE(backend->pointerVisible);
  EXPECT_TRUE(backend->pointerLog.empty());
  // Half alpha here shows that DrawMouse sets full alpha for the arrow.
  plat::SetAlpha(0.5f);
  DrawMouse();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].image, imgTiles);
  EXPECT_EQ(Calls()[0].frame, 166);
  EXPECT_EQ(Calls()[0].x, 332);
  EXPECT_EQ(Calls()[0].y, 232);
  EXPECT_EQ(Calls()[0].state.red, 0);
  EXPECT_EQ(Calls()[0].state.green, 255);
  EXPECT_EQ(Calls()[0].state.blue, 255);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 1);
  HidePointer();
  ClearCalls();
  DrawMouse();
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(backend->pointerVisible);
}

TEST_F(PointerTest, FullScreenWithoutCustomPointersUsesThePlatformPointer) {
  fullscreen = 1;
  customCursors = 0;
  ShowPointer();
  EXPECT_TRUE(backend->pointerVisible);
  DrawMouse();
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
