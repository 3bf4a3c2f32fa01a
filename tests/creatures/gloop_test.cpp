// Gloop in small caves: growth, fade-in and spreading at speed 1, the kill
// at the end of the fade, rocks and doors that stop growing gloop, removal
// with its growing neighbours, monsters it kills, freezing and emptying.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "creatures/creatures.h"
#include "creatures_test.h"
#include "loop/loop.h"

namespace {

class Gloop : public TCreaturesTest {
 protected:
  std::vector<std::pair<int, int>> ListCells() {
    std::vector<std::pair<int, int>> cells;
    for (const TGloop& g : TGloop::gloopList) cells.emplace_back(g.mapX, g.mapY);
    return cells;
  }
  // New gloop at the cell that has just grown and has `fade` ticks to go.
  TGloop& Fading(int x, int y, int fade) {
    TGloop::Create(x, y, 0);
    TGloop& g = *TGloop::map[x][y];
    g.pDelay = 0;
    g.fade = fade;
    cave().SetObject(x, y, GLOOP);
    return g;
  }
};

TEST_F(Gloop, AtSpeedOneItShowsAfterFiftyIsDeadlyAfterAHundredAndSpreadsNext) {
  PrepareMap(
      ".....\n"
      ".....\n"
      "..g..\n"
      ".....\n"
      ".....\n"
      "#####\n"
      "@:::E\n",
      "gloop 1\n");
  Tick();
  // Up, right, down, left, in that order; the level's gloop was the list's
  // last, so the new ones start on the next tick.
  EXPECT_EQ(ListCells(),
            (std::vector<std::pair<int, int>>{{2, 2}, {2, 1}, {3, 2}, {2, 3}, {1, 2}}));
  TGloop& up = *TGloop::map[2][1];
  EXPECT_EQ(up.pDelay, 50);
  EXPECT_EQ(up.fade, 50);
  EXPECT_EQ(up.deadly, 0);
  EXPECT_EQ(up.x, 128);
  EXPECT_EQ(up.y, 64);
  EXPECT_EQ(Object(2, 1), EMPTY) << "growing gloop does not show";
  Tick(49);
  EXPECT_EQ(up.pDelay, 1);
  EXPECT_EQ(Object(2, 1), EMPTY);
  Tick();  // its 50th update
  EXPECT_EQ(Object(2, 1), GLOOP);
  EXPECT_EQ(up.fade, 50);
  Tick(49);
  EXPECT_EQ(up.fade, 1);
  EXPECT_EQ(up.deadly, 0);
  Tick();  // its 100th
  EXPECT_EQ(up.deadly, 1);
  EXPECT_FALSE(TGloop::map[2][0]) << "it spreads from its 101st update";
  Tick();
  // Where two grown gloop could take one cell the earlier one in the list
  // takes it; all that was made behind the list's last one is updated in
  // the same pass.
  EXPECT_EQ(ListCells(), (std::vector<std::pair<int, int>>{{2, 2},
                                                           {2, 1},
                                                           {3, 2},
                                                           {2, 3},
                                                           {1, 2},
                                                           {2, 0},
                                                           {3, 1},
                                                           {1, 1},
                                                           {4, 2},
                                                           {3, 3},
                                                           {2, 4},
                                                           {1, 3},
                                                           {0, 2}}));
  EXPECT_EQ(TGloop::map[2][0]->pDelay, 49);
  EXPECT_EQ(TGloop::map[1][3]->pDelay, 49);
  EXPECT_EQ(TGloop::map[0][2]->pDelay, 49);
}

TEST_F(Gloop, ASpeedOfNoughtCountsAsOne) {
  PrepareMap(".g.@E\n", "gloop 0\n");
  EXPECT_EQ(cave().gloopSpeed, 0);
  Tick();
  ASSERT_TRUE(TGloop::map[0][0]);
  EXPECT_EQ(TGloop::map[0][0]->pDelay, 50);
  Tick(50);
  EXPECT_EQ(Object(0, 0), GLOOP);
}

TEST_F(Gloop, SpeedsCountInFiftiesOfTicks) {
  PrepareMap(".g.@E\n", "gloop 3\n");
  Tick();
  EXPECT_EQ(TGloop::map[2][0]->pDelay, 150);
}

// The player placed by pixels from a gloop cell at (2, 2) whose fade ends.
TEST_F(Gloop, TheFadesEndKillsAPlayerWithinSixtyThreePixels) {
  const struct {
    int dx, dy;
    bool killed;
  } cases[] = {{64, 0, false},  {63, 0, true},  {-64, 0, false}, {0, 63, true},
               {0, -64, false}, {63, 63, true}, {0, 0, true},    {-63, -64, false}};
  for (const auto& c : cases) {
    player->dying = deathNone;
    PrepareMap(
        ".....\n"
        ".....\n"
        ".....\n"
        ".....\n"
        "@...E\n");
    Fading(2, 2, 1);
    player->x = 128 + c.dx;
    player->y = 128 + c.dy;
    Tick();
    EXPECT_EQ(TGloop::map[2][2]->deadly, 1);
    EXPECT_EQ(player->dying, c.killed ? deathKilled : deathNone) << c.dx << "," << c.dy;
  }
}

TEST_F(Gloop, APlayerInACellItSpreadsIntoMayStayUntilTheFadeEnds) {
  PrepareMap(
      "g@\n"
      "#E\n",
      "gloop 1\n");
  Tick();
  ASSERT_TRUE(TGloop::map[1][0]) << "the player's cell is judged by its tile";
  Tick(50);
  EXPECT_EQ(Object(1, 0), GLOOP);
  EXPECT_EQ(player->dying, deathNone);
  Tick(50);
  EXPECT_EQ(player->dying, deathKilled);
}

TEST_F(Gloop, ARockMovingInRemovesGrowingGloopButNeverEntersGrownGloop) {
  PrepareMap(
      "#o#o#\n"
      "#.#g#\n"
      "#:#:#\n"
      "@:::E\n",
      "gloop 1\n");
  TGloop::Create(1, 1, 0);
  Tick();
  EXPECT_EQ(Object(1, 1), MOVING_ROCK);
  EXPECT_FALSE(TGloop::map[1][1]) << "gone at its next update";
  EXPECT_EQ(TGloop::gloopList.size(), 1u);
  Tick(20);
  EXPECT_EQ(Object(1, 1), BOULDER);
  EXPECT_EQ(TBoulder::map[3][0]->y, 0) << "no rock falls into GLOOP";
}

TEST_F(Gloop, GrowingGloopGoesWhenADoorShutsOnIt) {
  PrepareMap("/g#@E\n", "gloop 1\ndoors 1\n");
  Tick();
  ASSERT_TRUE(TGloop::map[0][0]);
  cave().ReplaceTiles(TIME_DOOR_OPEN, TIME_DOOR_CLOSED, 1);
  Tick();
  EXPECT_FALSE(TGloop::map[0][0]);
  EXPECT_EQ(Object(0, 0), TIME_DOOR_CLOSED);
}

// Grown gloop passes over a shut cell beside it for many ticks, and still
// spreads into it on the first tick after it opens, whichever way it opens.
TEST_F(Gloop, ACellLongShutToItIsEnteredOnceItOpens) {
  const struct {
    const char* name;
    char shut;
    bool playerOnIt;
    void (*open)(TGameLevel&);
  } cases[] = {
      {"a time door opening", '|', false,
       [](TGameLevel& c) { c.ReplaceTiles(TIME_DOOR_CLOSED, TIME_DOOR_OPEN, 1); }},
      {"earth cleared", ':', false, [](TGameLevel& c) { c.ClearTile(0, 0); }},
      // The player's cell is judged by the tile under the player, which
      // changes without the object layer being written.
      {"the tile under the player", 'h', true,
       [](TGameLevel& c) { c.map[LAYER_BASE][0][0] = EMPTY; }},
  };
  for (const auto& c : cases) {
    PrepareMap(std::string(1, c.shut) +
                   "g#\n"
                   "###\n"
                   "@#E\n",
               "gloop 1\ndoors 1\n");
    if (c.playerOnIt) PlacePlayer(0, 0);
    Tick(5);
    ASSERT_EQ(TGloop::gloopList.size(), 1u) << c.name;
    c.open(cave());
    Tick();
    EXPECT_TRUE(TGloop::map[0][0]) << c.name;
    EXPECT_EQ(TGloop::gloopList.size(), 2u) << c.name;
  }
}

TEST_F(Gloop, KillTakesGrowingNeighboursAndLeavesTheRest) {
  PrepareMap(
      ".....\n"
      ".....\n"
      ".....\n"
      ".....\n"
      "@...E\n",
      "gloop 1\n");
  SetBoth(2, 2, PRESSURE_PAD);
  TGloop::Create(2, 2, 1);
  cave().SetObject(2, 2, GLOOP);
  TGloop::Create(1, 2, 0);  // growing: goes
  TGloop::Create(3, 2, 0);  // growing: goes
  Fading(2, 1, 20);         // fading in: stays
  TGloop::Create(2, 3, 1);  // grown: stays
  TGloop::Create(1, 1, 0);  // growing, but diagonal: stays
  TGloop::Kill(1, 0, 1);    // no gloop there: nothing, though growing gloop is near
  EXPECT_EQ(TGloop::gloopList.size(), 6u);
  TGloop::Kill(2, 2, 0);
  EXPECT_FALSE(TGloop::map[2][2]);
  EXPECT_EQ(Object(2, 2), PRESSURE_PAD) << "the tile shows again";
  EXPECT_FALSE(TGloop::map[1][2]);
  EXPECT_FALSE(TGloop::map[3][2]);
  EXPECT_TRUE(TGloop::map[2][1]);
  EXPECT_TRUE(TGloop::map[2][3]);
  EXPECT_TRUE(TGloop::map[1][1]);
  EXPECT_EQ(TGloop::gloopList.size(), 3u);
}

TEST_F(Gloop, AtTheCavesEdgeItLooksNoFurther) {
  PrepareMap(
      "g..\n"
      "...\n"
      "@.E\n",
      "gloop 1\n");
  Tick();
  EXPECT_EQ(ListCells(), (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}}));
  EXPECT_EQ(TGloop::CheckMove(-1, 0, 0), 0);
  EXPECT_EQ(TGloop::CheckMove(3, 0, 0), 0);
  EXPECT_EQ(TGloop::CheckMove(1, 0, 0), 0) << "a cell with gloop is refused";
  EXPECT_EQ(TGloop::CheckMove(1, 0, 1), 1) << "unless it is its own";
  EXPECT_EQ(TGloop::CheckMove(0, 2, 0), 1) << "the player's cell by its tile";
  TGloop::Kill(0, 0, 1);
  EXPECT_TRUE(TGloop::gloopList.empty());
}

TEST_F(Gloop, AMonsterUnderGrownGloopDiesAndTakesItsGloopAlong) {
  PrepareMap(
      "###.##\n"
      "#g..##\n"
      "######\n"
      "#@::E#\n"
      "######\n",
      "gloop 1\n");
  TMonster& m = Spawn(3, 1, stateWaking);
  m.mDelay = 100000;  // awake and standing still
  int ticks = 0;
  while (!TMonster::monsterList.empty() && ticks < 400) {
    Tick();
    ++ticks;
  }
  // (2, 1) spreads on its 101st update, tick 102; (3, 1) under the monster
  // grows from tick 103, and on its 101st update spreads up, then kills.
  EXPECT_EQ(ticks, 203);
  EXPECT_EQ(player->score, 500);
  EXPECT_FALSE(TGloop::map[3][1]);
  EXPECT_FALSE(TGloop::map[3][0]) << "the growing gloop it had just made goes too";
  EXPECT_EQ(Object(3, 1), EMPTY);
  EXPECT_TRUE(TGloop::map[2][1]);
  EXPECT_TRUE(TGloop::map[1][1]);
}

TEST_F(Gloop, NothingChangesWhileTheCaveIsFrozen) {
  const struct {
    const char* what;
    float fade;
    int dying, tele;
  } cases[] = {{"a fade", 0.005f, deathNone, teleNone},
               {"a death", 0, deathKilled, teleNone},
               {"a transporter journey", 0, deathNone, teleDepart}};
  for (const auto& c : cases) {
    player->dying = deathNone;
    PrepareMap(".g.@E\n", "gloop 1\n");
    Tick();
    Fading(4, 0, 1);
    fadeLevel = c.fade;
    player->dying = c.dying;
    teleport = c.tele;
    player->x = 256;
    Tick(60);
    EXPECT_EQ(TGloop::map[0][0]->pDelay, 50) << c.what;
    EXPECT_EQ(TGloop::map[4][0]->fade, 1) << c.what;
    EXPECT_EQ(TGloop::gloopList.size(), 4u) << c.what;
    EXPECT_EQ(player->dying, c.dying) << c.what;
    fadeLevel = 0;
    teleport = teleNone;
  }
}

TEST_F(Gloop, DeleteAllEmptiesTheWholeGrid) {
  PrepareMap("g@E\n");
  TGloop::Create(40, 40, 1);
  TGloop::DeleteAll();
  EXPECT_TRUE(TGloop::gloopList.empty());
  EXPECT_FALSE(TGloop::map[0][0]);
  EXPECT_FALSE(TGloop::map[40][40]);
  EXPECT_EQ(Object(0, 0), GLOOP) << "the layers are the caller's";
}

}  // namespace
