// Gems: colours in a cycle of six that runs on across levels, the shimmer
// and its pauses, drawing, and removal.
#include <gtest/gtest.h>

#include "cave/random.h"
#include "creatures/creatures.h"
#include "creatures_test.h"
#include "loop/loop.h"
#include "media/assets.h"

namespace {

class Gems : public TCreaturesTest {};

TEST_F(Gems, ColoursCycleInReadingOrderAndAreNeverReset) {
  // SetUp does not touch the colour counter, so earlier tests may have left it anywhere; the
  // cycle's start is set here.
  TGem::nextColour = 0;
  PrepareMap(
      "***.\n"
      ".***\n"
      "*@.E\n");
  // Row by row, left to right. The seventh gem wraps round to colour 6 % 6 = 0, which leaves 1 as
  // the next colour.
  const int cells[7][2] = {{0, 0}, {1, 0}, {2, 0}, {1, 1}, {2, 1}, {3, 1}, {0, 2}};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(TGem::map[cells[i][0]][cells[i][1]]->colour, i % 6) << i;
  EXPECT_EQ(TGem::map[1][0]->x, 64);
  EXPECT_EQ(TGem::map[1][1]->y, 64);
  EXPECT_EQ(TGem::nextColour, 1);
  PrepareMap("*@E\n");  // a new level goes on from there
  EXPECT_EQ(TGem::map[0][0]->colour, 1);
}

TEST_F(Gems, FirstShimmerComesWithinTwoThousandTicks) {
  SeedRand(7);
  std::vector<int> expected;
  for (int i = 0; i < 50; ++i) expected.push_back(RandMax(2000));
  // Seeding again replays the same numbers, so the delays match only if Create draws exactly one
  // per gem, with the limit 2000, and the list keeps the order of creation.
  SeedRand(7);
  for (int i = 0; i < 50; ++i) TGem::Create(i % 64, i / 64);
  int i = 0;
  for (const TGem& gem : TGem::gemList) {
    EXPECT_EQ(gem.animDelay, expected[size_t(i++)]);
    EXPECT_EQ(gem.frame, 0);
  }
}

TEST_F(Gems, AShimmerShowsTwentyOneFramesThenPausesAThousandToTwoThousandTicks) {
  PrepareMap("*@E\n");
  TGem& gem = *TGem::map[0][0];
  gem.animDelay = 0;
  // Drawing comes before the update, so the first pass shows frame 0 and the last frame 20; the
  // 21st update then returns to frame 0 and picks the pause.
  for (int frame = 0; frame < 21; ++frame) {
    ClearCalls();
    TGem::Draw(0, 0, 100, 50);
    EXPECT_EQ(FramesOf(imgShimmer), std::vector<int>{frame});
    EXPECT_EQ(FramesOf(imgGems), std::vector<int>{gem.colour});
    TGem::update();
  }
  EXPECT_EQ(gem.frame, 0);
  EXPECT_GE(gem.animDelay, 1000);
  EXPECT_LE(gem.animDelay, 2000);
  ClearCalls();
  TGem::Draw(0, 0, 100, 50);
  EXPECT_TRUE(CallsOf(imgShimmer).empty());
  ASSERT_EQ(CallsOf(imgGems).size(), 1u);
  EXPECT_EQ(CallsOf(imgGems)[0].x, 100.0f);
  EXPECT_EQ(CallsOf(imgGems)[0].y, 50.0f);
  // During a pause an update only counts the delay down by one.
  const int pause = gem.animDelay;
  TGem::update();
  EXPECT_EQ(gem.animDelay, pause - 1);
}

TEST_F(Gems, TheShimmerGoesOnWhileTheCaveIsFrozen) {
  const struct {
    const char* what;
    float fade;
    int dying, tele;
  } cases[] = {{"a fade", 0.5f, deathNone, teleNone},
               {"a death", 0, deathKilled, teleNone},
               {"a transporter journey", 0, deathNone, teleTravel}};
  for (const auto& c : cases) {
    PrepareMap("*@E\n");
    fadeLevel = c.fade;
    player->dying = c.dying;
    teleport = c.tele;
    // With no delay left each tick advances one frame, so five ticks lead from frame 0 to 5
    // although Tick skips the rocks.
    TGem::map[0][0]->animDelay = 0;
    Tick(5);
    EXPECT_EQ(TGem::map[0][0]->frame, 5) << c.what;
    // These globals outlast the loop pass and would otherwise freeze the next case as well.
    fadeLevel = 0;
    player->dying = deathNone;
    teleport = teleNone;
  }
}

TEST_F(Gems, KillTakesTheGemOutOfGridAndShimmer) {
  PrepareMap("**@E\n");
  TGem* kept = TGem::map[1][0];
  kept->animDelay = 10;
  TGem::Kill(0, 0);
  TGem::Kill(3, 0);  // no gem there: nothing
  EXPECT_FALSE(TGem::map[0][0]);
  ASSERT_EQ(TGem::gemList.size(), 1u);
  // Comparing addresses shows that removing one gem does not move another, so pointers held in the
  // grid stay good.
  EXPECT_EQ(&*TGem::gemList.begin(), kept);
  TGem::update();
  EXPECT_EQ(kept->animDelay, 9);
  TGem::DeleteAll();
  EXPECT_FALSE(TGem::map[1][0]);
  EXPECT_TRUE(TGem::gemList.empty());
}

}  // namespace
