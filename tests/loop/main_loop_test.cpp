// The main loop's passes and ticks on the fake clock: the batch of ticks,
// the cap and the dropped backlog, a reset ending a batch, the 31-bit wrap,
// the frame rate, F11, the quit test, the focus and the fast replay.
#include <gtest/gtest.h>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "loop_fixture.h"
#include "platform/input.h"
#include "startup/settings.h"

namespace {

class MainLoopTest : public TLoopTest {};

TEST_F(MainLoopTest, PassesRunTheTicksTheClockAllowsUpToTheCap) {
  // Equal clocks: the pass only draws.
  LoopPass();
  EXPECT_EQ(logicCycles, 0);
  EXPECT_EQ(backend->frames.size(), 1u);

  // 12 ms later: three ticks, the game clock 3 ms ahead.
  backend->Advance(12);
  LoopPass();  // reads the clock at its end
  LoopPass();
  EXPECT_EQ(logicCycles, 3);
  EXPECT_EQ(gameTime, 1015);
  EXPECT_EQ(systemTime, 1012);

  // 80 ms later: ten ticks, then the rest of the lag is dropped.
  backend->Advance(80);
  LoopPass();
  LoopPass();
  EXPECT_EQ(logicCycles, TICK_CAP);
  EXPECT_EQ(gameTime, 1092);
  EXPECT_EQ(systemTime, 1092);
}

TEST_F(MainLoopTest, AResetDuringATickEndsItsBatch) {
  // The player's own pause; Escape resumes, and the resume flushes input.
  level->active = 1;
  PauseGame();
  backend->Advance(50);
  LoopPass();
  backend->TapKey(27);
  LoopPass();
  EXPECT_EQ(logicCycles, 1);
  EXPECT_EQ(gamePaused, 0);
  EXPECT_EQ(level->active, 1);
  EXPECT_EQ(gameTime, systemTime + TICK_MS) << "the next pass runs no tick";
}

TEST_F(MainLoopTest, TheClockWrapCausesNoBurstOfTicks) {
  backend->now = 0x7ffffff0u;
  ResetTime();
  backend->Advance(30);  // the clock wraps to 14
  LoopPass();
  EXPECT_EQ(systemTime, 14);
  EXPECT_EQ(gameTime, 14);
  LoopPass();
  EXPECT_EQ(logicCycles, 0);
  backend->Advance(10);
  LoopPass();
  LoopPass();
  EXPECT_EQ(logicCycles, 2);

  // The game clock wrapping first runs to the cap, which brings the clocks
  // together again.
  gameTime = 0x7ffffffb;
  systemTime = 0x7fffffff;
  backend->now = 0x7fffffffu;
  LoopPass();
  EXPECT_EQ(logicCycles, TICK_CAP);
  EXPECT_EQ(gameTime, systemTime);
}

TEST_F(MainLoopTest, FrameRateIsMeasuredOverWindowsOfASecond) {
  for (int frame = 0; frame < 60; ++frame) {
    backend->now = 1000 + 16 * frame;
    LoopPass();
  }
  EXPECT_EQ(FPS, 0);
  EXPECT_EQ(frameCount, 60);
  backend->now = 2017;
  LoopPass();
  EXPECT_EQ(FPS, 59);  // 61 frames in 1017 ms
  EXPECT_EQ(frameCount, 0);
  EXPECT_EQ(frameStartTime, 2017);
}

TEST_F(MainLoopTest, F11IsLookedAtOncePerPass) {
  backend->TapKey(122);
  backend->TapKey(122);
  LoopPass();
  EXPECT_EQ(showinfo, 1);
  backend->TapKey(122);
  LoopPass();
  EXPECT_EQ(showinfo, 0);
}

TEST_F(MainLoopTest, QuitNeedsQWithASystemOrCtrlKeyOrAClose) {
  backend->PressKey(81);
  LoopPass();
  EXPECT_EQ(exitGame, 0) << "Q alone";
  for (int modifier : {91, 92, 162, 163}) {
    exitGame = 0;
    backend->PressKey(modifier);
    LoopPass();
    EXPECT_EQ(exitGame, 1) << modifier;
    backend->ReleaseKey(modifier);
    LoopPass();
  }
  backend->ReleaseKey(81);
  // Closing the game is honoured in full screen too.
  exitGame = 0;
  fullscreen = 1;
  backend->terminate = true;
  LoopPass();
  EXPECT_EQ(exitGame, 1);
}

TEST_F(MainLoopTest, LosingTheFocusPausesUntilItReturns) {
  StartGame();
  gameScreen = SCREEN_NONE;
  ASSERT_EQ(level->active, 1);
  backend->suspended = true;
  const uint32_t before = backend->now;
  LoopPass();
  EXPECT_EQ(gamePaused, 1);
  EXPECT_EQ(lostFocus, 1);
  EXPECT_EQ(level->active, 0);
  EXPECT_GT(backend->now, before) << "a game in the background sleeps between passes";
  RunUntil([] { return false; }, 200);
  EXPECT_EQ(gamePaused, 1) << "no input resumes it";
  backend->suspended = false;
  EXPECT_TRUE(RunUntil([] { return gamePaused == 0; }, 20));
  EXPECT_EQ(lostFocus, 0);
  EXPECT_EQ(level->active, 1);
}

TEST_F(MainLoopTest, LosingTheFocusWhileAlreadyPausedKeepsThePlayersPause) {
  StartGame();
  gameScreen = SCREEN_NONE;
  PauseGame();
  backend->suspended = true;
  LoopPass();
  EXPECT_EQ(lostFocus, 0);
  backend->suspended = false;
  RunUntil([] { return false; }, 100);
  EXPECT_EQ(gamePaused, 1) << "the player's pause waits for the player";
  backend->TapKey(32);
  EXPECT_TRUE(RunUntil([] { return gamePaused == 0; }, 20));
}

TEST_F(MainLoopTest, AFastReplayRunsEveryRepetitionOfATickThoughTheFirstPauses) {
  StartGame();
  gameScreen = SCREEN_NONE;
  fadeLevel = fadeRequest = 0;
  autoSpeed = 3;
  const int clock = level->mTime;
  Ticks(1);
  EXPECT_EQ(level->mTime, clock - 3) << "three cave updates a tick";
  plat::input::PressKey(27);  // the pause control
  plat::input::ReleaseKey(27);
  Ticks(1);
  EXPECT_EQ(gamePaused, 1);
  EXPECT_EQ(level->active, 0);
  EXPECT_EQ(level->mTime, clock - 6) << "the two repetitions after the pause ran too";
  Ticks(1);
  EXPECT_EQ(level->mTime, clock - 6) << "the next tick is paused";
}

}  // namespace
