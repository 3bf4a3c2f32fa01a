// Boulders and eggs in small caves run tick by tick: falling together,
// rolling off round tops, the cave's edges, crushing, landing sounds,
// pushing, tilting eggs and destruction.
#include <gtest/gtest.h>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"

namespace {

class Boulders : public TCreaturesTest {};

TEST_F(Boulders, AColumnFallsTogetherSixtyFourPixelsApart) {
  PrepareMap(
      "#####\n"
      "#:o:#\n"
      "#:o:#\n"
      "#:o:#\n"
      "#:::#\n"
      "#:.:#\n"
      "#:.:#\n"
      "#@:E#\n"
      "#####\n");
  TBoulder* rocks[3] = {TBoulder::map[2][3], TBoulder::map[2][2], TBoulder::map[2][1]};
  Tick(10);
  for (TBoulder* rock : rocks) EXPECT_EQ(rock->stepCount, 0) << "resting on earth";
  cave().ClearTile(2, 4);  // dug away under the column
  for (int tick = 1; tick <= 24; ++tick) {
    Tick();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rocks[i]->y, (3 - i) * 64 + 8 * tick) << tick;
  }
  EXPECT_EQ(TBoulder::map[2][6], rocks[0]);
  EXPECT_EQ(TBoulder::map[2][4], rocks[2]);
  EXPECT_TRUE(PlaysOf(fxBoulder).empty());
  Tick();  // all three land in one pass
  ASSERT_EQ(PlaysOf(fxBoulder).size(), 1u);
  EXPECT_EQ(SourceX(PlaysOf(fxBoulder)[0]), 128.0f);
  for (int y : {4, 5, 6}) EXPECT_EQ(Object(2, y), BOULDER) << y;
}

// A boulder resting on the cell below it, with the two cells on each side.
TEST_F(Boulders, RollingOffTopsByTheirShape) {
  const struct {
    const char* what;
    char sideLeft, belowLeft, top, sideRight, belowRight;
    int dx;  // the cell the rock moves to, -1, 0 or 1
  } cases[] = {
      {"a boulder below, both sides open: left", '.', '.', 'o', '.', '.', -1},
      {"a boulder below, only the right open", ':', '.', 'o', '.', '.', 1},
      {"a boulder below, the left side's lower cell closed", '.', ':', 'o', '.', '.', 1},
      {"a boulder below, neither side open", ':', '.', 'o', '.', ':', 0},
      {"a gem below", '.', '.', '*', '.', '.', -1},
      {"an egg below", '.', '.', 'e', '.', '.', -1},
      {"a wall shape rolling left", '.', '.', 'L', '.', '.', -1},
      {"a wall shape rolling left, only the right open", ':', ':', 'L', '.', '.', 0},
      {"a wall shape rolling right", '.', '.', 'R', '.', '.', 1},
      {"a wall shape rolling right, only the left open", '.', '.', 'R', ':', ':', 0},
      {"a flat wall", '.', '.', '#', '.', '.', 0},
      {"open arrows and pads beside count as open", '^', 'p', 'o', '.', '.', -1},
  };
  for (const auto& c : cases) {
    PrepareMap(std::string("#####\n#") + c.sideLeft + "o" + c.sideRight + "#\n#" + c.belowLeft +
               c.top + c.belowRight + "#\n#####\n#@:E#\n#####\n");
    TBoulder* rock = TBoulder::map[2][1];
    ASSERT_TRUE(rock) << c.what;
    Tick();
    EXPECT_EQ(TBoulder::map[2 + c.dx][1], rock) << c.what;
    EXPECT_EQ(rock->x, 128 + 8 * c.dx) << c.what;
    EXPECT_EQ(Object(2 + c.dx, 1), c.dx == 0 ? BOULDER : MOVING_ROCK) << c.what;
    if (c.dx != 0) {
      EXPECT_EQ(Object(2, 1), EMPTY) << c.what;
    }
  }
}

TEST_F(Boulders, NothingRollsOrFallsOutOfTheCave) {
  // Rocks on round tops in the edge columns with the inward side closed,
  // and rocks in the bottom row.
  PrepareMap(
      "o:o\n"
      "o:o\n"
      ":@:\n"
      "oEo\n");
  Tick(40);
  for (int x : {0, 2})
    for (int y : {0, 1, 3}) {
      ASSERT_TRUE(TBoulder::map[x][y]) << x << "," << y;
      EXPECT_EQ(TBoulder::map[x][y]->x, 64 * x);
      EXPECT_EQ(TBoulder::map[x][y]->y, 64 * y);
      EXPECT_EQ(Object(x, y), BOULDER);
    }
}

TEST_F(Boulders, ARollGainsEightPixelsATickAndTurns) {
  PrepareMap(
      "#####\n"
      "#:o.#\n"
      "#:o.#\n"
      "#####\n"
      "#@:E#\n"
      "#####\n");
  TBoulder* rock = TBoulder::map[2][1];
  rock->angle = 100;
  for (int tick = 1; tick <= 8; ++tick) {
    Tick();
    // Stepped once per pass although the grid meets it again in its new cell.
    EXPECT_EQ(rock->x, 128 + 8 * tick) << tick;
    EXPECT_EQ(rock->mapX, 3);
    // It turns from the second tick on: 4 x 3.1516 degrees a tick.
    EXPECT_NEAR(rock->angle, 100 + 12.6064f * float(tick - 1), 1e-3) << tick;
    EXPECT_EQ(Object(3, 1), tick < 8 ? MOVING_ROCK : BOULDER) << tick;
  }
  EXPECT_EQ(rock->stepCount, 0);
  Tick();  // and over the edge it falls on
  EXPECT_EQ(rock->y, 72);
  EXPECT_EQ(rock->falling, 1);
}

// The player at (2, 2) under a resting boulder steps away from it.
TEST_F(Boulders, SteppingDownUnderARockCrushesSteppingAsideDoesNot) {
  const struct {
    const char* what;
    int dx, dy;
    bool crushed;
  } cases[] = {
      {"down", 0, 1, true},
      {"aside", 1, 0, false},
  };
  for (const auto& c : cases) {
    player->dying = deathNone;
    PrepareMap(
        "#####\n"
        "#:o:#\n"
        "#:@.#\n"
        "#:.:#\n"
        "#:::#\n"
        "#:E:#\n"
        "#####\n");
    Tick(20);
    EXPECT_EQ(TBoulder::map[2][1]->stepCount, 0) << "a rock resting on the player waits";
    StepPlayer(c.dx, c.dy);  // the rock starts to fall in the arrival's tick
    EXPECT_EQ(TBoulder::map[2][2]->stepCount, 7) << c.what;
    Tick(7);
    EXPECT_EQ(player->dying, deathNone) << c.what;
    Tick();
    EXPECT_EQ(player->dying, c.crushed ? deathKilled : deathNone) << c.what;
    EXPECT_EQ(PlaysOf(fxBoulder).size(), c.crushed ? 1u : 0u) << c.what;
  }
}

TEST_F(Boulders, LandingsOfOnePassMakeOneSoundOfEachKind) {
  PrepareMap(
      "#########\n"
      "#oo:o:e:#\n"
      "#..:.:.:#\n"
      "#:::::::#\n"
      "#@:::::E#\n"
      "#########\n");
  EXPECT_EQ(cave().numMonsters, 1);
  EXPECT_EQ(cave().numTasks, 1);
  // A landing heard before, still playing.
  TFX::Play(fxBoulder, 0.5f, 64, 64, 0);
  const plat::ChannelRef earlier = TFX::fxList.back()->channel;
  backend->audioLog.clear();
  Tick(8);
  EXPECT_TRUE(Cues(*backend).empty());
  Tick();
  const auto boulders = PlaysOf(fxBoulder), eggs = PlaysOf(fxEgg);
  ASSERT_EQ(boulders.size(), 1u);
  EXPECT_EQ(boulders[0].volume, 0.5f);
  EXPECT_EQ(SourceX(boulders[0]), float((64 + 128 + 256) / 3));  // 149, truncated
  EXPECT_FLOAT_EQ(boulders[0].pan, (149 - 64) / 512.0f);         // heard from the player
  EXPECT_TRUE(plat::ChannelPlaying(earlier)) << "a landing does not cut off the one before";
  ASSERT_EQ(eggs.size(), 1u);
  EXPECT_EQ(eggs[0].volume, 1.0f);
  EXPECT_EQ(SourceX(eggs[0]), 384.0f);
  // The egg hatched: its object is gone, quietly, and the monster keeps its
  // counts.
  EXPECT_EQ(Object(6, 2), CRACKED_EGG);
  EXPECT_FALSE(TBoulder::map[6][2]);
  EXPECT_EQ(TMonster::monsterList.size(), 1u);
  EXPECT_EQ(cave().numMonsters, 1);
  EXPECT_EQ(cave().numTasks, 1);
  EXPECT_EQ(player->score, 0);
  Tick(30);
  EXPECT_EQ(Cues(*backend).size(), 2u);
}

TEST_F(Boulders, AnEggLandingOnThePlayerCrushesAndHatches) {
  PrepareMap(
      "#####\n"
      "#:e:#\n"
      "#:.:#\n"
      "#:@:#\n"
      "#:E:#\n"
      "#####\n");
  Tick(9);
  EXPECT_EQ(player->dying, deathKilled);
  EXPECT_EQ(Object(2, 2), CRACKED_EGG);
  EXPECT_EQ(PlaysOf(fxEgg).size(), 1u);
}

// A push under a falling egg: the egg comes to rest over the player without
// a landing, and the pushed boulder keeps 2 pixels ahead of the player.
TEST_F(Boulders, APushSparesThePlayerFromTheRockAbove) {
  PrepareMap(
      "#####\n"
      "#:e:#\n"
      "#:.:#\n"
      "#@o.#\n"
      "#:::#\n"
      "#:E:#\n"
      "#####\n");
  Tick();  // the egg starts to fall into (2, 2)
  TBoulder* egg = TBoulder::map[2][2];
  TBoulder* pushed = TBoulder::map[2][3];
  ASSERT_TRUE(egg && pushed);
  const float angle = pushed->angle;
  TBoulder::Push(2, 3, 1);
  EXPECT_EQ(egg->saveNubb, 1);
  EXPECT_EQ(egg->falling, 0);
  EXPECT_EQ(pushed->x, 130);
  EXPECT_EQ(pushed->stepCount, 31);
  EXPECT_EQ(TBoulder::map[3][3], pushed);
  EXPECT_FALSE(TBoulder::map[2][3]);
  EXPECT_EQ(Object(3, 3), MOVING_ROCK);
  EXPECT_EQ(Object(2, 3), EMPTY);
  EXPECT_NEAR(pushed->angle, angle + 3.1516f, 1e-3);
  // The player's step into the rock's cell, 2 pixels a tick.
  cave().SetObject(2, 3, PLAYER);
  player->mapX = 2;
  for (int tick = 0; tick < 32; ++tick) {
    player->x += 2;
    Tick();
    if (tick < 31) {
      EXPECT_EQ(pushed->x - player->x, 64 + 2) << tick;
    }
  }
  cave().SetObject(1, 3, EMPTY);
  EXPECT_EQ(pushed->x, 192);
  EXPECT_EQ(pushed->stepCount, 0);
  EXPECT_EQ(Object(3, 3), BOULDER);
  Tick(30);
  EXPECT_EQ(player->dying, deathNone);
  EXPECT_EQ(egg->y, 128);
  EXPECT_EQ(TBoulder::map[2][2], egg);
  EXPECT_TRUE(TMonster::monsterList.empty()) << "no hatching without a landing";
  EXPECT_TRUE(Cues(*backend).empty());
}

TEST_F(Boulders, EggsTiltAtMostTenDegreesAndRightThemselves) {
  const struct {
    int dir;
    std::vector<float> angles;  // after each pass from the push on
  } cases[] = {
      {1, {3.1516f, 6.3032f, 9.4548f, 10, 10}},
      {-1, {356.8484f, 353.6968f, 350.5452f, 350, 350}},
  };
  for (const auto& c : cases) {
    PrepareMap(
        "#######\n"
        "#:.e.:#\n"
        "#:::::#\n"
        "#@:::E#\n"
        "#######\n");
    TBoulder* egg = TBoulder::map[3][1];
    TBoulder::Push(3, 1, c.dir);
    EXPECT_EQ(egg->angle, 0.0f) << "an egg does not turn as the push starts";
    for (size_t i = 0; i < c.angles.size(); ++i) {
      Tick();
      EXPECT_NEAR(egg->angle, c.angles[i], 1e-3) << c.dir << " pass " << i;
    }
    Tick(26);
    EXPECT_EQ(egg->stepCount, 0);
    // The last step of the push rights it in the same pass.
    const float last = c.dir > 0 ? 10 - 3.1516f : 350 + 3.1516f;
    EXPECT_NEAR(egg->angle, last, 1e-3) << c.dir;
    Tick(3);
    EXPECT_EQ(egg->angle, 0.0f) << c.dir;
  }
}

TEST_F(Boulders, KillScoresAnEggAndTheLastOneOpensTheMonsterDoors) {
  PrepareMap("e:o4e@E\n");
  EXPECT_EQ(cave().numMonsters, 2);
  TBoulder::Kill(2, 0, 0);  // a boulder: nothing more
  EXPECT_FALSE(TBoulder::map[2][0]);
  EXPECT_EQ(Object(2, 0), EMPTY);
  EXPECT_EQ(player->score, 0);
  TBoulder::Kill(0, 0, 1);  // quietly: the counts pass to a monster
  EXPECT_EQ(cave().numMonsters, 2);
  EXPECT_EQ(player->score, 0);
  TBoulder::Create(EGG, 0, 0);
  cave().SetObject(0, 0, EGG);
  EXPECT_EQ(cave().numMonsters, 3);
  const int tasks = cave().numTasks;

  TBoulder::Kill(0, 0, 0);
  EXPECT_EQ(player->score, 500);
  EXPECT_EQ(cave().numMonsters, 2);
  EXPECT_EQ(cave().numTasks, tasks - 1);
  EXPECT_EQ(Object(3, 0), TASK_DOOR_MONSTERS) << "an egg still lies in the cave";
  ASSERT_EQ(TScoreMessage::scrList.size(), 1u);
  EXPECT_EQ(TScoreMessage::scrList[0]->x, 0);
  ASSERT_EQ(TExplosion::explosionList.size(), 1u);
  EXPECT_EQ(TExplosion::explosionList[0]->monster, 1);
  ASSERT_EQ(PlaysOf(fxMonster).size(), 1u);
  EXPECT_EQ(SourceX(PlaysOf(fxMonster)[0]), 0.0f);
  EXPECT_FLOAT_EQ(PlaysOf(fxMonster)[0].pan, -320 / 512.0f);  // heard from the player at 320

  cave().numMonsters = 1;  // the quietly destroyed egg's monster is gone
  TBoulder::Kill(4, 0, 0);
  EXPECT_EQ(player->score, 1000);
  EXPECT_EQ(cave().numMonsters, 0);
  EXPECT_EQ(Object(3, 0), EMPTY) << "the last egg opens the doors";
  EXPECT_EQ(TCounters::counters[counterMonsters]->value, 0);

  // A cell without a rock is left alone.
  cave().SetObject(4, 0, MOVING_ROCK);
  TBoulder::Kill(4, 0, 0);
  EXPECT_EQ(Object(4, 0), MOVING_ROCK);
  EXPECT_EQ(player->score, 1000);
  EXPECT_TRUE(TBoulder::rockList.empty());
}

TEST_F(Boulders, DeleteAllEmptiesListAndGrid) {
  PrepareMap("oeo@E\n");
  EXPECT_EQ(TBoulder::rockList.size(), 3u);
  TBoulder::DeleteAll();
  EXPECT_TRUE(TBoulder::rockList.empty());
  for (int x = 0; x < 3; ++x) EXPECT_FALSE(TBoulder::map[x][0]);
  EXPECT_EQ(Object(1, 0), EGG) << "the layers are the caller's";
}

}  // namespace
