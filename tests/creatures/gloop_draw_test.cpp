// Gloop drawn cell by cell: the quarter tiles that join grown neighbours,
// the fading alpha, the surface animation on top, the player over gloop and
// the cave's edge, read back from the recorded draw calls.
#include <gtest/gtest.h>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/tile_anims.h"

namespace {

// Sets a small pattern of gloop above a wall row and a row for player and exit, then draws one
// cell at a time and reads back the frames chosen for its quarters.
class GloopDrawing : public TCreaturesTest {
 protected:
  // A 5 x 5 cave ('g' grown gloop) with the player and exit below it.
  void Cave(const std::string& rows) { PrepareMap(rows + "#####\n@:::E\n"); }
  // The quarters of a cell, top-left, top-right, bottom-left, bottom-right.
  std::vector<int> Quarters(int x, int y) {
    // Cleared first, so that the frames returned belong to this one cell.
    ClearCalls();
    TGloop::Draw(x, y, 100, 200);
    return FramesOf(imgGloop);
  }
  // A larger fade is fainter gloop: 0 is fully grown and 50 invisible. The cell must exist in the
  // gloop grid.
  void Fade(int x, int y, int fade) {
    TGloop::map[x][y]->fade = fade;
    TGloop::map[x][y]->deadly = 0;
  }
};

// Each quarter depends on the two sides it touches and the diagonal between them. For the top-left
// one, neither side gives 1, left alone 5, above alone 8, both without the diagonal 9, and all
// three 0. In the corner case the cells outside the cave join nothing, so the result equals that
// of the same shape inside.
TEST_F(GloopDrawing, QuartersJoinTheGrownGloopAround) {
  using V = std::vector<int>;
  const struct {
    const char* what;
    const char* rows;
    int x, y;
    V frames;
  } cases[] = {
      {"a lone cell: four outer corners", ".....\n.....\n..g..\n.....\n.....\n", 2, 2,
       V{1, 2, 4, 3}},
      {"all eight around", ".....\n.ggg.\n.ggg.\n.ggg.\n.....\n", 2, 2, V{0, 0, 0, 0}},
      {"a row of three, left", ".....\n.....\n.ggg.\n.....\n.....\n", 1, 2, V{1, 5, 4, 7}},
      {"a row of three, middle", ".....\n.....\n.ggg.\n.....\n.....\n", 2, 2, V{5, 5, 7, 7}},
      {"a row of three, right", ".....\n.....\n.ggg.\n.....\n.....\n", 3, 2, V{5, 2, 7, 3}},
      {"above and left, not above-left", ".....\n..g..\n.gg..\n.....\n.....\n", 2, 2,
       V{9, 6, 7, 3}},
      {"a column: edges along the sides", ".....\n..g..\n..g..\n..g..\n.....\n", 2, 2,
       V{8, 6, 8, 6}},
      {"below and right, not below-right", ".....\n.....\n..gg.\n..g..\n.....\n", 2, 2,
       V{1, 5, 8, 11}},
      {"at the cave's corner", "gg...\ng....\n.....\n.....\n.....\n", 0, 0, V{1, 5, 8, 11}},
  };
  for (const auto& c : cases) {
    Cave(c.rows);
    EXPECT_EQ(Quarters(c.x, c.y), c.frames) << c.what;
  }
}

TEST_F(GloopDrawing, QuartersSitSixteenPixelsFromTheCentreUnderTheSurface) {
  Cave(".....\n.....\n..g..\n.....\n.....\n");
  TAnim surface;
  surface.obj = GLOOP;
  surface.anim = {3, 4};
  // An index into the sequence above, so the frame drawn is 4.
  surface.frame = 1;
  tileAnims[GLOOP] = &surface;
  // An odd alpha set beforehand shows that Draw uses its own 0.8 and leaves 1 behind instead of
  // putting the caller's value back.
  plat::SetAlpha(0.3f);
  Quarters(2, 2);
  const auto quarters = CallsOf(imgGloop);
  ASSERT_EQ(quarters.size(), 4u);
  // Quarters of 32 pixels centred 16 off (100, 200) cover exactly the 64 pixel cell, x from 68 to
  // 132.
  const float at[4][2] = {{84, 184}, {116, 184}, {84, 216}, {116, 216}};
  for (int q = 0; q < 4; ++q) {
    EXPECT_EQ(quarters[size_t(q)].x, at[q][0]) << q;
    EXPECT_EQ(quarters[size_t(q)].y, at[q][1]) << q;
    EXPECT_EQ(quarters[size_t(q)].state.alpha, 0.8f);
  }
  const auto overlay = CallsOf(imgAnimTiles);
  ASSERT_EQ(overlay.size(), 1u);
  EXPECT_EQ(overlay[0].frame, 4);
  EXPECT_EQ(overlay[0].x, 100.0f);
  EXPECT_EQ(overlay[0].state.alpha, 0.8f);
  EXPECT_EQ(backend->pending.back().image, imgAnimTiles) << "the surface on top";
  EXPECT_EQ(plat::GetAlpha(), 1.0f);

  tileAnims[GLOOP] = nullptr;  // without the surface, the quarters alone
  Quarters(2, 2);
  EXPECT_EQ(CallsOf(imgGloop).size(), 4u);
  EXPECT_TRUE(CallsOf(imgAnimTiles).empty());
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(GloopDrawing, GloopFadingInJoinsNothingAndShowsByItsFade) {
  Cave(".....\n.....\n.gg..\n.....\n.....\n");
  Fade(2, 2, 1);
  // Joining is one-sided here: the grown cell treats the fading one as empty, while the fading
  // cell still draws its edge towards the grown one.
  EXPECT_EQ(Quarters(1, 2), (std::vector<int>{1, 2, 4, 3})) << "the fading neighbour is empty";
  EXPECT_EQ(Quarters(2, 2), (std::vector<int>{5, 2, 7, 3})) << "the fading cell joins";
  // The alpha falls evenly with the fade, 0.8 * (1 - fade / 50): 1 gives 0.784, 25 gives 0.4 and
  // 50 gives 0.
  EXPECT_FLOAT_EQ(CallsOf(imgGloop)[0].state.alpha, 0.784f);
  Fade(2, 2, 50);
  Quarters(2, 2);
  EXPECT_EQ(CallsOf(imgGloop)[0].state.alpha, 0.0f);
  Fade(2, 2, 25);
  Quarters(2, 2);
  EXPECT_FLOAT_EQ(CallsOf(imgGloop)[0].state.alpha, 0.4f);
}

TEST_F(GloopDrawing, ThePlayerOverGloopKeepsItsJoins) {
  Cave(".....\n.....\n.gg..\n.....\n.....\n");
  PlacePlayer(2, 2);
  // The object layer holds the player's mark here, yet the gloop beneath is reported, so the
  // neighbour's edge stays open.
  EXPECT_EQ(TGloop::ReadMap(2, 2), GLOOP);
  EXPECT_EQ(Quarters(1, 2), (std::vector<int>{1, 5, 4, 7}));
  Fade(2, 2, 10);
  EXPECT_EQ(TGloop::ReadMap(2, 2), EMPTY);
  EXPECT_EQ(Quarters(1, 2), (std::vector<int>{1, 2, 4, 3}));
  // Reading for joins changes nothing; a monster's mark does not join.
  cave().SetObject(3, 3, MONSTER);
  EXPECT_EQ(TGloop::ReadMap(3, 3), MONSTER);
  // Outside the cave reads as wall, which lets cells at the edge look up their neighbours without
  // a range check of their own.
  EXPECT_EQ(TGloop::ReadMap(-1, 2), WALL_SET1);
  EXPECT_EQ(TGloop::ReadMap(0, 0), EMPTY);
}

}  // namespace
