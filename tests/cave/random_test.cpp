// The shared generator against the reference MT19937 outputs.
#include "cave/random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, ReferenceOutputsAfterSeeding) {
  SeedRand(5489);
  EXPECT_EQ(Rand32(), 3499211612u);
  EXPECT_EQ(Rand32(), 581869302u);
  EXPECT_EQ(Rand32(), 3890346734u);
  // Seeding again partway through a sequence has to replace the whole state, so nothing of the
  // earlier seed shows in these outputs.
  SeedRand(1);
  EXPECT_EQ(Rand32(), 1791095845u);
  EXPECT_EQ(Rand32(), 4282876139u);
}

TEST(Random, NegativeSeedUsesItsBitPattern) {
  SeedRand(-1);
  const uint32_t first = Rand32();
  SeedRand(int32_t(0xFFFFFFFFu));
  EXPECT_EQ(Rand32(), first);
  // Zero is an ordinary seed with a sequence of its own.
  SeedRand(0);
  EXPECT_EQ(Rand32(), 2357136044u);
}

// With these outputs the results are 612, 10 + 3 = 13 and -5 + 10 = 5. The remainder is taken
// unsigned, as two of the three draws exceed the signed range.
TEST(Random, ReductionsAreOneDrawModuloTheSpan) {
  SeedRand(5489);
  EXPECT_EQ(RandMax(1000), int(3499211612u % 1000));
  EXPECT_EQ(RandRange(10, 20), 10 + int(581869302u % 11));
  EXPECT_EQ(RandRange(-5, 5), -5 + int(3890346734u % 11));
}

// A span of one has a single possible result but still consumes a draw, which keeps later draws in
// step.
TEST(Random, DegenerateRanges) {
  SeedRand(5489);
  EXPECT_EQ(RandMax(1), 0);       // consumes 3499211612
  EXPECT_EQ(RandRange(7, 7), 7);  // consumes 581869302
  EXPECT_EQ(Rand32(), 3890346734u);
  // A count of 0 gives 0 without dividing, and draws nothing.
  EXPECT_EQ(RandMax(0), 0);
  SeedRand(5489);
  EXPECT_EQ(RandMax(0), 0);
  EXPECT_EQ(Rand32(), 3499211612u);
  // The whole 32-bit range.
  SeedRand(5489);
  // The span of 2^32 wraps to 0 in 32 bits, so the draw is used whole and added to INT32_MIN.
  EXPECT_EQ(uint32_t(RandRange(INT32_MIN, INT32_MAX)), 3499211612u + 0x80000000u);
}

// Each bound has a chance of 1 in 1001 per draw, so 20000 draws are ample.
TEST(Random, InclusiveBoundsAreReached) {
  SeedRand(12345);
  bool low = false, high = false;
  for (int i = 0; i < 20000 && !(low && high); ++i) {
    const int r = RandRange(1000, 2000);
    ASSERT_GE(r, 1000);
    ASSERT_LE(r, 2000);
    low = low || r == 1000;
    high = high || r == 2000;
  }
  EXPECT_TRUE(low);
  EXPECT_TRUE(high);
}

}  // namespace
