// Level preparation: layers, inhabitants, task counts, carried time, wall
// styles with the padding tile, backdrop, and which set a mode plays.
#include <gtest/gtest.h>

#include <map>

#include "cave/random.h"
#include "cave_test.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "render/effects.h"
#include "render/hud.h"
#include "startup/config_paras.h"

namespace {

// The map text already ends its last row with a newline, so the extra one leaves a blank line
// between the map and the records. The result is one complete level, and joining two results gives
// a set of two levels, as the retry and mode tests do.
std::string OneLevel(const std::string& map, const std::string& extra = "",
                     const std::string& records = "") {
  return "level\n" + extra + "map\n" + map + "\n" + records + "end\n";
}

class Preparation : public TCaveTest {};

// The six kinds add up to the task count, and one cell can feed two kinds. A safe cell counts as a
// gem while its colour counts once as a safe: two W cells give 2 gems and 1 safe, so 3 tasks. A
// pulsator likewise brings a gem of its own. Two exit switches make a single task. Transporters
// are counted from their records, so three T cells with two records give 2.
TEST_F(Preparation, TasksAreCountedByKind) {
  const struct {
    const char* what;
    std::string map;
    std::string records;
    int tasks, gems, safes, transporters, monsters, pulsators, exitKey;
  } cases[] = {
      {"nothing to do", "@.E\n", "", 0, 0, 0, 0, 0, 0, 0},
      {"gems", "@**E\n", "", 2, 2, 0, 0, 0, 0, 0},
      {"two safes of one colour", "@WW.E\n", "", 3, 2, 1, 0, 0, 0, 0},
      {"safes of two colours", "@WXE\n", "", 4, 2, 2, 0, 0, 0, 0},
      {"two exit switches", "@ss.E\n", "", 1, 0, 0, 0, 0, 0, 1},
      {"a pulsator", "@&.E\n", "", 2, 1, 0, 0, 0, 1, 0},
      {"an egg", "@e.E\n", "", 1, 0, 0, 0, 1, 0, 0},
      {"transporter records, not cells", "@TTTE\n", "transporter 1 0 2 0\ntransporter 2 0 0 0\n", 2,
       0, 0, 2, 0, 0, 0},
      {"everything", "@*WXe&sE\n", "transporter 1 0 2 0\n", 1 + 4 + 1 + 2 + 1 + 1, 4, 2, 1, 1, 1,
       1},
  };
  for (const auto& c : cases) {
    PrepareSource(OneLevel(c.map, "", c.records));
    EXPECT_EQ(cave().numTasks, c.tasks) << c.what;
    EXPECT_EQ(cave().initialTasks, c.tasks) << c.what;
    EXPECT_EQ(cave().numGems, c.gems) << c.what;
    EXPECT_EQ(cave().numSafes, c.safes) << c.what;
    EXPECT_EQ(cave().numTrans, c.transporters) << c.what;
    EXPECT_EQ(cave().numMonsters, c.monsters) << c.what;
    EXPECT_EQ(cave().numPulsators, c.pulsators) << c.what;
    EXPECT_EQ(cave().exitKey, c.exitKey) << c.what;
    // The order here has to match the order of the on-screen counters, because they are compared
    // by index.
    const int shown[NUM_COUNTERS] = {c.gems,     c.safes,     c.transporters,
                                     c.monsters, c.pulsators, c.exitKey};
    for (int i = 0; i < NUM_COUNTERS; ++i)
      EXPECT_EQ(TCounters::counters[i]->value, shown[i]) << c.what << " counter " << i;
  }
}

// Movers such as the boulder, egg, gloop and player stand in the object layer with EMPTY beneath
// them, so leaving a cell uncovers empty ground. Earth, gems, safes and bonus letters are written
// to both layers. The pulsator at (1,1) is in neither layer and shows up in its own list instead.
TEST_F(Preparation, MoversGoIntoTheObjectLayerOverEmptyBase) {
  PrepareSource(
      OneLevel(":*o.\ne&g@\nWBE:\n", "time 90\ngloop 4\ndoors 7\nmonsters 2\n", "pad 3 0 0 0\n"));
  const struct {
    int x, y, object, base;
  } cells[] = {
      {0, 0, EARTH, EARTH},  {1, 0, GEM, GEM},       {2, 0, BOULDER, EMPTY},
      {0, 1, EGG, EMPTY},    {1, 1, EMPTY, EMPTY},   {2, 1, GLOOP, EMPTY},
      {3, 1, PLAYER, EMPTY}, {0, 2, SAFE_1, SAFE_1}, {1, 2, BONUS_LETTER_1, BONUS_LETTER_1},
  };
  for (const auto& c : cells) {
    EXPECT_EQ(Object(c.x, c.y), c.object) << c.x << "," << c.y;
    EXPECT_EQ(Base(c.x, c.y), c.base) << c.x << "," << c.y;
  }
  // Pixel positions are the cell times 64: cell (3,1) becomes (192,64).
  EXPECT_EQ(player->x, 192);
  EXPECT_EQ(player->y, 64);
  EXPECT_EQ(player->mapX, 3);
  EXPECT_EQ(player->oldMapY, 1);
  EXPECT_EQ(cave().exitX, 2);
  EXPECT_EQ(cave().exitY, 2);
  // The per-cell maps are indexed by x first, then y, and hold an object or null.
  EXPECT_TRUE(TGem::map[1][0]);
  ASSERT_TRUE(TBoulder::map[2][0]);
  EXPECT_EQ(TBoulder::map[2][0]->obj, BOULDER);
  // An egg shares the boulder map and is told apart by its obj value.
  EXPECT_EQ(TBoulder::map[0][1]->obj, EGG);
  EXPECT_EQ(TPulsator::pulsatorList.size(), 1u);
  ASSERT_TRUE(TGloop::map[2][1]);
  EXPECT_EQ(TGloop::map[2][1]->deadly, 1);
  // The two colon cells at (0,0) and (3,2) are the earth.
  EXPECT_EQ(cave().numEarth, 2);
  EXPECT_EQ(cave().earthBonus, 5000);
  EXPECT_EQ(cave().numBonus, 1);
  EXPECT_EQ(cave().gloopSpeed, 4);
  EXPECT_EQ(cave().doorDelay, 7);
  EXPECT_EQ(cave().monsterDelay, 2);
  EXPECT_EQ(cave().numPads, 1);
  EXPECT_EQ(cave().pads[0][0], 3);
  EXPECT_EQ(cave().bubble, BUBBLE_NONE);
  EXPECT_EQ(cave().active, 1);
}

// Objects left from an earlier level must not survive into the next one. Something is put into the
// effect, gem and gloop lists first, so that an emptied list differs from one that was never
// filled.
TEST_F(Preparation, ListsAreEmptiedAndRefilled) {
  TScoreMessage::Create(0, 0, msgGem);
  TPadMessage::Create(0, 0, judgeSafe);
  TStarBurst::Create(0, 0, starGem, 5, 10, 50);
  TFadeObject::Create(GEM, 0, 0, 0.1f);
  TExplosion::Create(0, 0, 1, 1);
  // Cell (30,30) lies far outside the four-cell level prepared below. Its map entry is cleared
  // only if the reset covers more than the new level's area.
  TGem::Create(30, 30);
  TGloop::Create(31, 31, 1);
  PrepareSource(OneLevel("@*oE\n"));
  EXPECT_TRUE(TScoreMessage::scrList.empty());
  EXPECT_TRUE(TPadMessage::msgList.empty());
  EXPECT_TRUE(TStarBurst::starList.empty());
  EXPECT_TRUE(TFadeObject::objList.empty());
  EXPECT_TRUE(TExplosion::explosionList.empty());
  EXPECT_EQ(TGem::gemList.size(), 1u);
  EXPECT_FALSE(TGem::map[30][30]);
  EXPECT_TRUE(TGloop::gloopList.empty());
  EXPECT_EQ(TBoulder::rockList.size(), 1u);
}

// The expected bonus is half of the given percentage of the stored time, rounded down to a
// multiple of five. For 100 seconds and 37 percent, half of 37 is 18.5, which gives 15. For 10
// seconds and 5 percent nothing is left.
TEST_F(Preparation, CarriedTimeTurnsPercentIntoSeconds) {
  const struct {
    int stored, percent, seconds;
  } cases[] = {{120, 50, 30}, {100, 37, 15}, {100, 0, 0}, {90, 100, 45}, {10, 5, 0}};
  for (const auto& c : cases) {
    // Preparation overwrites this slot, which goes in as a percentage and comes out as seconds, so
    // it is set anew for each case.
    tempVars[tvCarriedTime] = c.percent;
    PrepareSource(OneLevel("@E\n", "time " + std::to_string(c.stored) + "\n"));
    EXPECT_EQ(tempVars[tvCarriedTime], c.seconds) << c.stored << " " << c.percent;
    EXPECT_EQ(cave().timeLimit, c.stored + c.seconds);
    EXPECT_EQ(cave().time, c.stored + c.seconds);
    EXPECT_EQ(cave().initialTime, c.stored + c.seconds);
    // mTime counts 200 units per second: 120 stored plus 30 carried seconds give 150, or 30000
    // units.
    EXPECT_EQ(cave().mTime, (c.stored + c.seconds) * 200);
  }
}

// The draws of one preparation of a level without gems or boulders.
struct TLook {
  int set0, set1, set2, backdrop;
};
// Repeats the draws in the order preparation makes them, which matters because they share one
// generator: three styles for set 0, two each for sets 1 and 2, then four backdrops. Set 3 has a
// single style and takes no draw. Swapping two calls here would make the expected look differ from
// the prepared one.
TLook LookOfSeed(int32_t seed) {
  SeedRand(seed);
  TLook look;
  look.set0 = RandRange(0, 2);
  look.set1 = RandRange(0, 1);
  look.set2 = RandRange(0, 1);
  look.backdrop = RandRange(0, 3);
  return look;
}

TEST_F(Preparation, WallStylesPaddingAndBackdropFollowTheDraws) {
  const std::string map = "@##%+H\n+++.E.\n";  // set 0: 2, set 1: 1, set 2: 4, set 3: 1
  for (int32_t seed = 1; seed <= 12; ++seed) {
    const TLook look = LookOfSeed(seed);
    // LookOfSeed has used up the first four draws, so the generator is seeded again to let
    // preparation start from the same point.
    SeedRand(seed);
    PrepareSource(OneLevel(map));
    EXPECT_EQ(cave().wallStyles[0], look.set0);
    EXPECT_EQ(cave().wallStyles[1], look.set1);
    EXPECT_EQ(cave().wallStyles[2], look.set2);
    EXPECT_EQ(cave().background, look.backdrop);
    const int set0 = look.set0 == 0   ? WALL_SET0
                     : look.set0 == 1 ? WALL_SET0_STYLE1
                                      : WALL_SET0_STYLE2;
    const int set1 = look.set1 ? WALL_SET1_STYLE1 : WALL_SET1;
    const int set2 = look.set2 ? WALL_SET2_STYLE1 : WALL_SET2;
    // Walls are checked in the object layer at some cells and in the base layer at others, since
    // the chosen style has to reach both.
    EXPECT_EQ(Object(1, 0), set0);
    EXPECT_EQ(Base(2, 0), set0);
    EXPECT_EQ(Object(3, 0), set1);
    EXPECT_EQ(Base(0, 1), set2);
    EXPECT_EQ(Object(5, 0), WALL_SET3);  // one style only
    EXPECT_EQ(cave().padding, set2) << "set 2 has the most cells";
  }
}

// The set with the most wall cells supplies the padding. On a tie the lower set wins: ten cells
// each of sets 0 and 1 give set 0, and two each of sets 2 and 3 give set 2. A level without walls
// falls back to set 0.
TEST_F(Preparation, DominantWallSet) {
  const struct {
    std::string map;
    int set;  // by its first code
  } cases[] = {
      {"@E\n", WALL_SET0},  // no walls at all
      {"@E" + std::string(10, '#') + std::string(10, '%') + "++++\n", WALL_SET0},  // a tie
      {"@E##%%%\n", WALL_SET1},
      {"@EHH#\n", WALL_SET3},
      {"@E++HH\n", WALL_SET2},
  };
  for (const auto& c : cases) {
    PrepareSource(OneLevel(c.map));
    // The padding is the dominant set's first code in its chosen style.
    const std::map<int, int> setOfPadding = {
        {WALL_SET0, WALL_SET0},        {WALL_SET0_STYLE1, WALL_SET0}, {WALL_SET0_STYLE2, WALL_SET0},
        {WALL_SET1, WALL_SET1},        {WALL_SET1_STYLE1, WALL_SET1}, {WALL_SET2, WALL_SET2},
        {WALL_SET2_STYLE1, WALL_SET2}, {WALL_SET3, WALL_SET3}};
    // Stops before the lookup below, because at() throws for a code that is not in the table.
    ASSERT_TRUE(setOfPadding.count(cave().padding)) << cave().padding;
    EXPECT_EQ(setOfPadding.at(cave().padding), c.set) << c.map;
  }
}

// Whether anything was drawn is seen from the generator itself. After seeding with 77, the next
// output equals the first one of that seed only if preparation left the generator untouched.
TEST_F(Preparation, ARetryKeepsTheLookAndDrawsNothing) {
  PrepareSource(OneLevel("@##E\n") + OneLevel("@%%E\n"));
  // Tutorial mode reads its own set, so that set needs a level 0 as well for the second pass of
  // the loop.
  tutLevels = SetFromSource(OneLevel("@##E\n"));
  const int styles = cave().wallStyles[0], backdrop = cave().background;
  SeedRand(77);
  const uint32_t next = Rand32();
  for (int mode : {STATE_GAME, STATE_TUTORIAL}) {
    SeedRand(77);
    cave().Prepare(0, mode);
    EXPECT_EQ(Rand32(), next) << mode;
    EXPECT_EQ(cave().wallStyles[0], styles) << mode;
    EXPECT_EQ(cave().background, backdrop) << mode;
  }
  // Another level, or a new game of the same one, draws again.
  SeedRand(77);
  cave().Prepare(1, STATE_GAME);
  EXPECT_NE(Rand32(), next);
  // A lastLevel of -1 matches no level index, so preparing level 1 a second time is no longer
  // taken for a retry.
  cave().lastLevel = -1;
  SeedRand(77);
  cave().Prepare(1, STATE_GAME);
  EXPECT_NE(Rand32(), next);
}

// Every level has a different width, from 3 to 7 cells, so the width alone tells which set and
// which index were used. A width of 4 is the second game level, and 6 the second tutorial level.
TEST_F(Preparation, ModesChooseTheirSets) {
  levelSet = SetFromSource(OneLevel("@.E\n") + OneLevel("@..E\n"));
  tutLevels = SetFromSource(OneLevel("@...E\n") + OneLevel("@....E\n"));
  demoSet = SetFromSource(OneLevel("@.....E\n"));
  cave().Prepare(1, STATE_GAME);
  EXPECT_EQ(cave().width, 4);
  cave().Prepare(1, STATE_TUTORIAL);
  EXPECT_EQ(cave().width, 6);
  // The demo plays the first level of its set and remembers the index; it
  // draws a new look every time.
  SeedRand(5);
  const uint32_t next = Rand32();
  SeedRand(5);
  // Index 3 lies beyond the one-level demo set, yet its first level is played and lastLevel still
  // becomes 3. The second call therefore has a matching lastLevel and must draw all the same.
  cave().Prepare(3, STATE_DEMO);
  EXPECT_EQ(cave().width, 7);
  EXPECT_EQ(cave().lastLevel, 3);
  SeedRand(5);
  cave().Prepare(3, STATE_DEMO);
  EXPECT_NE(Rand32(), next);
}

// Three ways to find no level: no set loaded, an index just past the end of a one-level set, and a
// negative index. In each case Prepare returns with the cave inactive, and after the second its
// width is still 0.
TEST_F(Preparation, AMissingSetOrLevelLeavesTheCaveAlone) {
  cave().Prepare(0, STATE_GAME);
  EXPECT_EQ(cave().active, 0);
  levelSet = SetFromSource(OneLevel("@E\n"));
  cave().Prepare(1, STATE_GAME);
  EXPECT_EQ(cave().active, 0);
  EXPECT_EQ(cave().width, 0);
  cave().Prepare(-1, STATE_GAME);
  EXPECT_EQ(cave().active, 0);
}

}  // namespace
