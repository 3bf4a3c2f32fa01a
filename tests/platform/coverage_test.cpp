// Which pixels opaque quads settle: a quad is hidden only when every pixel
// it may touch is marked, whatever the edges' fractions and however the
// rows' words split the box.
#include "platform/coverage.h"

#include <gtest/gtest.h>

namespace {

TEST(CoverageTest, MarksCentresInsideAndCoversOnlyWhatIsMarked) {
  plat::TCoverage coverage;
  coverage.Reset(200, 100);
  EXPECT_FALSE(coverage.Covers({10, 10, 11, 11}));
  EXPECT_TRUE(coverage.Covers({-20, 10, -5, 30})) << "nothing of the frame";
  EXPECT_TRUE(coverage.Covers({10, 10, 10, 30})) << "no width";

  coverage.Mark({60, 10, 130, 20});  // columns 60..129: across words 0, 1 and 2
  struct TCase {
    plat::TBox box;
    bool covered;
  } cases[] = {
      {{60, 10, 130, 20}, true},     {{63, 12, 65, 13}, true},       // a word's edge
      {{59, 10, 130, 20}, false},    {{60, 10, 131, 20}, false},     // a column more
      {{60, 9, 130, 20}, false},     {{60, 10, 130, 21}, false},     // a row more
      {{59.6f, 10, 130, 20}, true},  {{60, 10, 130.4f, 20}, true},   // centres still inside
      {{59.5f, 10, 130, 20}, false}, {{60, 10, 130.5f, 20}, false},  // a centre on the edge
  };
  for (const TCase& c : cases)
    EXPECT_EQ(coverage.Covers(c.box), c.covered)
        << c.box.x0 << "," << c.box.y0 << " .. " << c.box.x1 << "," << c.box.y1;

  // A box whose edges pass through centres marks only the centres inside;
  // marks join up, and a frame's far edge and beyond are handled.
  coverage.Mark({0.5f, 50, 10.5f, 60});  // columns 1..9
  EXPECT_FALSE(coverage.Covers({0, 50, 10, 60}));
  EXPECT_TRUE(coverage.Covers({1, 50, 10, 60}));
  coverage.Mark({10, 50, 300, 60});
  EXPECT_TRUE(coverage.Covers({1, 50, 250, 60}));
  EXPECT_FALSE(coverage.Covers({1, 50, 250, 61}));
  coverage.Mark({-1e30f, 90, 1e30f, 1e30f});
  EXPECT_TRUE(coverage.Covers({0, 90, 200, 100}));
  coverage.Reset(200, 100);
  EXPECT_FALSE(coverage.Covers({60, 10, 130, 20}));
}

}  // namespace
