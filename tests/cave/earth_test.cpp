// Earth tiling: the quarter frames chosen from the solidity around a cell,
// and the re-tiling when a cell is cleared.
#include "cave/earth.h"

#include <gtest/gtest.h>

#include <array>

#include "cave_test.h"

namespace {

class EarthTiling : public TCaveTest {
 protected:
  // Upper-left, upper-right, lower-left, lower-right.
  static std::array<int, 4> Quarters(int x, int y) {
    const TEarth* tile = TEarth::earth[x][y].get();
    if (!tile) return {-1, -1, -1, -1};
    return {tile->tiles[0][0], tile->tiles[1][0], tile->tiles[0][1], tile->tiles[1][1]};
  }
  void Prepare(const std::string& map) { PrepareSource("level\nmap\n" + map + "\nend\n"); }
};

using Q = std::array<int, 4>;

TEST_F(EarthTiling, QuarterFramesBySurroundings) {
  Prepare(
      ".........\n"
      ".:.......\n"
      ".........\n"
      "....::...\n"
      "....::...\n"
      ".........\n"
      "@.......E\n");
  EXPECT_EQ(Quarters(1, 1), (Q{7, 10, 25, 28}));  // alone in open space
  EXPECT_EQ(Quarters(4, 3), (Q{7, 32, 17, 14}));  // a 2 x 2 block
  EXPECT_EQ(Quarters(5, 3), (Q{33, 10, 15, 12}));
  EXPECT_EQ(Quarters(4, 4), (Q{23, 20, 25, 2}));
  EXPECT_EQ(Quarters(5, 4), (Q{21, 18, 3, 28}));
}

TEST_F(EarthTiling, InsideSolidAndAtTheCaveEdge) {
  Prepare(
      ":::..\n"
      ":::..\n"
      ":::.@\n"
      ":...E\n");
  EXPECT_EQ(Quarters(1, 1), (Q{21, 20, 15, 14}));
  // The corner cell: the outside counts as solid, so only its right side,
  // open, shows an edge, with the solid diagonals above and below.
  EXPECT_EQ(Quarters(0, 3), (Q{21, 6, 15, 24}));
  Prepare(
      ".....\n"
      ":....\n"
      ".....\n"
      "@...E\n");
  EXPECT_EQ(Quarters(0, 1), (Q{31, 10, 1, 28}));
}

TEST_F(EarthTiling, JoinsEveryWallSetButTheThird) {
  const struct {
    char wall;
    int upperRight;
  } cases[] = {{'+', 6}, {'#', 20}, {'%', 20}, {'H', 20}};
  for (const auto& c : cases) {
    Prepare(std::string(".::..\n.:") + c.wall + "..\n.....\n@...E\n");
    EXPECT_EQ(Quarters(1, 1)[1], c.upperRight) << c.wall;
  }
}

TEST_F(EarthTiling, DiggingRetilesTheNeighbours) {
  Prepare(
      ".:...\n"
      ".:...\n"
      ".....\n"
      "@...E\n");
  EXPECT_EQ(Quarters(1, 0), (Q{11, 6, 17, 12}));
  cave().ClearTile(1, 1);
  EXPECT_EQ(Object(1, 1), EMPTY);
  EXPECT_FALSE(TEarth::earth[1][1]);
  // The lower quarters lose the earth below: outer corners now.
  EXPECT_EQ(Quarters(1, 0), (Q{11, 6, 25, 28}));
}

TEST_F(EarthTiling, MoversCountByTheObjectLayerAtTheMomentOfTiling) {
  Prepare(
      ".::..\n"
      ".:o..\n"
      ".....\n"
      "@...E\n");
  EXPECT_EQ(Quarters(1, 1)[1], 6);  // a resting boulder is open
  cave().SetObject(2, 1, MOVING_ROCK);
  TEarth::Clear(2, 1);
  EXPECT_EQ(Quarters(1, 1)[1], 20);  // a rock moving in is solid
  // Clearing a cell that has no autotile any more still re-tiles around it.
  cave().SetObject(2, 1, BOULDER);
  TEarth::Clear(2, 1);
  EXPECT_EQ(Quarters(1, 1)[1], 6);
}

TEST_F(EarthTiling, EachPreparationReplacesTheWholeGrid) {
  Prepare(":::::::\n:::::::\n:::::::\n@.....E\n");
  EXPECT_TRUE(TEarth::earth[6][2]);
  Prepare("@E\n");
  EXPECT_TRUE(TEarth::earth[0][0]);  // every cell gets one, whatever it holds
  EXPECT_TRUE(TEarth::earth[1][0]);
  EXPECT_FALSE(TEarth::earth[2][0]);
  EXPECT_FALSE(TEarth::earth[6][2]);
}

}  // namespace
