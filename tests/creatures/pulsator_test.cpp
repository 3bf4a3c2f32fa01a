// Pulsators in small caves: circling in the open, following a wall into a
// cage that becomes a gem, the doors that the last catch opens, the touch
// that kills, the cage that takes one, pulsing and frames, and drawing.
#include <gtest/gtest.h>

#include <iterator>

#include "cave/random.h"
#include "creatures/creatures.h"
#include "creatures_test.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "render/effects.h"
#include "render/hud.h"
#include "startup/anims.h"

namespace {

// Each test writes a small cave as text and then counts ticks. In these maps & is a pulsator, C a
// cage, # a wall, : earth, 5 a door that waits for the pulsators and @ the player. Cells are
// (column, row) from nought and 64 pixels wide, so cell 5 starts at pixel 320.
class Pulsators : public TCreaturesTest {
 protected:
  // Looks at the front of the list afresh on each call, so the list must not be empty; after a
  // catch the tests ask the list itself instead.
  const TPulsator& First() { return *TPulsator::pulsatorList.begin(); }
};

TEST_F(Pulsators, InTheOpenOneCirclesASquareOfFourCells) {
  PrepareMap(
      ".......\n"
      ".......\n"
      "...&...\n"
      ".......\n"
      ".......\n"
      "@.....E\n");
  Tick();
  EXPECT_EQ(First().dir, dirLeft) << "nothing barred: it heads left";
  EXPECT_EQ(First().stepCount, 0);
  Tick();
  EXPECT_EQ(First().mapY, 3) << "then steps down, keeping the left open";
  EXPECT_EQ(First().y, 128) << "the first pixel comes on the next tick";
  // The cell is claimed before the pixels move, so each entry is first checked as the target and
  // 64 ticks later as the place reached. The fifth corner equals the first, which closes the
  // circle.
  const int corners[][2] = {{3, 3}, {4, 3}, {4, 2}, {3, 2}, {3, 3}};
  for (const auto& corner : corners) {
    EXPECT_EQ(First().mapX, corner[0]);
    EXPECT_EQ(First().mapY, corner[1]);
    Tick(64);
    EXPECT_EQ(First().x, 64 * corner[0]);
    EXPECT_EQ(First().y, 64 * corner[1]);
    Tick();  // the standing tick that chooses the next step
  }
}

TEST_F(Pulsators, AWallOnTheLeftLeadsIntoACageAtSixtyFiveTicksACell) {
  PrepareMap(
      "#######\n"
      "#&...C#\n"
      "#######\n"
      "#@:5:E#\n"
      "#######\n");
  EXPECT_EQ(cave().numPulsators, 1);
  EXPECT_EQ(cave().numTasks, 2);
  Tick();
  EXPECT_EQ(First().dir, dirUp) << "the wall to its left";
  // Each 65 ticks are one that chooses the step and 64 that move a pixel each, so x goes from 64
  // to 128, 192 and 256.
  for (int cell = 1; cell <= 3; ++cell) {
    Tick(65);
    EXPECT_EQ(First().x, 64 + 64 * cell) << cell;
    EXPECT_EQ(First().dir, dirRight);
  }
  // One choosing tick and 63 pixels: 256 + 63 = 319, one short of the cage, which must still be a
  // cage.
  Tick(64);
  EXPECT_EQ(First().x, 319);
  EXPECT_EQ(Object(5, 1), CAGE);
  Tick();  // the last pixel catches it
  EXPECT_TRUE(TPulsator::pulsatorList.empty());
  EXPECT_EQ(Object(5, 1), GEM);
  EXPECT_EQ(Base(5, 1), GEM);
  ASSERT_TRUE(TGem::map[5][1]);
  EXPECT_EQ(player->score, 500);
  EXPECT_EQ(cave().numPulsators, 0);
  // The pulsator's own task is done, from 2 to 1, while the gem it left is still to be collected.
  EXPECT_EQ(cave().numTasks, 1);
  EXPECT_EQ(cave().numGems, 1) << "the gem was counted with the pulsator";
  EXPECT_EQ(Object(3, 3), EMPTY) << "the last catch opens the pulsator doors";
  ASSERT_EQ(PlaysOf(fxPulsator).size(), 1u);
  EXPECT_EQ(SourceX(PlaysOf(fxPulsator)[0]), 320.0f);
  EXPECT_FLOAT_EQ(PlaysOf(fxPulsator)[0].pan, (320 - 64) / 512.0f);  // heard from the player
  ASSERT_EQ(TStarBurst::starList.size(), 1u);
  EXPECT_EQ(TStarBurst::starList[0]->img, starPulsator);
  EXPECT_EQ(TStarBurst::starList[0]->num, 12);
  ASSERT_FALSE(TScoreMessage::scrList.empty());
  EXPECT_EQ(TScoreMessage::scrList[0]->x, 320);
}

TEST_F(Pulsators, OnlyTheLastCatchOpensTheDoors) {
  PrepareMap(
      "########\n"
      "#&..C###\n"
      "########\n"
      "#&....C#\n"
      "########\n"
      "#@:5::E#\n"
      "########\n");
  // The upper pulsator has three cells to its cage: one tick to turn from the wall, then 3 * 65.
  // The lower one has five cells, so it needs 2 * 65 more.
  Tick(1 + 3 * 65);
  EXPECT_EQ(TPulsator::pulsatorList.size(), 1u);
  EXPECT_EQ(Object(4, 1), GEM);
  EXPECT_EQ(cave().numPulsators, 1);
  EXPECT_EQ(TCounters::counters[counterPulsators]->value, 1);
  EXPECT_EQ(Object(3, 5), TASK_DOOR_PULSATORS);
  Tick(2 * 65);
  EXPECT_TRUE(TPulsator::pulsatorList.empty());
  EXPECT_EQ(Object(3, 5), EMPTY);
  EXPECT_EQ(cave().numTasks, 2);
}

TEST_F(Pulsators, ACageTakesOneTheEarlierInTheListWinning) {
  // Two pulsators beside one cage; the first in reading order is the first
  // in the list.
  PrepareMap(
      "#####\n"
      "#&C&#\n"
      "#####\n"
      "#@:E#\n"
      "#####\n");
  EXPECT_EQ(TPulsator::CheckMove(2, 1), 1);
  // The first tick only sets the headings; on the second the earlier pulsator takes the cage's
  // cell, before the later one has its turn.
  Tick(2);
  const TPulsator& first = *TPulsator::pulsatorList.begin();
  const TPulsator& second = *std::next(TPulsator::pulsatorList.begin());
  EXPECT_EQ(first.mapX, 2);
  EXPECT_EQ(second.mapX, 3) << "the cage is claimed; nothing else is open";
  EXPECT_EQ(TPulsator::CheckMove(2, 1), 0);
  // The claim becomes a catch only when the 64 pixels are walked, and just the pulsator that
  // arrived leaves the list.
  Tick(64);
  EXPECT_EQ(TPulsator::pulsatorList.size(), 1u);
  EXPECT_EQ(Object(2, 1), GEM);
  EXPECT_EQ(TPulsator::CheckMove(2, 1), 0) << "a gem is no way through";
}

TEST_F(Pulsators, CheckMoveJudgesThePlayersCellByWhatLiesUnder) {
  PrepareMap("&.@:E\n");
  EXPECT_EQ(TPulsator::CheckMove(2, 0), 1);
  // The door goes in before the player is put on it, so the cell holds the player above and a
  // closed door beneath, and the door decides.
  SetBoth(1, 0, TIME_DOOR_CLOSED);
  PlacePlayer(1, 0);
  EXPECT_EQ(TPulsator::CheckMove(1, 0), 0);
  EXPECT_EQ(TPulsator::CheckMove(3, 0), 0) << "earth";
  EXPECT_EQ(TPulsator::CheckMove(-1, 0), 0) << "outside the cave";
  // The same cell was barred as earth just above; with a monster as its object it counts as open.
  cave().SetObject(3, 0, MONSTER);
  EXPECT_EQ(TPulsator::CheckMove(3, 0), 1);
}

// A pulsator walled in at (2, 2), the player placed beside it by pixels.
TEST_F(Pulsators, TouchKillsByPixelsAtThePulsatorsSize) {
  // The reach shrinks with the size: 40 pixels would kill at full size, where the limit lies
  // between 47 and 48, but not at half size.
  const struct {
    float size;
    int distance;
    bool killed;
  } cases[] = {{1.0f, 47, true}, {1.0f, 48, false}, {1.0f, 0, true},
               {0.5f, 35, true}, {0.5f, 40, false}, {1.0f, 63, false}};
  for (const auto& c : cases) {
    // A kill in one case must not carry over: the next may expect none, and a dying player would
    // freeze the pulsator.
    player->dying = deathNone;
    PrepareMap(
        "#####\n"
        "##:##\n"
        "#:&:#\n"
        "##:##\n"
        "#@:E#\n"
        "#####\n");
    TPulsator& p = *TPulsator::pulsatorList.begin();
    p.size = c.size;
    // Walls and earth hold the pulsator at pixel (128, 128), so the distance set here along the
    // row is still exact when the tick judges it.
    player->x = 128 + c.distance;
    player->y = 128;
    Tick();
    EXPECT_EQ(player->dying, c.killed ? deathKilled : deathNone) << c.size << " " << c.distance;
  }
}

TEST_F(Pulsators, FrozenTheyAnimateInPlaceAndCannotKill) {
  const struct {
    const char* what;
    float fade;
    int tele;
    int dying;
  } cases[] = {{"a fade", 0.25f, teleNone, deathNone},
               {"a transporter journey", 0, teleArrive, deathNone},
               {"a death", 0, teleNone, deathKilled}};
  for (const auto& c : cases) {
    player->dying = deathNone;
    PrepareMap(
        "......\n"
        "..&...\n"
        "@....E\n");
    Tick(10);  // on its way
    TPulsator& p = *TPulsator::pulsatorList.begin();
    const int x = p.x, y = p.y, frame = p.frame, delay = p.frameTime;
    fadeLevel = c.fade;
    teleport = c.tele;
    player->dying = c.dying;
    // Right on top of the pulsator, at distance 0, where an unfrozen one would kill.
    player->x = p.x;
    player->y = p.y;
    Tick(12);
    EXPECT_EQ(p.x, x) << c.what;
    EXPECT_EQ(p.y, y) << c.what;
    // Twelve ticks are one whole frame delay, so frameTime alone may come back to its old value;
    // joined with the frame number, a change in either shows.
    EXPECT_NE(p.frame * 100 + p.frameTime, frame * 100 + delay) << c.what;
    EXPECT_EQ(player->dying, c.dying) << c.what;
    fadeLevel = 0;
    teleport = teleNone;
  }
}

TEST_F(Pulsators, FramesRunOnAndStartAgainAtTheEndMark) {
  PrepareMap("&@E\n");
  TPulsator& p = *TPulsator::pulsatorList.begin();
  EXPECT_EQ(p.frameDelay, 12);
  EXPECT_EQ(p.size, 1.0f);
  std::vector<int> shown;
  for (int tick = 0; tick < 48; ++tick) {
    Tick();
    // Samples the last tick of each twelve, just after the frame has changed: from 1 to 2, to 3,
    // back to 1 and on to 2.
    if (tick % 12 == 11) shown.push_back(p.frame);
  }
  EXPECT_EQ(shown, (std::vector<int>{2, 3, 1, 2}));
}

TEST_F(Pulsators, AFrameIndexNeverLeavesItsRow) {
  // A row without an end mark within its columns.
  monsterAnims[mAnimPulsator][0] = 1;
  // Fills every picture column, leaving neither an end mark nor the -2 that means pulsing, so only
  // the width of the row can stop the index.
  for (int column = 1; column < MONSTER_ANIM_COLUMNS; ++column)
    monsterAnims[mAnimPulsator][column] = 20;
  PrepareMap("&@E\n");
  TPulsator& p = *TPulsator::pulsatorList.begin();
  int highest = 0;
  for (int tick = 0; tick < 200; ++tick) {
    Tick();
    highest = std::max(highest, p.frame);
    ASSERT_GE(p.frame, 1);
  }
  // Equality proves both halves: the last column is reached, and the index goes no further.
  EXPECT_EQ(highest, MONSTER_ANIM_COLUMNS - 1);
}

TEST_F(Pulsators, PulsingSizesBounceBetweenAHalfAndOne) {
  monsterAnims[mAnimPulsator][1] = 20;
  // The table is changed before PrepareMap because a pulsator gets its starting size when it is
  // created.
  monsterAnims[mAnimPulsator][2] = -2;
  SeedRand(99);
  const int first = RandMax(50), second = RandMax(50);
  // Seeding again rewinds the generator, so creation draws the same two numbers in list order. A
  // draw of 20 would give a size of 0.70.
  SeedRand(99);
  PrepareMap("&&@E\n");
  EXPECT_FLOAT_EQ(TPulsator::pulsatorList.begin()->size, float(50 + first) / 100.0f);
  EXPECT_FLOAT_EQ(std::next(TPulsator::pulsatorList.begin())->size, float(50 + second) / 100.0f);
  TPulsator& p = *TPulsator::pulsatorList.begin();
  EXPECT_EQ(p.sDir, 0.005f) << "every pulsator first grows";
  float low = 1, high = 0;
  int turns = 0;
  for (int tick = 0; tick < 400; ++tick) {
    const float before = p.sDir;
    Tick();
    low = std::min(low, p.size);
    high = std::max(high, p.size);
    turns += p.sDir != before;
    EXPECT_EQ(p.frame, 1);
  }
  EXPECT_FLOAT_EQ(low, 0.5f);
  EXPECT_FLOAT_EQ(high, 1.0f);
  // A sweep between 0.5 and 1 takes 0.5 / 0.005 = 100 ticks, so 400 ticks hold about four turns;
  // the margin allows for the random start.
  EXPECT_GE(turns, 3);
  EXPECT_LE(turns, 5);
}

TEST_F(Pulsators, DrawnTranslucentAndScaledWhilePulsing) {
  for (bool pulsing : {false, true}) {
    monsterAnims[mAnimPulsator][2] = pulsing ? -2 : 21;
    PrepareMap(
        "....\n"
        ".&&.\n"
        "@..E\n");
    // Set in both rounds: without the pulsing mark the size must have no effect on the drawing.
    std::next(TPulsator::pulsatorList.begin())->size = 0.75f;
    if (!pulsing) std::next(TPulsator::pulsatorList.begin())->frame = 2;
    plat::SetScale(1, 1);
    // The view starts at pixel 64, so the pulsator in column 1 is drawn at 64 - 64 = 0.
    TPulsator::Draw(64, 0);
    const auto calls = CallsOf(imgNasties);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].x, 0.0f);
    EXPECT_EQ(calls[0].y, 64.0f);
    EXPECT_EQ(calls[0].state.alpha, 0.8f);
    EXPECT_EQ(calls[0].frame, 20);
    EXPECT_EQ(calls[1].state.scaleX, pulsing ? 0.75f : 1.0f) << pulsing;
    EXPECT_EQ(calls[1].frame, pulsing ? 20 : 21) << pulsing;
    // Draw has to put alpha and scale back to 1, or whatever is drawn next would come out
    // translucent or shrunk.
    EXPECT_EQ(plat::GetAlpha(), 1.0f);
    float sx, sy;
    plat::GetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
  }
}

TEST_F(Pulsators, OnTheOverviewMapAMarkerMovesWithThem) {
  PrepareMap("&.@E\n");
  TPulsator::pulsatorList.begin()->x = 100;
  TPulsator::pulsatorList.begin()->y = 50;
  for (int scale : {1, 2}) {
    cave().mapScale = scale;
    // Drops the calls of the round before, so that exactly one marker is counted for each scale.
    ClearCalls();
    TPulsator::AddToMap();
    const auto calls = CallsOf(imgTiles);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].frame, objImages[PULSATOR]);
    EXPECT_EQ(calls[0].x, scale == 1 ? 25.0f : 50.0f);
    // At scale 1 a cave pixel is a quarter of a map pixel, and 50 / 4 = 12.5 loses its fraction;
    // at scale 2 it is 25 exactly.
    EXPECT_EQ(calls[0].y, scale == 1 ? 12.0f : 25.0f);
    EXPECT_FLOAT_EQ(calls[0].state.scaleX, 0.12f * float(scale));
    float sx, sy;
    plat::GetScale(sx, sy);
    // Unlike Draw, AddToMap leaves the scale at the map's own 0.25 times mapScale, not at 1.
    EXPECT_FLOAT_EQ(sy, 0.25f * float(scale));
  }
}

TEST_F(Pulsators, DeleteAllSetsTheCountToNought) {
  PrepareMap("&&@E\n");
  EXPECT_EQ(cave().numPulsators, 2);
  // The list and the cave's count are kept separately, so both have to be cleared here.
  TPulsator::DeleteAll();
  EXPECT_TRUE(TPulsator::pulsatorList.empty());
  EXPECT_EQ(cave().numPulsators, 0);
}

}  // namespace
