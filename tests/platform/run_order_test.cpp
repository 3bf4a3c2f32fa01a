// How a frame's quads are gathered into runs: side-by-side pictures of
// several kinds share one run per kind, and quads that overlap keep their
// order however they are spread over the frame.
#include "platform/run_order.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct TPlacement {
  int kind;
  plat::TBox box;
  int run;  // expected
};

TEST(RunOrderTest, SideBySideKindsShareRunsAndOverlapsStartNewOnes) {
  const TPlacement placements[] = {
      {0, {0, 0, 64, 64}, 0},        // kind 0 opens run 0
      {1, {64, 0, 128, 64}, 1},      // touching it: no overlap, but another kind
      {0, {128, 0, 192, 64}, 0},     // beside run 1's quad: back into run 0
      {1, {192, 0, 256, 64}, 1},     // and kind 1 into run 1
      {0, {64, 32, 128, 96}, 2},     // over run 1's first quad: after it
      {1, {300, 300, 364, 364}, 1},  // clear of run 2: still run 1
      {1, {100, 90, 110, 100}, 3},   // under run 2's quad: after it
      {2, {0, 0, 1024, 768}, 4},     // everything: a run of its own
      {0, {900, 700, 910, 710}, 5},  // anywhere now overlaps run 4
      {2, {10, 10, 20, 20}, 4},      // run 5's quad is far: back into run 4
  };
  plat::TRunOrder order;
  order.Reset(1024, 768);
  for (const TPlacement& p : placements) {
    SCOPED_TRACE(testing::Message() << "kind " << p.kind << " at " << p.box.x0 << "," << p.box.y0);
    EXPECT_EQ(order.Place(p.kind, p.box), p.run);
  }
  EXPECT_EQ(order.RunCount(), 6);
  EXPECT_EQ(order.KindOf(4), 2);
  EXPECT_EQ(order.KindOf(5), 0);

  // A box only slightly larger than its corners (a turned quad's) touching
  // a later run's quad overlaps it; a new frame starts with no runs.
  order.Reset(1024, 768);
  EXPECT_EQ(order.Place(0, {0, 0, 64, 64}), 0);
  EXPECT_EQ(order.Place(1, {64, 0, 128, 64}), 1);
  EXPECT_EQ(order.Place(0, {128 - 1.0f / 16, 0, 190, 64}), 2);
  // Reaching far beyond the frame's edges changes nothing.
  EXPECT_EQ(order.Place(1, {-500, -500, -400, -400}), 1);
  EXPECT_EQ(order.Place(1, {1500, 1000, 1600, 1100}), 1);
}

// Random boxes of a few kinds: every overlapping pair keeps its order
// (the earlier in an earlier run, or the same run), and kinds are runs'.
TEST(RunOrderTest, OverlappingQuadsNeverChangeOrder) {
  std::mt19937 random(24);
  for (int frame = 0; frame < 20; ++frame) {
    plat::TRunOrder order;
    order.Reset(1024, 768);
    std::vector<TPlacement> placed;
    for (int i = 0; i < 400; ++i) {
      const float x = float(int(random() % 1100) - 40), y = float(int(random() % 840) - 40);
      const float w = float(1 + random() % 200), h = float(1 + random() % 150);
      TPlacement p{int(random() % 4), {x, y, x + w, y + h}, 0};
      p.run = order.Place(p.kind, p.box);
      ASSERT_LT(p.run, order.RunCount());
      ASSERT_EQ(order.KindOf(p.run), p.kind);
      placed.push_back(p);
    }
    for (size_t a = 0; a < placed.size(); ++a)
      for (size_t b = a + 1; b < placed.size(); ++b) {
        const plat::TBox &p = placed[a].box, &q = placed[b].box;
        const bool overlap = p.x0 < q.x1 && q.x0 < p.x1 && p.y0 < q.y1 && q.y0 < p.y1;
        if (overlap) {
          ASSERT_LE(placed[a].run, placed[b].run) << "frame " << frame << ": " << a << ", " << b;
        }
      }
    EXPECT_LT(order.RunCount(), 200) << "runs are shared";
  }
}

}  // namespace
