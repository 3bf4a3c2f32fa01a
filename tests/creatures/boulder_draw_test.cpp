// Boulders and eggs drawn in the cave view and on the overview map, read
// back from the recorded draw calls.
#include <gtest/gtest.h>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "media/assets.h"
#include "platform/graphics.h"

namespace {

class BoulderDrawing : public TCreaturesTest {};

// Half-extents at 1024 x 768: (1024 + 64) div 2 and (768 + 64) div 2.
TEST_F(BoulderDrawing, RocksUpToThirtyTwoPixelsBeyondTheScreenAreDrawn) {
  PrepareMap("o@E\n");
  const int rockX = 0, rockY = 0;
  const struct {
    int dx, dy;  // the rock's offset from the camera
    bool drawn;
  } cases[] = {{544, 0, true},  {545, 0, false}, {-544, 0, true},  {-545, 0, false}, {0, 416, true},
               {0, 417, false}, {0, -416, true}, {0, -417, false}, {544, 416, true}, {0, 0, true}};
  for (const auto& c : cases) {
    ClearCalls();
    TBoulder::Draw(rockX - c.dx, rockY - c.dy);
    const auto calls = CallsOf(imgTiles);
    ASSERT_EQ(calls.size(), c.drawn ? 2u : 0u) << c.dx << "," << c.dy;
    if (c.drawn) {
      EXPECT_EQ(calls[0].x, float(c.dx));
      EXPECT_EQ(calls[0].y, float(c.dy));
    }
  }
}

TEST_F(BoulderDrawing, BoulderShadingStaysUprightEggsHaveNone) {
  PrepareMap("oe@E\n");
  TBoulder::map[0][0]->angle = 90;
  TBoulder::map[1][0]->angle = 350;
  plat::SetAlpha(0.5f);
  TBoulder::Draw(64, 0);
  const auto calls = CallsOf(imgTiles);
  ASSERT_EQ(calls.size(), 3u);
  // The rocks in list order, turned, at the alpha in force.
  EXPECT_EQ(calls[0].frame, objImages[BOULDER]);
  EXPECT_EQ(calls[0].state.rotation, 90.0f);
  EXPECT_EQ(calls[0].x, -64.0f);
  EXPECT_EQ(calls[0].state.alpha, 0.5f);
  EXPECT_EQ(calls[1].frame, objImages[EGG]);
  EXPECT_EQ(calls[1].state.rotation, 350.0f);
  EXPECT_EQ(calls[1].x, 0.0f);
  // Then the shading over the boulder alone, upright at 0.9.
  EXPECT_EQ(calls[2].frame, 173);
  EXPECT_EQ(calls[2].x, -64.0f);
  EXPECT_EQ(calls[2].state.rotation, 0.0f);
  EXPECT_EQ(calls[2].state.alpha, 0.9f);
  // What follows is neither turned nor dimmed.
  EXPECT_EQ(plat::GetAlpha(), 0.5f);
  EXPECT_EQ(plat::GetRotation(), 0.0f);
}

TEST_F(BoulderDrawing, TheOverviewMapShowsRocksWhereTheMapDrawsTheirCells) {
  PrepareMap(
      "......\n"
      "......\n"
      "......\n"
      "......\n"
      "......\n"
      "...o.e\n"
      "@....E\n");
  for (int scale : {1, 2}) {
    cave().mapScale = scale;
    ClearCalls();
    plat::SetAlpha(0.5f);
    TBoulder::AddToMap();
    const auto calls = CallsOf(imgTiles);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].x, 48.0f * float(scale)) << scale;
    EXPECT_EQ(calls[0].y, 80.0f * float(scale)) << scale;
    EXPECT_EQ(calls[0].frame, objImages[BOULDER]);
    EXPECT_EQ(calls[0].state.alpha, 0.5f);
    EXPECT_EQ(calls[1].x, 80.0f * float(scale));
    EXPECT_EQ(calls[1].frame, objImages[EGG]);
    EXPECT_EQ(calls[2].frame, 173);
    EXPECT_EQ(calls[2].x, calls[0].x);
    EXPECT_FLOAT_EQ(calls[2].state.alpha, 0.45f);
    EXPECT_EQ(plat::GetAlpha(), 0.5f);
  }
  // A moving rock shows at its exact position between cells.
  TBoulder::map[3][5]->x += 8;
  cave().mapScale = 2;
  ClearCalls();
  TBoulder::AddToMap();
  EXPECT_EQ(CallsOf(imgTiles)[0].x, 100.0f);
}

}  // namespace
