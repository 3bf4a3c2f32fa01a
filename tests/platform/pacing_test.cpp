// Frame pacing on the fake clock: the default synchronisation in a window
// and in full screen, and flips that should wait for the vertical blank
// but come back at once, as the headless backend's do.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/display.h"
#include "platform/graphics.h"
#include "support/headless.h"

namespace {

struct TPacingCase {
  std::string name;
  int depth, hertz, desktopHertz;  // depth 0: a window
  int sync;
  uint32_t work;  // ms of the clock each frame takes before its flip
  int frames;
  uint32_t least, most;  // the clock after the last flip
  bool vsync;            // what the flips ask of the backend
};

class PacingTest : public ::testing::TestWithParam<TPacingCase> {};

TEST_P(PacingTest, FramesFollowTheRateWithoutSpinning) {
  const TPacingCase& c = GetParam();
  plat::THeadlessBackend& backend = plat::InstallHeadless();
  backend.desktop.hertz = c.desktopHertz;
  ASSERT_TRUE(plat::Graphics(1024, 768, c.depth, c.hertz));
  for (int frame = 0; frame < c.frames; ++frame) {
    backend.Advance(c.work);
    plat::Flip(c.sync);
  }
  EXPECT_GE(backend.now, c.least);
  EXPECT_LE(backend.now, c.most);
  ASSERT_EQ(backend.frames.size(), size_t(c.frames));
  EXPECT_EQ(backend.frames.back().vsync, c.vsync);
}

// 60 flips at 60 Hz end after 59 periods, 983 ms; the sleeps are whole ms
// and never pass the schedule.
INSTANTIATE_TEST_SUITE_P(
    Flips, PacingTest,
    ::testing::Values(TPacingCase{"WindowDefaultSleepsToItsRate", 0, 60, 60, plat::SYNC_DEFAULT, 0,
                                  60, 982, 984, false},
                      TPacingCase{"FullScreenDefaultThatDoesNotWaitSleepsToItsRate", 32, 60, 60,
                                  plat::SYNC_DEFAULT, 0, 60, 982, 984, true},
                      TPacingCase{"FullScreenDefaultTopsUpShortFrames", 32, 60, 60,
                                  plat::SYNC_DEFAULT, 8, 60, 990, 992, true},
                      TPacingCase{"AFlipThatWaitedIsNotDelayedFurther", 32, 60, 60,
                                  plat::SYNC_DEFAULT, 17, 60, 1020, 1020, true},
                      TPacingCase{"VSyncWithoutASurfaceRateTakesTheDesktops", 0, 0, 75,
                                  plat::SYNC_ON, 0, 76, 998, 1000, true},
                      TPacingCase{"VSyncWithNoRateAnywhereTakes60", 0, 0, 0, plat::SYNC_ON, 0, 61,
                                  998, 1000, true},
                      TPacingCase{"VSyncOffNeverWaits", 32, 60, 60, plat::SYNC_OFF, 0, 60, 0, 0,
                                  false},
                      TPacingCase{"DefaultAtRateZeroPresentsAtOnce", 32, 0, 60, plat::SYNC_DEFAULT,
                                  0, 60, 0, 0, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
