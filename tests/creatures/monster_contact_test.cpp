// Monsters killed by what touches them, their deaths with score, counts
// and doors, the marks that other movers keep, and their drawing in the
// cave view and on the overview map.
#include <gtest/gtest.h>

#include <algorithm>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/effects.h"
#include "render/hud.h"
#include "startup/anims.h"

namespace {

class MonsterContact : public TCreaturesTest {
 protected:
  void Open() {
    PrepareMap(
        "........\n"
        "........\n"
        "........\n"
        "........\n"
        "@......E\n");
  }
};

// A monster at (3, 1); the object at a distance along one axis. The tiles
// are solid squares, the monster a disc of radius 24: a rock reaches it
// from 55 pixels, so the 48 of rocks and gloop decides; a monster frame as
// solid as a tile would reach to 63 for every other code.
TEST_F(MonsterContact, CheckKillsWithinItsReachWhenThePixelsMeet) {
  const struct {
    const char* what;
    int code;
    int dx, dy;
    bool solidMonster;
    bool killed;
  } cases[] = {
      {"a boulder at 47", BOULDER, 47, 0, false, true},
      {"a boulder at 48", BOULDER, 48, 0, false, false},
      {"an egg at 47 above", EGG, 0, -47, false, true},
      {"gloop at 48", GLOOP, 0, 48, false, false},
      {"gloop at 47 on both axes", GLOOP, 47, 47, false, true},
      {"a blockade at 63", BLOCKADE_CLOSED, 63, 0, true, true},
      {"a blockade at 64", BLOCKADE_CLOSED, 64, 0, true, false},
      {"a pad's blast at 60, pixels apart", BLOCKADE_OPEN, 60, 0, false, false},
      {"a replaced tile at -63", TIME_DOOR_CLOSED, -63, 0, true, true},
  };
  const plat::ImageRef disc = imgNasties;
  for (const auto& c : cases) {
    Open();
    if (c.solidMonster) imgNasties = imgTiles;
    Spawn(3, 1, stateChasing);
    TMonster::Check(c.code, 192 + c.dx, 64 + c.dy);
    EXPECT_EQ(TMonster::monsterList.empty(), c.killed) << c.what;
    imgNasties = disc;
  }
}

TEST_F(MonsterContact, OneObjectKillsEveryMonsterItTouches) {
  Open();
  Spawn(3, 1, stateChasing);
  Spawn(4, 1, stateHatching);
  Spawn(6, 1, stateChasing);
  EXPECT_EQ(cave().numMonsters, 3);
  TMonster::Check(BOULDER, 224, 64);  // between the first two
  ASSERT_EQ(TMonster::monsterList.size(), 1u);
  EXPECT_EQ(TMonster::monsterList.begin()->mapX, 6);
  EXPECT_EQ(player->score, 1000);
  EXPECT_EQ(TScoreMessage::scrList.size(), 2u);
  EXPECT_EQ(TExplosion::explosionList.size(), 2u);
  EXPECT_EQ(PlaysOf(fxMonster).size(), 2u);
  EXPECT_EQ(cave().numMonsters, 1);
  EXPECT_EQ(Object(3, 1), EMPTY);
  EXPECT_EQ(Object(4, 1), EMPTY) << "the cracked egg leaves its cell";
}

TEST_F(MonsterContact, KillScoresCountsAndTheLastOpensTheDoors) {
  PrepareMap(
      "......\n"
      ".e....\n"
      "444444\n"
      "@....E\n");
  TMonster& m = Spawn(3, 0, stateChasing);
  const int tasks = cave().numTasks;
  m.Kill();
  EXPECT_EQ(player->score, 500);
  EXPECT_EQ(cave().numMonsters, 1);
  EXPECT_EQ(cave().numTasks, tasks - 1);
  EXPECT_EQ(TCounters::counters[counterMonsters]->value, 1);
  EXPECT_EQ(Object(0, 2), TASK_DOOR_MONSTERS) << "an egg still lies in the cave";
  ASSERT_EQ(TScoreMessage::scrList.size(), 1u);
  EXPECT_EQ(TScoreMessage::scrList[0]->x, 192);
  ASSERT_EQ(TExplosion::explosionList.size(), 1u);
  EXPECT_EQ(TExplosion::explosionList[0]->monster, 1);
  ASSERT_EQ(PlaysOf(fxMonster).size(), 1u);
  EXPECT_EQ(SourceX(PlaysOf(fxMonster)[0]), 192.0f);
  EXPECT_FLOAT_EQ(PlaysOf(fxMonster)[0].pan, 192 / 512.0f);  // heard from the player at 0

  TBoulder::Kill(1, 1, 1);  // the egg hatches...
  TMonster::Create(1, 1);
  TMonster::monsterList.begin()->Kill();  // ...and dies
  EXPECT_EQ(cave().numMonsters, 0);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(Object(x, 2), EMPTY) << x;
}

// Check finds monsters through an index of their cells, kept as they move:
// a monster is met where it has walked to, not where it hatched, and one of
// two in a cell is still met after the other's death.
TEST_F(MonsterContact, CheckMeetsMonstersWhereTheyAreNow) {
  PrepareMap(
      "........\n"
      "........\n"
      "########\n"
      "@......E\n");
  TMonster& walker = Spawn(6, 0, stateChasing);
  Tick(100);  // a cell and a half toward the player's side
  ASSERT_EQ(walker.x, 6 * 64 - 100);
  TMonster::Check(BLOCKADE_CLOSED, 6 * 64, 0);
  EXPECT_EQ(TMonster::monsterList.size(), 1u) << "gone from where it hatched";
  TMonster::Check(BLOCKADE_CLOSED, walker.x, walker.y);
  EXPECT_TRUE(TMonster::monsterList.empty());

  Spawn(2, 1, stateWaking);
  Spawn(2, 1, stateWaking);
  TMonster::monsterList.begin()->Kill();
  TMonster::Check(BLOCKADE_CLOSED, 2 * 64, 64);
  EXPECT_TRUE(TMonster::monsterList.empty());
}

// The cells the index marks round the monsters against those round the
// cells the monsters stand in, after every tick of a cave where eggs fall
// and hatch, monsters walk and wander and the spreading gloop kills them one
// by one, and on a new level.
TEST_F(MonsterContact, TheCellIndexFollowsHatchingWalkingAndDying) {
  auto aroundList = [] {
    TCellBits cells;
    for (const TMonster& m : TMonster::monsterList) {
      const int cx = m.x >> 6, cy = m.y >> 6;
      for (int y = cy - 1; y <= cy + 1; ++y) cells.SetColumns(y, TCellBits::Span(cx - 1, cx + 1));
    }
    return cells;
  };
  auto marked = [] {
    TCellBits cells;
    cells.Set(5, 5);  // cleared first
    TMonster::MarkAround(cells);
    return cells;
  };
  auto same = [](const TCellBits& a, const TCellBits& b) {
    for (int y = 0; y < MAX_CAVE_SIZE; ++y)
      if (a.Row(y) != b.Row(y)) return false;
    return true;
  };
  PrepareMap(
      "e.e.e.e..e.o.e\n"
      "..............\n"
      "...o.....o....\n"
      "..............\n"
      "...........g..\n"
      "..............\n"
      "##############\n"
      "@:::::::::::E.\n",
      "monsters 5\ngloop 1\n");
  size_t most = 0;
  int changes = 0;
  for (int tick = 0; tick < 1500; ++tick) {
    const TCellBits before = aroundList();
    Tick();
    const TCellBits after = aroundList();
    ASSERT_TRUE(same(marked(), after)) << "tick " << tick;
    changes += !same(before, after);
    most = std::max(most, TMonster::monsterList.size());
  }
  EXPECT_EQ(most, 6u) << "every egg hatched";
  EXPECT_TRUE(TMonster::monsterList.empty()) << "the gloop got them all";
  EXPECT_GT(changes, 10) << "they walked from cell to cell";
  PrepareMap(
      "........\n"
      "@......E\n");
  ASSERT_TRUE(same(marked(), TCellBits()));
}

// The monster's cell when it dies, by what the object layer holds there.
TEST_F(MonsterContact, KillGivesBackOnlyTheMonstersOwnMark) {
  const struct {
    const char* what;
    int held;
    int after;
  } cases[] = {
      {"its own mark", MONSTER, PRESSURE_PAD},
      {"a cracked egg", CRACKED_EGG, PRESSURE_PAD},
      {"a rock moving in", MOVING_ROCK, MOVING_ROCK},
      {"the player's mark", PLAYER, PLAYER},
  };
  for (const auto& c : cases) {
    Open();
    TMonster& m = Spawn(3, 1, stateChasing);
    cave().map[LAYER_BASE][3][1] = PRESSURE_PAD;
    cave().SetObject(3, 1, c.held);
    m.Kill();
    EXPECT_EQ(Object(3, 1), c.after) << c.what;
    EXPECT_TRUE(TMonster::monsterList.empty());
  }
}

TEST_F(MonsterContact, AMonsterDyingInGloopTakesItAndTheGrowingGloopBeside) {
  Open();
  cave().gloopSpeed = 1;
  TMonster& m = Spawn(3, 1, stateChasing);
  TGloop::Create(3, 1, 0);  // grown under the monster
  TGloop::map[3][1]->pDelay = 0;
  TGloop::map[3][1]->fade = 0;
  TGloop::map[3][1]->deadly = 1;
  cave().SetObject(3, 1, GLOOP);
  TGloop::Create(4, 1, 0);  // growing beside it
  TGloop::Create(3, 0, 1);  // grown beside it
  m.Kill();
  EXPECT_FALSE(TGloop::map[3][1]);
  EXPECT_FALSE(TGloop::map[4][1]);
  EXPECT_TRUE(TGloop::map[3][0]);
  EXPECT_EQ(Object(3, 1), EMPTY);
}

TEST_F(MonsterContact, ARockFallingIntoItsCellKillsIt) {
  PrepareMap(
      "#####\n"
      "#:o:#\n"
      "#:.:#\n"
      "#:::#\n"
      "#@:E#\n"
      "#####\n");
  TMonster& m = Spawn(2, 2, stateWaking);
  m.mDelay = 1000;
  Tick();  // MONSTER is open to rocks: it falls in
  EXPECT_EQ(Object(2, 2), MOVING_ROCK);
  Tick();
  EXPECT_EQ(TMonster::monsterList.size(), 1u) << "48 pixels apart, not yet";
  Tick();
  EXPECT_TRUE(TMonster::monsterList.empty());
  EXPECT_EQ(player->score, 500);
  EXPECT_EQ(Object(2, 2), MOVING_ROCK) << "the rock keeps its claim";
  Tick(10);
  EXPECT_EQ(Object(2, 2), BOULDER);
}

TEST_F(MonsterContact, DeleteAllEmptiesTheKindAndItsCount) {
  Open();
  Spawn(1, 1, stateChasing);
  Spawn(2, 1, stateHatching);
  TMonster::DeleteAll();
  EXPECT_TRUE(TMonster::monsterList.empty());
  EXPECT_EQ(cave().numMonsters, 0);
  EXPECT_EQ(player->score, 0);
  TMonster::DeleteAll();
  EXPECT_EQ(cave().numMonsters, 0);
}

TEST_F(MonsterContact, DrawnByTheirRowAndHatchingOnesNot) {
  Open();
  Spawn(1, 1, stateHatching);
  TMonster& m = Spawn(3, 1, stateChasing);
  m.anim = mAnimRight;
  m.frame = 2;
  plat::SetRotation(0);
  TMonster::Draw(64, 32);
  const auto calls = CallsOf(imgNasties);
  ASSERT_EQ(calls.size(), 1u) << "no eyes in the animated style";
  EXPECT_EQ(calls[0].frame, 10);
  EXPECT_EQ(calls[0].x, 128.0f);
  EXPECT_EQ(calls[0].y, 32.0f);
}

// Eye-style monsters at (3, 2) = (192, 128): the gaze by state, heading and
// where the player is.
TEST_F(MonsterContact, EyesLookAtThePlayerOrAlongThePath) {
  monsterType = mTypeEyes;
  const struct {
    const char* what;
    int state, dir, xd, yd;
    int px, py;
    float angle;
  } cases[] = {
      {"chasing, player above", stateChasing, dirUp, 0, -1, 192, 0, 0},
      {"chasing, player right", stateChasing, dirRight, 1, 0, 400, 128, 90},
      {"chasing, player below", stateChasing, dirDown, 0, 1, 192, 300, 180},
      {"chasing, player left", stateChasing, dirLeft, -1, 0, 0, 128, 270},
      {"chasing, player up-right", stateChasing, dirNone, 0, 0, 292, 28, 45},
      {"waking looks at the player", stateWaking, dirNone, 0, 0, 400, 128, 90},
      {"wandering left", stateWandering, dirLeft, -1, 0, 192, 0, 270},
      {"wandering down", stateWandering, dirDown, 0, 1, 192, 0, 180},
      {"wandering right", stateWandering, dirRight, 1, 0, 192, 300, 90},
      {"wandering up", stateWandering, dirUp, 0, -1, 192, 300, 0},
      {"wandering, stuck", stateWandering, dirNone, 0, 0, 0, 128, 270},
  };
  for (const auto& c : cases) {
    Open();
    TMonster& m = Spawn(3, 2, c.state);
    m.dir = c.dir;
    m.xd = c.xd;
    m.yd = c.yd;
    player->x = c.px;
    player->y = c.py;
    ClearCalls();
    TMonster::Draw(0, 0);
    const auto calls = CallsOf(imgNasties);
    ASSERT_EQ(calls.size(), 3u) << c.what;
    for (int eye : {0, 1}) {
      EXPECT_EQ(calls[size_t(eye)].frame, 47) << c.what;
      EXPECT_NEAR(calls[size_t(eye)].state.rotation, c.angle, 1e-3) << c.what;
      EXPECT_EQ(calls[size_t(eye)].y, 128.0f - 6) << c.what;
    }
    EXPECT_EQ(calls[0].x, 192.0f - 10);
    EXPECT_EQ(calls[1].x, 192.0f + 10);
    EXPECT_EQ(calls[2].frame, 1) << "the body over the eyes";
    EXPECT_EQ(calls[2].state.rotation, 0.0f);
    EXPECT_EQ(plat::GetRotation(), 0.0f);
  }
}

TEST_F(MonsterContact, OneEyeWithoutAnEyeOffset) {
  monsterType = mTypeEyes;
  for (int eyeX : {0, -8}) {
    monsterEyeX = eyeX;
    Open();
    Spawn(3, 2, stateWaking);
    TMonster::Draw(0, 0);
    const auto calls = CallsOf(imgNasties);
    ASSERT_EQ(calls.size(), 2u) << eyeX;
    EXPECT_EQ(calls[0].x, float(192 - eyeX)) << eyeX;
  }
}

TEST_F(MonsterContact, OnTheOverviewMapEveryMonsterHasItsMarker) {
  Open();
  Spawn(1, 1, stateHatching);
  TMonster& m = Spawn(3, 1, stateChasing);
  m.x = 640;
  m.y = 128;
  for (int scale : {1, 2}) {
    cave().mapScale = scale;
    ClearCalls();
    TMonster::AddToMap();
    const auto calls = CallsOf(imgTiles);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].frame, 179);
    EXPECT_EQ(calls[1].x, scale == 1 ? 160.0f : 320.0f);
    EXPECT_EQ(calls[1].y, scale == 1 ? 32.0f : 64.0f);
  }
}

}  // namespace
