// The cave tick: the exit and its switch, the time doors and their
// countdown, the speech bubble, the level clock with its pace bonus and
// warnings, and extra lives.
#include <gtest/gtest.h>

#include "cave_test.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/sound.h"

namespace {

// The expected numbers rest on two scales: 200 ticks make a second, and a cell is 64 pixels wide,
// so a sound from column 3 has its source at 192.
class CaveTick : public TCaveTest {};

TEST_F(CaveTick, ALevelWithNothingToDoOpensItsExitAtOnce) {
  PrepareSource("level\ntime 60\nmap\n@..E\n\nend\n");
  // Moves the listener off zero, so the pan check proves that the player's position is subtracted:
  // (192 - 64) / 512 = 0.25.
  player->x = 64;
  Tick(1);
  EXPECT_EQ(cave().exitOpen, 1);
  EXPECT_EQ(Object(3, 0), EXIT_OPEN);
  EXPECT_EQ(Base(3, 0), EXIT_OPEN);
  EXPECT_EQ(cave().bubble, BUBBLE_EXIT_OPEN);
  EXPECT_EQ(cave().bubbleTime, BUBBLE_TICKS);
  ASSERT_EQ(TFadeObject::objList.size(), 1u);
  EXPECT_EQ(TFadeObject::objList[0]->obj, objImages[EXIT_CLOSED]);
  ASSERT_EQ(PlayCount(fxExit), 1);
  EXPECT_EQ(SourceX(Cues(fxExit)[0]), 192.0f);
  EXPECT_FLOAT_EQ(Cues(fxExit)[0].pan, (192 - 64) / 512.0f);  // heard from the player
  EXPECT_FLOAT_EQ(Cues(fxExit)[0].volume, 1.0f);
  // The exit is already open, so further ticks must not open it or sound it again.
  Tick(10);
  EXPECT_EQ(PlayCount(fxExit), 1);
}

TEST_F(CaveTick, AnExitSwitchGoesLiveWhenItIsTheLastTask) {
  PrepareSource("level\ntime 60\nmap\n@s*sE\n\nend\n");
  Tick(5);
  EXPECT_EQ(cave().switchActive, 0);
  EXPECT_EQ(cave().bubble, BUBBLE_NONE);
  // The gem is collected.
  cave().ClearTile(2, 0);
  // ClearTile leaves the counters alone, so the collected gem has to be taken off numTasks by
  // hand. What remains is the switch itself.
  --cave().numTasks;
  Tick(1);
  EXPECT_EQ(cave().switchActive, 1);
  EXPECT_EQ(Object(1, 0), EXIT_SWITCH_ACTIVE);
  EXPECT_EQ(Base(3, 0), EXIT_SWITCH_ACTIVE);
  EXPECT_EQ(cave().bubble, BUBBLE_USE_SWITCH);
  ASSERT_EQ(PlayCount(fxTasks), 1);
  EXPECT_EQ(SourceX(Cues(fxTasks)[0]), -1.0f);
  EXPECT_EQ(cave().exitOpen, 0);
  EXPECT_TRUE(TFadeObject::objList.empty());  // quietly
  Tick(300);
  EXPECT_EQ(PlayCount(fxTasks), 1);
  EXPECT_EQ(cave().exitOpen, 0);
  // Only the player stepping on a live switch opens the exit.
  cave().OpenExit();
  EXPECT_EQ(Object(4, 0), EXIT_OPEN);
}

TEST_F(CaveTick, BubbleFadesAfterItsTimeEvenDuringAFade) {
  PrepareSource("level\ntime 60\nmap\n@.E\n\nend\n");
  Tick(1);
  fadeLevel = 0.5f;
  // The first tick left bubbleTime at BUBBLE_TICKS, so one tick less than that leaves exactly 1
  // and the bubble still showing.
  Tick(BUBBLE_TICKS - 1);
  EXPECT_EQ(cave().bubble, BUBBLE_EXIT_OPEN);
  EXPECT_EQ(cave().bubbleTime, 1);
  Tick(1);
  EXPECT_EQ(cave().bubble, BUBBLE_NONE);
  EXPECT_EQ(cave().bubbleTime, 0);
}

TEST_F(CaveTick, DoorsOpenCountDownAndClose) {
  // The doors stand in columns 2 and 4, at pixels 128 and 256, so their sound comes from the mean,
  // 192. A delay of 2 seconds gives 400 ticks.
  PrepareSource("level\ntime 60\ndoors 2\nmap\n@d|*|E\n\nend\n");
  player->x = 64;
  cave().OpenDoors();
  EXPECT_EQ(Object(2, 0), TIME_DOOR_OPEN);
  EXPECT_EQ(Base(4, 0), TIME_DOOR_OPEN);
  ASSERT_EQ(PlayCount(fxDoor), 1);
  EXPECT_EQ(SourceX(Cues(fxDoor)[0]), 192.0f);
  EXPECT_FLOAT_EQ(Cues(fxDoor)[0].pan, (192 - 64) / 512.0f);
  EXPECT_EQ(cave().doorTime, 2);
  EXPECT_EQ(cave().doorMTime, 400);
  // Standing on the switch keeps restarting the countdown, silently.
  for (int i = 0; i < 50; ++i) {
    cave().OpenDoors();
    Tick(1);
  }
  EXPECT_EQ(PlayCount(fxDoor), 1);
  // Each pass sets the countdown back to 400 and the tick takes one off, so 50 passes end at 399
  // and not at 350.
  EXPECT_EQ(cave().doorMTime, 399);
  Tick(199);
  EXPECT_EQ(cave().doorTime, 1);
  // The backdrop fade stops the countdown.
  fadeLevel = 0.3f;
  Tick(500);
  EXPECT_EQ(cave().doorMTime, 200);
  fadeLevel = 0;
  // From the 200 ticks left, 199 bring the countdown to 1 with the doors still open; the next tick
  // closes them.
  Tick(199);
  EXPECT_EQ(Object(2, 0), TIME_DOOR_OPEN);
  Tick(1);
  EXPECT_EQ(cave().doorTime, 0);
  EXPECT_EQ(cave().doorMTime, 0);
  EXPECT_EQ(Object(2, 0), TIME_DOOR_CLOSED);
  EXPECT_EQ(Base(4, 0), TIME_DOOR_CLOSED);
  EXPECT_EQ(PlayCount(fxDoor), 2);
}

// The source has no doors line, so no countdown starts and nothing closes the door again.
TEST_F(CaveTick, DoorsWithoutADelayStayOpenAndEveryOpeningIsHeard) {
  PrepareSource("level\ntime 60\nmap\n@d|*E\n\nend\n");
  cave().OpenDoors();
  ASSERT_EQ(PlayCount(fxDoor), 1);
  EXPECT_EQ(SourceX(Cues(fxDoor)[0]), 128.0f);
  for (int i = 0; i < 20; ++i) {
    cave().OpenDoors();
    Tick(50);
  }
  EXPECT_EQ(Object(2, 0), TIME_DOOR_OPEN);
  ASSERT_EQ(PlayCount(fxDoor), 21);  // with no countdown, each call opens anew
  // By now no closed door is left to replace, so the mean position falls back to 0.
  EXPECT_EQ(SourceX(Cues(fxDoor).back()), 0.0f);
}

TEST_F(CaveTick, WithoutTimeDoorsTheSwitchAndTheCountdownAreStillHeard) {
  PrepareSource("level\ntime 60\ndoors 1\nmap\n@d*E\n\nend\n");
  cave().OpenDoors();
  ASSERT_EQ(PlayCount(fxDoor), 1);
  EXPECT_EQ(SourceX(Cues(fxDoor)[0]), 0.0f);
  // One second is 200 ticks, so 300 run well past the end of the countdown.
  Tick(300);
  EXPECT_EQ(PlayCount(fxDoor), 2);  // the countdown ran out: closing
  EXPECT_EQ(cave().doorMTime, 0);
}

TEST_F(CaveTick, ClockWarnsAtThirtySecondsAndTimesOut) {
  PrepareSource("level\ntime 32\nmap\n@*E\n\nend\n");
  EXPECT_EQ(cave().mTime, 32 * 200);
  // The seconds shown are rounded up: 6201 ticks left still read 32, and 6200 read 31.
  Tick(199);
  EXPECT_EQ(cave().time, 32);
  Tick(1);
  EXPECT_EQ(cave().time, 31);
  EXPECT_EQ(PlayCount(fxTimeOut), 0);
  Tick(200);
  EXPECT_EQ(cave().time, 30);
  EXPECT_EQ(cave().bubble, BUBBLE_TIME_LOW);
  ASSERT_EQ(PlayCount(fxTimeOut), 1);
  EXPECT_EQ(SourceX(Cues(fxTimeOut)[0]), -1.0f);
  // A timer reset brings the warning again.
  cave().time = 31;
  cave().mTime = 31 * 200;
  Tick(200);
  EXPECT_EQ(PlayCount(fxTimeOut), 2);
  // Starts from 30 seconds, or 6000 ticks, and runs 5999 of them, so a single tick is left and the
  // clock still reads 1.
  Tick(29 * 200 + 199);
  EXPECT_EQ(cave().time, 1);
  EXPECT_EQ(player->dying, deathNone);
  Tick(1);
  EXPECT_EQ(cave().time, 0);
  EXPECT_EQ(player->dying, deathTimeOut);
  EXPECT_EQ(player->lives, 2);
  // Staying at zero must not cost a second life.
  Tick(1000);
  EXPECT_EQ(cave().mTime, 0);
  EXPECT_EQ(player->lives, 2);
}

TEST_F(CaveTick, ClockStandsStillWhileFadingDyingOrBehindTheMenus) {
  PrepareSource("level\ntime 10\nmap\n@*E\n\nend\n");
  fadeLevel = 1.0f;
  Tick(400);
  EXPECT_EQ(cave().mTime, 2000);
  fadeLevel = 0;
  mainMenus = 1;
  // Far above the first extra life threshold of 100000, so a life would be paid here if the menus
  // did not hold it back.
  player->score = 500000;
  Tick(400);
  EXPECT_EQ(cave().mTime, 2000);
  EXPECT_EQ(player->lives, 3);  // no extra lives behind the menus
  mainMenus = 0;
  player->score = 0;
  player->dying = deathKilled;
  Tick(400);
  EXPECT_EQ(cave().mTime, 2000);
  // A level without time never runs its clock.
  PrepareSource("level\nmap\n@*E\n\nend\n");
  Tick(1000);
  EXPECT_EQ(cave().mTime, 0);
  EXPECT_EQ(cave().time, 0);
  EXPECT_EQ(player->dying, deathKilled);
}

// The expected pay is the percentage of time left minus the percentage of tasks left: 90 of 100
// seconds with 5 of 10 tasks gives 90 - 50 = 40, and 2 of 3 seconds with 1 of 3 tasks gives 33. A
// level that began with no tasks pays nothing.
TEST_F(CaveTick, PaceBonusEverySecond) {
  const struct {
    int initialTime, timeAfter, initialTasks, tasksLeft, paid;
  } cases[] = {
      {100, 90, 10, 5, 40}, {100, 90, 10, 6, 30}, {100, 90, 10, 9, 0},
      {100, 90, 10, 0, 90}, {100, 90, 0, 0, 0},   {3, 2, 3, 1, 33},
  };
  for (const auto& c : cases) {
    PrepareSource("level\ntime 500\nmap\n@*E\n\nend\n");
    cave().initialTime = c.initialTime;
    cave().time = c.timeAfter + 1;
    // One tick above a whole second, so the single tick below crosses the boundary at which the
    // bonus is paid.
    cave().mTime = c.timeAfter * 200 + 1;
    cave().initialTasks = c.initialTasks;
    cave().numTasks = c.tasksLeft;
    cave().exitKey = 1;  // keep the exit out of it
    player->score = 7;
    Tick(1);
    EXPECT_EQ(cave().time, c.timeAfter);
    EXPECT_EQ(player->score, 7 + c.paid)
        << c.timeAfter << "/" << c.initialTime << ", " << c.tasksLeft << "/" << c.initialTasks;
  }
}

TEST_F(CaveTick, TimeLeftAsAPercentOfTheStart) {
  const struct {
    // Fractions are dropped: 29 of 90 is 32.2 and gives 32, while 1 of 300 gives 0. A start time
    // of 0 gives 0 instead of a division by zero.
    int left, start, percent;
  } cases[] = {{29, 90, 32}, {90, 90, 100}, {0, 90, 0}, {1, 300, 0}, {5, 0, 0}};
  for (const auto& c : cases) {
    cave().time = c.left;
    cave().initialTime = c.start;
    EXPECT_EQ(cave().TimeLeftPercent(), c.percent) << c.left << " of " << c.start;
  }
}

TEST_F(CaveTick, ExtraLivesOneThresholdPerTick) {
  PrepareSource("level\ntime 500\nmap\n@*E\n\nend\n");
  cave().newLife = 100000;
  player->score = 99999;
  Tick(1);
  EXPECT_EQ(player->lives, 3);
  // This passes the thresholds at 100000, 200000 and 300000 at once, but a tick pays for one. The
  // first tick gives life 4, the next two give 5 and 6, and the rest pay nothing because 400000 is
  // not reached.
  player->score = 350000;
  Tick(1);
  EXPECT_EQ(player->lives, 4);
  EXPECT_EQ(cave().newLife, 200000);
  EXPECT_EQ(PlayCount(fxLife), 1);
  Tick(5);
  EXPECT_EQ(player->lives, 6);
  EXPECT_EQ(cave().newLife, 400000);
  EXPECT_EQ(PlayCount(fxLife), 3);
  // At 99 lives a threshold pays points and shows the big bonus.
  player->lives = 99;
  // Exactly on the threshold, which counts as reached. The 10000 points paid do not reach the next
  // one at 500000.
  player->score = 400000;
  Tick(1);
  EXPECT_EQ(player->lives, 99);
  EXPECT_EQ(player->score, 410000);
  EXPECT_EQ(cave().newLife, 500000);
  ASSERT_FALSE(TScoreMessage::scrList.empty());
  EXPECT_EQ(TScoreMessage::scrList.back()->img, msgBigBonus);
}

TEST_F(CaveTick, EffectsRunOutOnTheCaveTick) {
  PrepareSource("level\ntime 500\nmap\n@*E\n\nend\n");
  TScoreMessage::Create(0, 0, msgGem);
  TPadMessage::Create(1, 0, judgeLost);
  Tick(600);
  EXPECT_TRUE(TScoreMessage::scrList.empty());
  // The pad message outlasts the score message: it is still there after 600 ticks and gone by 800.
  EXPECT_EQ(TPadMessage::msgList.size(), 1u);
  Tick(200);
  EXPECT_TRUE(TPadMessage::msgList.empty());
}

// A small cave played through by hand: the gem, the live switch, the exit.
TEST_F(CaveTick, ASmallCaveRunsTickByTick) {
  PrepareSource(R"(level
time 20
doors 1
map
@*d|sE

end
)");
  // The gem and the exit switch are the two tasks; the door switch and the time door are not
  // counted.
  EXPECT_EQ(cave().numTasks, 2);
  EXPECT_EQ(cave().exitKey, 1);
  Tick(100);
  EXPECT_EQ(cave().switchActive, 0);

  cave().ClearTile(1, 0);  // the gem collected
  --cave().numTasks;
  --cave().numGems;
  Tick(1);
  EXPECT_EQ(Object(4, 0), EXIT_SWITCH_ACTIVE);

  cave().OpenDoors();  // over the door switch
  EXPECT_EQ(Object(3, 0), TIME_DOOR_OPEN);
  Tick(200);
  EXPECT_EQ(Object(3, 0), TIME_DOOR_CLOSED);  // a second later

  cave().OpenDoors();
  // The live switch pressed.
  cave().OpenExit();
  // The tile, the task count and exitKey are changed together, as a finished level would have
  // them. The tick that follows then finds no tasks left, and must not open the exit a second
  // time.
  cave().ReplaceTiles(EXIT_SWITCH_ACTIVE, EXIT_SWITCH_IDLE, 0);
  --cave().numTasks;
  cave().exitKey = 0;
  Tick(1);
  EXPECT_EQ(Object(5, 0), EXIT_OPEN);
  EXPECT_EQ(Object(4, 0), EXIT_SWITCH_IDLE);
  EXPECT_EQ(PlayCount(fxExit), 1);
  // Opened, closed by the countdown, and opened again. The second countdown has run for one tick
  // only.
  EXPECT_EQ(PlayCount(fxDoor), 3);
  // 100 + 1 + 200 + 1 ticks have run, leaving 3698 of 4000, which is 18.49 seconds and reads as
  // 19.
  EXPECT_EQ(cave().time, 20 - 1);  // 302 ticks
  EXPECT_EQ(player->dying, deathNone);
}

}  // namespace
