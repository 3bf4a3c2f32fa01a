// Auto-play and the demo through the player: an attempt recorded as the
// user plays it is replayed cell for cell and decision for decision after
// the restart, at every replay speed; the user takes over; the demo
// recording walks the demo level.
#include <fstream>
#include <string>
#include <vector>

#include "loop/loop.h"
#include "player_fixture.h"
#include "startup/controls.h"
#include "startup/paths.h"

namespace {

constexpr int SPEED_KEY_1 = 49;
constexpr int ENTER = 13;

class Replay : public TPlayerTest {
 protected:
  // Plays the walk cave as a user would: one key tap per move, a varying
  // wait after each, then the suicide control. Returns the updates up to
  // and with the death.
  size_t PlayAndDie() {
    StartCave(6);
    RunTicks(5);  // a first decision that steps would shift the replay by one
    const std::string moves = "RRRRRDDLLLURRDRRRRDLLUURRRLLDDRRULDR";
    for (size_t i = 0; i < moves.size(); ++i) {
      const int key = moves[i] == 'R'   ? KEY_RIGHT
                      : moves[i] == 'L' ? KEY_LEFT
                      : moves[i] == 'U' ? KEY_UP
                                        : KEY_DOWN;
      Hold(key);
      RunTick();
      Release(key);
      RunTicks(STEP_UPDATES + int(i * 7 % 9));
    }
    Tap(KEY_SUICIDE);
    RunTick();
    EXPECT_EQ(nubb().dying, deathKilled);
    return trace.size();
  }

  // Restarts with auto-play and runs the replay, with the speed key tapped
  // before it, until the replay ends. Returns the highest speed seen.
  int ReplayAtSpeed(int speed) {
    autoPlay = 1;
    Restart();
    EXPECT_EQ(nubb().isAuto, 1);
    if (speed > 1) Tap(SPEED_KEY_1 + speed - 1);
    int fastest = autoSpeed, ticks = 0;
    while (nubb().isAuto && ++ticks < 20000) {
      RunTick();
      fastest = std::max(fastest, autoSpeed);
    }
    replayTicks = ticks;
    return fastest;
  }

  // A direction key whose step is open from where the player stands.
  int OpenDirection(int& dx, int& dy) {
    const struct {
      int key, dx, dy;
    } ways[] = {{KEY_LEFT, -1, 0}, {KEY_RIGHT, 1, 0}, {KEY_UP, 0, -1}, {KEY_DOWN, 0, 1}};
    for (const auto& way : ways) {
      const int code = level->Read(nubb().mapX + way.dx, nubb().mapY + way.dy);
      if (objMovementData[moverPlayer][code] == 1) {
        dx = way.dx;
        dy = way.dy;
        return way.key;
      }
    }
    ADD_FAILURE() << "walled in";
    return KEY_LEFT;
  }

  int replayTicks = 0;
};

TEST_F(Replay, AReplayedAttemptRetracesTheSameCellsAndDecisionsAtEverySpeed) {
  for (int speed = 1; speed <= 3; ++speed) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    const size_t updates = PlayAndDie();
    const std::vector<TTrace> played = trace;
    ASSERT_GT(bufferGame->lastIndex, 40) << "long enough for a speed-up";
    const int fastest = ReplayAtSpeed(speed);
    EXPECT_EQ(fastest, speed);
    ASSERT_GE(trace.size(), updates);
    for (size_t u = 0; u < updates; ++u) ASSERT_EQ(trace[u], played[u]) << "update " << u;
    EXPECT_EQ(autoSpeed, 1);
    EXPECT_EQ(nubb().dying, deathNone);
    if (speed > 1) {
      EXPECT_LT(size_t(replayTicks), updates) << "a faster replay takes fewer ticks";
    }
  }
}

TEST_F(Replay, AfterTheEndMarkTheUserSteersAndRecordsIntoTheSameEntry) {
  const size_t updates = PlayAndDie();
  const int lastIndex = bufferGame->lastIndex;
  ReplayAtSpeed(1);
  EXPECT_EQ(trace.size(), updates + 1) << "the decision after the last meets the end mark";
  EXPECT_EQ(bufferGame->index, lastIndex + 1);
  EXPECT_EQ(Recorded(lastIndex + 1), REC_NONE);
  const int x = nubb().mapX, y = nubb().mapY;
  int dx = 0, dy = 0;
  const int key = OpenDirection(dx, dy);
  Hold(key);
  RunTick();
  Release(key);
  EXPECT_EQ(nubb().mapX, x + dx);
  EXPECT_EQ(nubb().mapY, y + dy);
  const int code = dx < 0 ? REC_LEFT : dx > 0 ? REC_RIGHT : dy < 0 ? REC_UP : REC_DOWN;
  EXPECT_EQ(Recorded(lastIndex + 2), code);
}

TEST_F(Replay, ADirectionTakesOverAtADecisionAndTheRecordingGoesOn) {
  PlayAndDie();
  autoPlay = 1;
  Restart();
  Tap(SPEED_KEY_1 + 2);
  RunTick();  // a standing decision of the first entry, and the speed key
  ASSERT_EQ(nubb().isAuto, 1);
  ASSERT_EQ(autoSpeed, 3);
  Hold(KEY_DOWN);
  RunTick();
  Release(KEY_DOWN);
  EXPECT_EQ(nubb().isAuto, 0);
  EXPECT_EQ(autoSpeed, 1);
  EXPECT_EQ(nubb().yd, 1);  // moves at once in the pressed direction
  EXPECT_EQ(nubb().mapY, 2);
  EXPECT_EQ(bufferGame->index, 1);
  EXPECT_EQ(RunLength(0), 1) << "the played part of the entry stays";
  EXPECT_EQ(Recorded(1), REC_DOWN);
}

TEST_F(Replay, AFirePressTakesOverWithoutAStep) {
  PlayAndDie();
  autoPlay = 1;
  Restart();
  RunTicks(3);
  Tap(ENTER);
  RunTick();
  EXPECT_EQ(nubb().isAuto, 0);
  EXPECT_EQ(nubb().stepCount, 0);
  EXPECT_EQ(Recorded(bufferGame->index), REC_NONE);
}

TEST_F(Replay, TheSpeedKeysCountOnlyWhileAReplayRuns) {
  StartCave(0);
  Tap(SPEED_KEY_1 + 2);
  RunTicks(3);
  EXPECT_EQ(autoSpeed, 1);
}

TEST_F(Replay, ADeathDuringTheReplayKeepsTheRecordingForTheNextRestart) {
  PlayAndDie();
  const int lastIndex = bufferGame->lastIndex;
  autoPlay = 1;
  Restart();
  RunTicks(40);
  ASSERT_EQ(nubb().isAuto, 1);
  nubb().Kill(0);
  EXPECT_EQ(nubb().isAuto, 0);
  EXPECT_EQ(bufferGame->lastIndex, lastIndex);
  EXPECT_EQ(Recorded(lastIndex + 1), REC_END);
}

// --- the demo --------------------------------------------------------------

class Demo : public TPlayerTest {
 protected:
  void WriteDemo(const std::vector<std::pair<int, int>>& records) {
    std::ofstream out(pathLevelsBackup + DEMO_FILE, std::ios::binary);
    for (const auto& [code, run] : records) {
      const char bytes[5] = {char(code), char(run & 0xFF), char(run >> 8 & 0xFF),
                             char(run >> 16 & 0xFF), char(run >> 24 & 0xFF)};
      out.write(bytes, 5);
    }
  }
  // The demo behind the title: the demo level with the recording cued.
  void StartDemo() {
    demoSet = SetFromSource(FixtureText("player_caves.txt"));
    bufferDemo = TGameRecorder::Init(1);
    gameState = STATE_TITLE;
    mainMenus = 1;
    nubb().Init(0, STATE_DEMO);
    nubb().Reset(1);
    level->Prepare(0, STATE_DEMO);
  }
};

TEST_F(Demo, TheRecordingWalksTheDemoLevelAndThenThePlayerStands) {
  WriteDemo({{REC_NONE, 5}, {REC_RIGHT, 2}, {REC_NONE, 1}, {REC_END, 0}});
  StartDemo();
  ASSERT_EQ(nubb().mapX, 4);
  RunTicks(5);
  EXPECT_EQ(nubb().stepCount, 0);
  RunTick();
  EXPECT_EQ(nubb().xd, 1);
  RunTicks(2 * STEP_UPDATES + 40);
  EXPECT_EQ(nubb().mapX, 6);
  EXPECT_EQ(nubb().isAuto, 0);
  // Behind the menus no control moves the player.
  Hold(KEY_LEFT);
  RunTicks(40);
  Release(KEY_LEFT);
  EXPECT_EQ(nubb().mapX, 6);
  EXPECT_EQ(bufferGame->index, 0) << "the demo records nothing";
  EXPECT_EQ(bufferGame->count, 0);
}

TEST_F(Demo, WithoutADemoFileThePlayerNeverMoves) {
  StartDemo();
  RunTicks(100);
  EXPECT_EQ(nubb().mapX, 4);
  EXPECT_EQ(nubb().mapY, 2);
  EXPECT_EQ(nubb().isAuto, 0);
}

}  // namespace
