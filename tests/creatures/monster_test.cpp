// Monsters in small caves: the egg that lands and hatches, waking, the
// chase, wandering with a wall on the right hand, line of sight, the marks
// they leave, rocks moving into their cells, freezing, time doors.
#include <gtest/gtest.h>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "startup/anims.h"

namespace {

// Monsters are put into small text caves, the game is run a counted number of ticks, and state,
// heading, position and the marks in the object layer are compared with exact values. Most tests
// loop over a table: Room builds a fresh cave for a case, Wall and PlayerAt change it, and the
// next Tick makes the monster decide. That order matters, because walls or a player set after the
// tick would come too late for the decision. Positions are in pixels at 64 to a cell, so cell (3,
// 3) is pixel (192, 192), while mapX and mapY name the cell a monster is in or already entering.
class Monsters : public TCreaturesTest {
 protected:
  // A 7 x 7 open room around (3, 3) with the player far off; cells given
  // as "x,y" strings in `walls` are walled before the monster decides.
  TMonster& Room(int state) {
    // Cases share one fixture, and some end with the player touched and killed, so the death must
    // be cleared before the next one.
    player->dying = deathNone;
    PrepareMap(
        ".......\n"
        ".......\n"
        ".......\n"
        ".......\n"
        ".......\n"
        ".......\n"
        ".......\n"
        "#######\n"
        "@:::::E\n");
    return Spawn(3, 3, state);
  }
  void Wall(int x, int y) { SetBoth(x, y, WALL_SET0); }
  // Sets the pixels and the cell together, since the chase goes by pixels and the line of sight by
  // cells: 400, 300 gives cell (6, 4). Nothing is written to the object layer, so no player's mark
  // appears there.
  void PlayerAt(int px, int py) {
    player->x = px;
    player->y = py;
    player->mapX = px / 64;
    player->mapY = py / 64;
  }
};

TEST_F(Monsters, AnEggLandsCracksHatchesWakesAndChases) {
  PrepareMap(
      "##########\n"
      "#::e:::::#\n"
      "#........#\n"
      "#::::::::#\n"
      "#@:::::E:#\n"
      "##########\n");
  // The egg already counts as a monster and as a task. Hatching must therefore leave both counts
  // alone; it is the monster's death that lowers them.
  const int tasks = cave().numTasks;
  Tick(9);  // the egg lands on its ninth tick
  ASSERT_EQ(TMonster::monsterList.size(), 1u);
  TMonster& m = *TMonster::monsterList.begin();
  EXPECT_FALSE(TBoulder::map[3][2]);
  EXPECT_EQ(Object(3, 2), CRACKED_EGG);
  EXPECT_EQ(cave().numMonsters, 1);
  EXPECT_EQ(cave().numTasks, tasks);
  EXPECT_EQ(player->score, 0);
  EXPECT_EQ(m.state, stateHatching);
  EXPECT_EQ(m.mDelay, 399) << "its first update comes in the tick it hatched";

  // Hatching takes 400 updates. One was used in the landing tick, 398 here leave the timer at 1,
  // and the single tick after them ends the state.
  Tick(398);
  EXPECT_EQ(m.state, stateHatching);
  EXPECT_TRUE(TFadeObject::objList.empty());
  Tick();
  EXPECT_EQ(m.state, stateWaking);
  EXPECT_EQ(Object(3, 2), MONSTER);
  // On waking, the shell is handed to a fade object at the monster's pixels, 3 * 64 = 192, while
  // the cell changes from the cracked egg to the monster's mark.
  ASSERT_EQ(TFadeObject::objList.size(), 1u);
  EXPECT_EQ(TFadeObject::objList[0]->obj, objImages[CRACKED_EGG]);
  EXPECT_EQ(TFadeObject::objList[0]->x, 192);
  EXPECT_EQ(m.frame, 1);
  EXPECT_EQ(m.frameDelay, 15);

  // The player waits to the right on the monster's row.
  PlacePlayer(7, 2);
  Tick(399);
  EXPECT_EQ(m.state, stateWaking);
  Tick();
  EXPECT_EQ(m.state, stateChasing);
  EXPECT_EQ(m.stepCount, 0);
  EXPECT_EQ(m.x, 192) << "the first chase decision is on the next update";
  Tick();
  EXPECT_EQ(m.dir, dirRight);
  // The cell is claimed as the step begins: mapX and both marks have moved on although the monster
  // is only one pixel along.
  EXPECT_EQ(m.mapX, 4);
  EXPECT_EQ(m.x, 193);
  EXPECT_EQ(Object(4, 2), MONSTER);
  EXPECT_EQ(Object(3, 2), EMPTY);
  EXPECT_EQ(m.anim, mAnimRight);
  Tick(63);
  EXPECT_EQ(m.x, 256);
  Tick();
  EXPECT_EQ(m.x, 257) << "one cell per 64 ticks, without a pause";
  EXPECT_EQ(m.mapX, 5);
}

// A chasing monster at (3, 3) with the player at a pixel position.
TEST_F(Monsters, TheChaseStepsTowardThePlayerHorizontallyFirst) {
  // The monster stands at 192, 192, so a player at 400, 300 is 208 to the right and 108 below:
  // right is tried first, then down. A player who is level counts as above, which is why a barred
  // right turns into up and why the same place gives up. The direction away from the player is not
  // tried, even if it is the only one open.
  const struct {
    const char* what;
    int px, py;
    std::vector<std::pair<int, int>> walls;
    int dir;
  } cases[] = {
      {"right, level", 400, 192, {}, dirRight},
      {"right and below", 400, 300, {}, dirRight},
      {"right and below, right barred", 400, 300, {{4, 3}}, dirDown},
      {"right, level, right barred: up", 400, 192, {{4, 3}}, dirUp},
      {"right, level, right and up barred: stuck", 400, 192, {{4, 3}, {3, 2}}, dirNone},
      {"right and above, right and up barred: not down", 400, 100, {{4, 3}, {3, 2}}, dirNone},
      {"left and above", 10, 100, {}, dirLeft},
      {"left, left barred, above", 10, 100, {{2, 3}}, dirUp},
      {"straight above", 192, 0, {}, dirUp},
      {"straight below", 192, 380, {}, dirDown},
      {"straight below, down barred: stuck", 192, 380, {{3, 4}}, dirNone},
      {"a pixel to the right, between cells", 193, 192, {}, dirRight},
      {"in the same place", 192, 192, {}, dirUp},
  };
  for (const auto& c : cases) {
    TMonster& m = Room(stateChasing);
    // With no wandering time a stuck monster stays in the chase, so the state check holds for the
    // barred cases too.
    cave().monsterDelay = 0;
    for (const auto& wall : c.walls) Wall(wall.first, wall.second);
    PlayerAt(c.px, c.py);
    Tick();
    EXPECT_EQ(m.dir, c.dir) << c.what;
    // A step is set to 64 and its first pixel is taken in the same tick. A stuck monster keeps 0
    // and so decides again on the next tick.
    EXPECT_EQ(m.stepCount, c.dir == dirNone ? 0 : 64) << c.what;
    EXPECT_EQ(m.state, stateChasing) << c.what;
  }
}

TEST_F(Monsters, AStuckChaserWandersForItsMonsterDelay) {
  // The delay counts wandering decisions, not ticks, and the one that brings it to 0 resumes the
  // chase without a step. A delay of 4 therefore gives 3 steps, and a delay of 1 gives none.
  const struct {
    int delay;
    int wanderingSteps;  // steps taken before the chase resumes
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {4, 3}};
  for (const auto& c : cases) {
    // Stuck behind a wall to its right, in a corridor it can wander down.
    PrepareMap(
        "#######\n"
        "#.#...#\n"
        "#.#...#\n"
        "#.#...#\n"
        "#.#...#\n"
        "#.#...#\n"
        "#######\n"
        "#@:::E#\n"
        "#######\n");
    cave().monsterDelay = c.delay;
    TMonster& m = Spawn(1, 1, stateChasing);
    // The player is in cell (5, 1). Both paths of sight from the corridor cross the wall in column
    // 2, so only the delay can end the wandering.
    PlayerAt(320, 64);
    Tick();
    EXPECT_EQ(m.state, c.delay == 0 ? stateChasing : stateWandering) << c.delay;
    EXPECT_EQ(m.dir, dirNone);
    int steps = 0;
    for (int tick = 0; tick < 2000 && m.state != stateChasing; ++tick) {
      const int before = m.stepCount;
      Tick();
      // The count jumps to 64 only on the tick that starts a step. It goes there straight from 1
      // when steps follow each other, so the value before is compared as well.
      steps += m.stepCount == 64 && before != 64;
    }
    EXPECT_EQ(m.state, stateChasing) << c.delay;
    EXPECT_EQ(steps, c.wanderingSteps) << c.delay;
    if (c.delay == 0) {
      Tick(100);
      EXPECT_EQ(m.state, stateChasing) << "retries every tick";
      EXPECT_EQ(m.mapY, 1);
    }
  }
}

// A wandering monster at (3, 3) with a heading, the player out of sight.
TEST_F(Monsters, WanderingKeepsAWallOnTheRightHand) {
  // With a heading, the order is right hand, ahead, left hand, back. Heading right, the right hand
  // is down, so an open cell below wins over going on. Without a heading, a direction is taken
  // only if it is open and the cell on its right is barred: with just up barred that is left, and
  // in the open there is none.
  const struct {
    const char* what;
    int heading;
    std::vector<std::pair<int, int>> walls;
    int dir;
  } cases[] = {
      {"right, wall below: on", dirRight, {{3, 4}}, dirRight},
      {"right, nothing below: turns down", dirRight, {}, dirDown},
      {"right, below and ahead barred: up", dirRight, {{3, 4}, {4, 3}}, dirUp},
      {"right, only back open", dirRight, {{3, 4}, {4, 3}, {3, 2}}, dirLeft},
      {"up, wall right: on", dirUp, {{4, 3}}, dirUp},
      {"down, wall left: on", dirDown, {{2, 3}}, dirDown},
      {"left, wall above: on", dirLeft, {{3, 2}}, dirLeft},
      {"walled in", dirLeft, {{3, 2}, {4, 3}, {3, 4}, {2, 3}}, dirNone},
      // Without a heading: a direction with something blocked on its right.
      {"no heading, up barred, left open", dirNone, {{3, 2}}, dirLeft},
      {"no heading, up and left barred", dirNone, {{3, 2}, {2, 3}}, dirDown},
      {"no heading, only right open", dirNone, {{3, 2}, {2, 3}, {3, 4}}, dirRight},
      {"no heading, up open, right barred", dirNone, {{4, 3}}, dirUp},
      {"no heading, down barred", dirNone, {{3, 4}}, dirRight},
      {"no heading, left barred", dirNone, {{2, 3}}, dirDown},
      {"no heading, all open", dirNone, {}, dirNone},
  };
  for (const auto& c : cases) {
    TMonster& m = Room(stateWandering);
    m.mDelay = 50;
    m.dir = c.heading;
    Wall(3, 7);
    for (const auto& wall : c.walls) Wall(wall.first, wall.second);
    // Cell (0, 8): both paths to it cross the wall in row 7, so the monster does not turn to the
    // chase.
    PlayerAt(0, 64 * 8);  // behind the wall row
    Tick();
    EXPECT_EQ(m.dir, c.dir) << c.what;
    EXPECT_EQ(m.state, stateWandering) << c.what;
    EXPECT_EQ(m.mDelay, 49) << c.what;
  }
}

TEST_F(Monsters, AWandererThatSeesThePlayerChasesAgain) {
  TMonster& m = Room(stateWandering);
  m.mDelay = 50;
  m.dir = dirRight;
  PlayerAt(6 * 64, 0);  // along row 3 and up column 6: all open
  Tick();
  EXPECT_EQ(m.state, stateChasing);
  // The old heading is dropped, and the chase picks its own on the next update.
  EXPECT_EQ(m.dir, dirNone);
  EXPECT_EQ(m.stepCount, 0) << "no step on the tick it turns";
  EXPECT_EQ(m.anim, mAnimIdle);
}

TEST_F(Monsters, LineOfSightAlongEitherLPath) {
  // Path A runs along the monster's row and then the player's column, path B along the monster's
  // column and then the player's row. One clear path is enough. From (3, 3) to (6, 0) the corners
  // are (6, 3) and (3, 0); they are not looked at, nor is the player's own cell.
  const struct {
    const char* what;
    int px, py;
    std::vector<std::pair<int, int>> walls;
    int seen;
  } cases[] = {
      {"same cell", 3, 3, {}, 1},
      {"same row, open", 6, 3, {}, 1},
      {"same row, a wall between", 6, 3, {{5, 3}}, 0},
      {"same row, beside", 4, 3, {}, 1},
      {"same column, a wall between", 3, 0, {{3, 1}}, 0},
      {"an L, all open", 6, 0, {}, 1},
      {"a wall on the corner cells only", 6, 0, {{6, 3}, {3, 0}}, 1},
      {"path A barred, path B open", 6, 0, {{4, 3}}, 1},
      {"path A open, path B barred", 6, 0, {{3, 2}}, 1},
      {"a barred cell on each path", 6, 0, {{4, 3}, {3, 2}}, 0},
      {"the second leg of A barred", 0, 6, {{0, 4}, {1, 6}}, 0},
      {"a wall in the player's cell does not hide it", 1, 1, {{1, 1}}, 1},
  };
  for (const auto& c : cases) {
    TMonster& m = Room(stateWandering);
    for (const auto& wall : c.walls) Wall(wall.first, wall.second);
    // Only the cell is set, as the sight test does not use the player's pixels.
    player->mapX = c.px;
    player->mapY = c.py;
    EXPECT_EQ(m.LineOfSight(), c.seen) << c.what;
  }
}

TEST_F(Monsters, EnteringThePlayersCellLeavesItsMarkAndKills) {
  TMonster& m = Room(stateChasing);
  PlacePlayer(4, 3);
  Tick();
  EXPECT_EQ(m.mapX, 4);
  EXPECT_EQ(Object(4, 3), PLAYER) << "the player's mark stays";
  EXPECT_EQ(Object(3, 3), EMPTY);
  // The cell was entered at once, but the touch goes by pixels: after 21 ticks the monster is at
  // 213, 43 short of the player's 256.
  Tick(20);
  EXPECT_EQ(player->dying, deathKilled);
}

TEST_F(Monsters, GloopCellsAreEnteredUnmarkedAndLeftAsGloopOnceGrown) {
  TMonster& m = Room(stateChasing);
  // Growing takes 50 ticks for each unit of speed, so this gloop has 100 to go and is still
  // growing after the one tick below.
  cave().gloopSpeed = 2;
  TGloop::Create(4, 3, 0);  // growing: open to monsters
  PlayerAt(6 * 64, 3 * 64);
  Tick();
  EXPECT_EQ(m.mapX, 4);
  EXPECT_EQ(Object(4, 3), EMPTY) << "a gloop cell is not marked";
  EXPECT_EQ(TMonster::CheckMove(5, 3), 1);
  TGloop::map[4][3]->pDelay = 0;  // grown meanwhile
  TGloop::map[4][3]->fade = 0;
  TGloop::map[4][3]->deadly = 1;
  cave().SetObject(4, 3, GLOOP);
  EXPECT_EQ(TMonster::CheckMove(4, 3), 0);
}

TEST_F(Monsters, LeavingAGrownGloopCellLeavesGloop) {
  TMonster& m = Room(stateChasing);
  TGloop::Create(3, 3, 0);
  // The growing time alone decides what is left behind; the fade has not run. The object layer was
  // not set to GLOOP here, so the mark found later was written by the leaving monster.
  TGloop::map[3][3]->pDelay = 0;
  PlayerAt(6 * 64, 3 * 64);
  TMonster::Update();  // no gloop update: it must not spread here
  EXPECT_EQ(m.mapX, 4);
  EXPECT_EQ(Object(3, 3), GLOOP);
  EXPECT_EQ(Object(4, 3), MONSTER);
}

TEST_F(Monsters, UnderAMovingRockItDriftsAndStaysOffTheGridByThatDistance) {
  TMonster& m = Room(stateChasing);
  PlayerAt(6 * 64, 3 * 64);
  Tick();  // sets off right, into (4, 3)
  Tick(63);
  EXPECT_EQ(m.x, 4 * 64);
  EXPECT_EQ(m.stepCount, 1);
  // A rock starts to move into the monster's cell; its image is kept off
  // the monster so that it does not kill it.
  imgNasties = nullptr;
  cave().SetObject(4, 3, MOVING_ROCK);
  // The step's last count runs out, but the rock's mark holds back the next decision while the
  // monster still moves a pixel a tick: 256 becomes 261.
  Tick(5);
  EXPECT_EQ(m.mapX, 4) << "no decision while the rock comes";
  EXPECT_EQ(m.x, 4 * 64 + 5) << "it drifts on in its last direction";
  cave().SetObject(4, 3, EMPTY);
  Tick();
  EXPECT_EQ(m.mapX, 5);
  EXPECT_EQ(m.x, 4 * 64 + 6) << "its next step starts where the drift left it";
  // A step is 64 pixels from wherever it starts, not up to a cell's edge, so the 5 pixels of drift
  // are carried along: 261 + 64 = 325.
  Tick(63);
  EXPECT_EQ(m.x, 5 * 64 + 5);
  EXPECT_EQ(m.y, 3 * 64);
}

TEST_F(Monsters, DuringAFadeTheyStandStillYetAnimateAndKill) {
  TMonster& m = Room(stateChasing);
  PlayerAt(6 * 64, 3 * 64);
  Tick(10);
  const int x = m.x, delay = m.mDelay;
  fadeLevel = 0.5f;
  Tick(30);
  EXPECT_EQ(m.x, x);
  EXPECT_EQ(m.mDelay, delay);
  EXPECT_NE(m.frameTime, 0);
  // 30 / 8 is 3 and 3 % 2 is 1, so frame 2 is expected.
  EXPECT_EQ(m.frame, 1 + 30 / 8 % 2) << "the right row runs on: frames 1, 2, 1, 2";
  player->x = m.x + 20;
  player->y = m.y;
  Tick();
  EXPECT_EQ(player->dying, deathKilled) << "a fade does not stop the touch";
  fadeLevel = 0;
}

TEST_F(Monsters, NoTouchWhileThePlayerTravelsOrIsDying) {
  for (int tele : {teleArrive, teleTravel, teleDepart}) {
    TMonster& m = Room(stateWaking);
    teleport = tele;
    // The player stands exactly on the monster, so only the journey can keep the touch from
    // killing.
    player->x = m.x;
    player->y = m.y;
    Tick(5);
    EXPECT_EQ(player->dying, deathNone) << tele;
    EXPECT_EQ(m.mDelay, 400) << "frozen: its timer stands";
  }
  teleport = teleNone;
  TMonster& hatching = Room(stateHatching);
  player->x = hatching.x;
  player->y = hatching.y;
  Tick();
  EXPECT_EQ(player->dying, deathKilled) << "a hatching monster kills too";
}

TEST_F(Monsters, AShuttingTimeDoorKillsTheMonsterInItOrEnteringIt) {
  const struct {
    const char* what;
    int state;
    bool moving;
  } cases[] = {{"hatching", stateHatching, false},
               {"standing", stateChasing, false},
               {"entering the door's cell", stateChasing, true}};
  for (const auto& c : cases) {
    TMonster& m = Room(c.state);
    cave().monsterDelay = 0;
    PlayerAt(6 * 64, 3 * 64);
    int doorX = 3;
    if (c.moving) {
      Tick(10);
      // After 10 ticks the monster is at pixel 202, mostly still in column 3, but its cell is
      // already (4, 3). The door that kills it is the one in the cell it is entering.
      doorX = 4;
    } else {
      // Walled in on all four sides and without wandering time, the chaser cannot step out of the
      // door's cell.
      for (int x : {2, 4}) Wall(x, 3);
      Wall(3, 2);
      Wall(3, 4);
    }
    // Only the base layer is changed; the object layer keeps the monster's mark, so the monster
    // has to look at the tile beneath it.
    cave().map[LAYER_BASE][doorX][3] = TIME_DOOR_CLOSED;
    (void)m;
    Tick();
    EXPECT_TRUE(TMonster::monsterList.empty()) << c.what;
    EXPECT_EQ(player->score, 500) << c.what;
    player->score = 0;
  }
}

TEST_F(Monsters, ARowWithoutATickCountKeepsItsFirstFrame) {
  // The row's first entry is its tick count. It is cleared before the monster is made, and the
  // monster's own counters after, so neither can advance the frame.
  monsterAnims[mAnimIdle][0] = 0;
  TMonster& m = Room(stateWaking);
  m.mDelay = 1000;
  m.frameDelay = m.frameTime = 0;
  Tick(100);
  EXPECT_EQ(m.frame, 1);
}

TEST_F(Monsters, InTheEyeStyleTheyKeepTheirIdleRow) {
  monsterType = mTypeEyes;
  TMonster& m = Room(stateChasing);
  PlayerAt(6 * 64, 3 * 64);
  Tick();
  EXPECT_EQ(m.dir, dirRight);
  // The same step in the animated style would choose the right-hand row; here the turned eyes show
  // the heading instead.
  EXPECT_EQ(m.anim, mAnimIdle);
}

}  // namespace
