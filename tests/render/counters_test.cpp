// The task counters: their row, their slides and their drawing.
#include "cave/player.h"
#include "media/assets.h"
#include "render/hud.h"
#include "render_test.h"
#include "startup/settings.h"

namespace {

// Follows the task counters from Set through UpdateValue, Hide and Show to Draw, comparing where a
// plate is (x, y) with where it is going (newX, newY). Set and UpdateValue choose the targets,
// Update moves a plate one pixel per tick, and Draw shows what is on the screen. The counters are
// static, so the calls within a test build on one another and their order matters.
class CountersTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    // The retry test lowers this to 9000; Set then keeps raised plates on the screen instead of
    // starting them from below.
    player->lifeBonus = 10000;  // a level's first attempt
  }
  static const TCounters& C(int index) { return *TCounters::counters[index]; }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) TCounters::Update();
  }
};

TEST_F(CountersTest, InitParksAllSixBelowTheScreenCentre) {
  for (int i = 0; i < NUM_COUNTERS; ++i) {
    EXPECT_EQ(C(i).x, 512);
    EXPECT_EQ(C(i).newX, 512);
    EXPECT_EQ(C(i).y, 768);
    EXPECT_EQ(C(i).newY, 768);
    EXPECT_EQ(C(i).value, 0);
  }
}

TEST_F(CountersTest, AllSixStandEightyApartAndRiseInEightyTicks) {
  TCounters::Set(12, 2, 1, 4, 3, 1);
  EXPECT_EQ(TCounters::num, 6);
  // The row is centred on 512: n plates start at 512 - 40 * (n - 1), so six start at 312 and two
  // at 472.
  const int slots[] = {312, 392, 472, 552, 632, 712};
  for (int i = 0; i < NUM_COUNTERS; ++i) {
    EXPECT_EQ(C(i).x, slots[i]) << i;  // straight up from below
    EXPECT_EQ(C(i).newX, slots[i]) << i;
    EXPECT_EQ(C(i).y, 768);
    EXPECT_EQ(C(i).newY, 688);
  }
  // One pixel per tick: 768 - 79 = 689, one short of the target.
  Ticks(79);
  EXPECT_EQ(C(0).y, 689);
  Ticks(1);
  for (int i = 0; i < NUM_COUNTERS; ++i) EXPECT_EQ(C(i).y, 688);
}

TEST_F(CountersTest, FinishedCounterDropsAndTheRestCloseUp) {
  TCounters::Set(12, 0, 1, 0, 0, 0);
  EXPECT_EQ(C(counterGems).x, 472);
  EXPECT_EQ(C(counterTransporters).x, 552);
  EXPECT_EQ(C(counterSafes).y, 768);
  Ticks(80);
  TCounters::UpdateValue(counterGems, 11);
  EXPECT_EQ(C(counterGems).value, 11);
  EXPECT_EQ(C(counterGems).newY, 688);  // a new number alone moves nothing

  TCounters::UpdateValue(counterGems, 0);
  EXPECT_EQ(TCounters::num, 1);
  EXPECT_EQ(C(counterGems).newY, 768);
  EXPECT_EQ(C(counterTransporters).newX, 512);
  // The remaining plate needs 40 ticks from 552 to 512; the dropping one is then half way, at 688
  // + 40.
  Ticks(40);
  EXPECT_EQ(C(counterTransporters).x, 512);
  EXPECT_EQ(C(counterGems).y, 728);
  Ticks(40);
  EXPECT_EQ(C(counterGems).y, 768);
}

TEST_F(CountersTest, ZeroForACounterAlreadyAtZeroChangesNothing) {
  TCounters::Set(5, 0, 1, 2, 0, 0);
  TCounters::UpdateValue(counterGems, 0);
  // A repeated zero must not take num down a second time, or the row would close up too far.
  TCounters::UpdateValue(counterGems, 0);
  TCounters::UpdateValue(counterSafes, 0);
  EXPECT_EQ(TCounters::num, 2);
  EXPECT_EQ(C(counterTransporters).newX, 472);
  EXPECT_EQ(C(counterMonsters).newX, 552);
}

TEST_F(CountersTest, BadIndexIsIgnored) {
  TCounters::Set(1, 0, 0, 0, 0, 0);
  // These are the indexes just outside the range at either end.
  TCounters::UpdateValue(-1, 0);
  TCounters::UpdateValue(NUM_COUNTERS, 0);
  EXPECT_EQ(TCounters::num, 1);
}

TEST_F(CountersTest, RetryMovesPlatesOnScreenAndRaisesTheOthers) {
  TCounters::Set(12, 0, 1, 0, 0, 0);
  Ticks(80);
  TCounters::UpdateValue(counterGems, 0);
  Ticks(80);
  // After a lost life the level is prepared again with its counts back.
  player->lifeBonus = 9000;
  // The gem plate waits at 768, out of sight, so it can jump to its slot; the transporter plate is
  // visible and slides from 512 to 552.
  TCounters::Set(12, 0, 1, 0, 0, 0);
  EXPECT_EQ(C(counterTransporters).y, 688);  // nothing drops
  EXPECT_EQ(C(counterTransporters).x, 512);
  EXPECT_EQ(C(counterTransporters).newX, 552);
  EXPECT_EQ(C(counterGems).x, 472);  // jumps sideways, then rises
  EXPECT_EQ(C(counterGems).y, 768);
  EXPECT_EQ(C(counterGems).newY, 688);
}

TEST_F(CountersTest, HideAndShow) {
  TCounters::Set(3, 1, 0, 0, 0, 0);
  Ticks(80);
  // 0 sets the targets and lets the plates slide down; 1, further on, puts them at 768 at once.
  TCounters::Hide(0);
  EXPECT_EQ(C(counterGems).newY, 768);
  EXPECT_EQ(C(counterGems).y, 688);
  Ticks(80);
  TCounters::Show();
  EXPECT_EQ(C(counterGems).newY, 688);
  EXPECT_EQ(C(counterTransporters).newY, 768);  // not in use, stays below

  TCounters::Hide(1);
  for (int i = 0; i < NUM_COUNTERS; ++i) EXPECT_EQ(C(i).y, 768);
  TCounters::Show();
  Ticks(79);
  EXPECT_EQ(C(counterSafes).y, 689);
  Ticks(1);
  EXPECT_EQ(C(counterSafes).y, 688);
}

TEST_F(CountersTest, LevelWithoutTasksShowsNoPlate) {
  TCounters::Set(0, 0, 0, 0, 0, 0);
  EXPECT_EQ(TCounters::num, 0);
  Ticks(80);
  TCounters::Draw();
  EXPECT_TRUE(Calls().empty());
}

TEST_F(CountersTest, DrawsPlatesThenIconsAndNumbers) {
  HUDalpha = 0.6f;
  TCounters::Set(12, 0, 0, 0, 0, 1);
  Ticks(80);
  plat::SetColor(10, 20, 30);
  TCounters::Draw();
  const auto icons = CallsOf(imgGameIcons);
  // Two counters are in use, each with a plate and an icon.
  ASSERT_EQ(icons.size(), 4u);
  // Plates first, in the plate colour at the HUD's alpha.
  for (int k : {0, 1}) {
    EXPECT_EQ(icons[k].frame, 6);
    EXPECT_FLOAT_EQ(icons[k].state.alpha, 0.6f);
    EXPECT_EQ(icons[k].state.red, 255);
    EXPECT_EQ(icons[k].state.green, 64);
    EXPECT_EQ(icons[k].state.blue, 64);
  }
  EXPECT_EQ(icons[0].x, 472);
  EXPECT_EQ(icons[1].x, 552);
  EXPECT_EQ(icons[2].frame, counterGems);
  EXPECT_EQ(icons[3].frame, counterExitSwitch);
  EXPECT_EQ(icons[3].x, 552);
  EXPECT_EQ(icons[3].y, 688);
  EXPECT_FLOAT_EQ(icons[3].state.alpha, 1.0f);
  EXPECT_EQ(icons[3].state.red, 255);
  // "12" in the main font, centred on the plate, 36 below its top.
  const auto glyphs = CallsOf(imgFontSmall);
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].frame, '1' - 32);
  // Digits are 10 wide: "12" is 20, so it starts 10 left of the centre, and a single "1" starts 5
  // left.
  EXPECT_EQ(glyphs[0].x, 472 - 10);
  EXPECT_EQ(glyphs[0].y, 688 + 36);
  EXPECT_EQ(glyphs[2].frame, '1' - 32);
  EXPECT_EQ(glyphs[2].x, 552 - 5);
  int r, g, b;
  plat::GetColor(r, g, b);
  // The sum reaches 765 if all three channels are back at 255.
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
}

TEST_F(CountersTest, PlateSlidingOutIsDrawnUntilItLeavesTheScreen) {
  TCounters::Set(1, 0, 0, 0, 0, 0);
  Ticks(80);
  TCounters::UpdateValue(counterGems, 0);
  // The plate is now at 767, with its top row still on the 768-high screen; the next tick takes it
  // off.
  Ticks(79);
  TCounters::Draw();
  EXPECT_EQ(CallsOf(imgGameIcons).size(), 2u);
  ClearCalls();
  Ticks(1);
  TCounters::Draw();
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
