/*
 * Checks how an animation table is read into the global arrays nubbAnims and monsterAnims and the
 * eye and collision values beside them. The tests build a table as a list of lines, write it to a
 * temporary data folder and read it with ReadCharacterAnims, then compare the globals, the return
 * value or the debug log. A malformed table must be refused with false; InitCharacterAnims turns
 * that refusal, or a missing file, into a message box and the end of the program. The results are
 * globals, so a second read overwrites the first.
 */
#include "startup/anims.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/display.h"
#include "platform/system.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "temp_home.h"

namespace {

using Lines_t = std::vector<std::string>;

// A row is a delay, then frame numbers, then a negative terminator: 10,0,1,2,3,-1 has the delay 10
// and the frames 0 to 3. A row's position is its animation's index, so tests can replace one with
// lines[animIdle]. The last row ends in -2, so that both terminators get read.
const Lines_t PLAYER_ROWS = {"10,0,1,2,3,-1", "4,4,5,6,-1",    "4,7,8,9,-1",    "6,10,11,-1",
                             "6,12,13,-1",    "4,14,15,16,-1", "4,17,18,19,-1", "8,20,21,22,23,-2"};

// A table in the file's plain form: player rows, the collision line, the
// monster detail line and the monster rows.
Lines_t Table(const std::string& details, const Lines_t& monsterRows) {
  // The order fixes the indices used further down: 0 to 7 are the player rows, 8 the collision
  // line, 9 the details and 10 onward the monster rows. A line added here would shift what WithRow
  // replaces and what MissingLast cuts off.
  Lines_t lines = PLAYER_ROWS;
  lines.push_back("24");
  lines.push_back(details);
  lines.insert(lines.end(), monsterRows.begin(), monsterRows.end());
  return lines;
}

const Lines_t SIX_MONSTER_ROWS = {"8,0,1,-1", "8,2,3,-1", "8,4,5,-1",
                                  "8,6,7,-1", "8,8,9,-1", "12,10,-2"};

// Points the game's path globals at the temporary folders, so that InitCharacterAnims, which takes
// no path, finds the same file that Read writes.
class AnimsTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    pathCommonData = home;
    pathGameData = data;
    path = data + "Gfx/animData.ini";
  }
  bool Read(const Lines_t& lines) {
    WriteFile(path, Lines(lines));
    return ReadCharacterAnims(path);
  }
  std::string path;
};

TEST_F(AnimsTest, PlayerRowKeepsDelayFramesAndTerminator) {
  ASSERT_TRUE(Read(Table("0,30,12,-10", SIX_MONSTER_ROWS)));
  // The row has six values; the two columns past the terminator must be 0.
  const int expected[] = {10, 0, 1, 2, 3, -1, 0, 0};
  for (int column = 0; column < 8; ++column)
    EXPECT_EQ(nubbAnims[animIdle][column], expected[column]);
  EXPECT_EQ(nubbAnims[animDeath][4], 23);
  EXPECT_EQ(nubbAnims[animDeath][5], -2);
  EXPECT_EQ(nubbCollisionImage, 24);
  EXPECT_EQ(monsterType, 0);
  EXPECT_EQ(imgEye, 30);
  EXPECT_EQ(monsterEyeX, 12);
  EXPECT_EQ(monsterEyeY, -10);
  EXPECT_EQ(monsterAnims[mAnimDown][1], 8);
  EXPECT_EQ(monsterAnims[mAnimPulsator][2], -2);
}

TEST_F(AnimsTest, CommentsAndBlankLinesReadTheSame) {
  ASSERT_TRUE(Read(Table("2,30,12,-10", SIX_MONSTER_ROWS)));
  // The second Read overwrites the globals, so the first result is copied out. Copying the arrays
  // as one flat run takes in the columns after the terminators too.
  int plainNubb[NUBB_ANIMS][NUBB_ANIM_COLUMNS];
  int plainMonster[MONSTER_ANIMS][MONSTER_ANIM_COLUMNS];
  std::copy(&nubbAnims[0][0], &nubbAnims[0][0] + NUBB_ANIMS * NUBB_ANIM_COLUMNS, &plainNubb[0][0]);
  std::copy(&monsterAnims[0][0], &monsterAnims[0][0] + MONSTER_ANIMS * MONSTER_ANIM_COLUMNS,
            &plainMonster[0][0]);

  Lines_t commented = {"; the player", "", "[rows]"};
  for (const std::string& row : PLAYER_ROWS) {
    commented.push_back(row);
    commented.push_back("");
  }
  commented.pop_back();  // the collision line follows the last row directly
  commented.insert(commented.end(), {"24", "", "; monsters: type, eye, x, y", "2,30,12,-10"});
  for (const std::string& row : SIX_MONSTER_ROWS) commented.insert(commented.end(), {"# row", row});
  ASSERT_TRUE(Read(commented));
  EXPECT_TRUE(std::equal(&nubbAnims[0][0], &nubbAnims[0][0] + NUBB_ANIMS * NUBB_ANIM_COLUMNS,
                         &plainNubb[0][0]));
  EXPECT_TRUE(std::equal(&monsterAnims[0][0],
                         &monsterAnims[0][0] + MONSTER_ANIMS * MONSTER_ANIM_COLUMNS,
                         &plainMonster[0][0]));
  EXPECT_EQ(nubbCollisionImage, 24);
  EXPECT_EQ(monsterType, 2);
}

TEST_F(AnimsTest, EyesStyleOneReadsOnlyTheIdleAndPulsatorRows) {
  // The leading 1 in the details sends the second monster row to mAnimPulsator instead of the row
  // after idle. The third row is surplus: were it stored in one of the rows between, the loop
  // below would find the delay 9 there.
  ASSERT_TRUE(Read(Table("1,30,12,-10", {"8,0,1,-1", "12,10,-2", "9,9,9,-1"})));
  EXPECT_EQ(monsterAnims[mAnimIdle][2], 1);
  EXPECT_EQ(monsterAnims[mAnimPulsator][0], 12);
  EXPECT_EQ(monsterAnims[mAnimPulsator][2], -2);
  for (int row = mAnimLeft; row <= mAnimDown; ++row) EXPECT_EQ(monsterAnims[row][0], 0);
}

TEST_F(AnimsTest, NegativeDelayDoesNotEndTheRow) {
  Lines_t lines = Table("0,30,12,-10", SIX_MONSTER_ROWS);
  // A data line starts with a digit; the minus inside the first value makes
  // the delay -1.
  lines[animWalkUp] = "0-1,3,4,-1";
  ASSERT_TRUE(Read(lines));
  // The search for a row's end has to start after column 0. If this -1 counted as the terminator,
  // the frames 3 and 4 would be lost.
  EXPECT_EQ(nubbAnims[animWalkUp][0], -1);
  EXPECT_EQ(nubbAnims[animWalkUp][2], 4);
  EXPECT_EQ(nubbAnims[animWalkUp][3], -1);
}

TEST_F(AnimsTest, RowsFillTheirLastColumn) {
  // One delay, 126 fives and the terminator make 128 values, the longest row that fits.
  // PlayerRowPastItsColumns below has one value more.
  std::string longest = "1";
  for (int column = 1; column < NUBB_ANIM_COLUMNS - 1; ++column) longest += ",5";
  longest += ",-1";  // the terminator in column 127
  Lines_t lines = Table("0,30,12,-10", SIX_MONSTER_ROWS);
  lines[animIdle] = longest;
  ASSERT_TRUE(Read(lines));
  EXPECT_EQ(nubbAnims[animIdle][NUBB_ANIM_COLUMNS - 1], -1);
}

TEST_F(AnimsTest, LogsEveryLineItReads) {
  ASSERT_TRUE(
      Read({"; player", "10,0,-1", "1,1,-1", "1,2,-1", "1,3,-1", "1,4,-1", "1,5,-1", "1,6,-1",
            "1,7,-1", "9", "; monsters", "1,30,12,-10", "8,0,-1", "", "12,10,-2"}));
  // The log is started after the first read, so the lines after its opening one come from the
  // second read alone.
  SetGameRunning();
  ReadCharacterAnims(path);
  Lines_t log = FileLines(home + "DebugLog");
  EXPECT_EQ(
      Lines_t(log.begin() + 1, log.end()),
      (Lines_t{"Initialising character animations...", "  Nubb: ; player", "  Nubb: 10,0,-1",
               "  Nubb: 1,1,-1", "  Nubb: 1,2,-1", "  Nubb: 1,3,-1", "  Nubb: 1,4,-1",
               "  Nubb: 1,5,-1", "  Nubb: 1,6,-1", "  Nubb: 1,7,-1",
               "  Getting monster details: ; monsters", "  Getting monster details: 1,30,12,-10",
               "  Nasties: 8,0,-1 - 0", "  Nasties:  - 5", "  Nasties: 12,10,-2 - 5", "  Done"}));
}

struct TBadCase {
  // Becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits and
  // underscores.
  const char* name;
  Lines_t lines;
};

// Named in test listings by its case name.
void PrintTo(const TBadCase& c, std::ostream* os) {
  *os << c.name;
}

Lines_t MissingLast(Lines_t lines, size_t count) {
  // count must not exceed the number of lines: the subtraction is unsigned and would wrap to a
  // huge size.
  lines.resize(lines.size() - count);
  return lines;
}

Lines_t WithRow(size_t index, const std::string& row) {
  Lines_t lines = Table("0,30,12,-10", SIX_MONSTER_ROWS);
  lines[index] = row;
  return lines;
}

// With the tail ",-1" the row has values + 2 entries: 127 gives 129 values, which puts the
// terminator in column 128, one past the last.
std::string Repeated(const std::string& head, int values, const std::string& tail) {
  std::string row = head;
  for (int i = 0; i < values; ++i) row += ",1";
  return row + tail;
}

class BadAnimsTest : public AnimsTest, public ::testing::WithParamInterface<TBadCase> {};

TEST_P(BadAnimsTest, IsRefusedInsteadOfReadPastItsEnd) {
  EXPECT_FALSE(Read(GetParam().lines));
}

// The cuts of 12, 7 and 1 leave 4, 9 and 15 of the 16 lines, so the file ends within the player
// rows, before the details and before the last monster row. Index 9 is the details line, whose
// second value is imgEye: 2147483647 fits an int, but the frame after it would not.
INSTANTIATE_TEST_SUITE_P(
    Files, BadAnimsTest,
    ::testing::Values(
        TBadCase{"Empty", {}},
        TBadCase{"EndsInThePlayerRows", MissingLast(Table("0,1,2,3", SIX_MONSTER_ROWS), 12)},
        TBadCase{"EndsBeforeTheCollisionLine", PLAYER_ROWS},
        TBadCase{"EndsBeforeTheMonsterDetails", MissingLast(Table("0,1,2,3", SIX_MONSTER_ROWS), 7)},
        TBadCase{"EndsInTheMonsterRows", MissingLast(Table("0,1,2,3", SIX_MONSTER_ROWS), 1)},
        TBadCase{"OnlyCommentsAfterThePlayer",
                 {PLAYER_ROWS[0], PLAYER_ROWS[1], PLAYER_ROWS[2], PLAYER_ROWS[3], PLAYER_ROWS[4],
                  PLAYER_ROWS[5], PLAYER_ROWS[6], PLAYER_ROWS[7], "1", "; nothing", ""}},
        TBadCase{"PlayerRowWithoutTerminator", WithRow(animWalkLeft, "4,1,2,3")},
        TBadCase{"PlayerRowPastItsColumns", WithRow(animIdle, Repeated("1", 127, ",-1"))},
        TBadCase{"MonsterRowPastItsColumns", WithRow(10 + mAnimLeft, Repeated("1", 63, ",-1"))},
        TBadCase{"MonsterRowWithoutTerminator", WithRow(10 + mAnimPulsator, "12,10")},
        // Values whose use would overflow: the player's countdown below the
        // delay, the second eye frame after imgEye. A data line starts with a
        // digit; the minus sign within the value makes it negative.
        TBadCase{"PlayerDelayAtTheBottom", WithRow(animDeath, "0-2147483648,1,-1")},
        TBadCase{"PlayerDelayBelowTheBottom", WithRow(animIdle, "0-99999999999,1,-1")},
        TBadCase{"EyeFrameAtTheTop", WithRow(9, "1,2147483647,0,0")},
        TBadCase{"EyeFrameAboveTheTop", WithRow(9, "1,99999999999,0,0")}),
    [](const ::testing::TestParamInfo<TBadCase>& info) { return info.param.name; });

TEST_F(AnimsTest, MissingFileEndsTheProgramWithItsMessage) {
  SetGameRunning();
  // A display is opened first, so that finding it closed further down proves that the failure
  // route closed it.
  ASSERT_TRUE(plat::Graphics(1024, 768, 0, 60));
  try {
    // In the tests the end of the program arrives as an exception carrying the exit status; FAIL
    // is reached only if the call returns.
    InitCharacterAnims();
    FAIL() << "the program went on";
  } catch (const plat::TProgramEnded& ended) {
    EXPECT_EQ(ended.status, 1);
  }
  ASSERT_EQ(backend->messageBoxes.size(), 1u);
  EXPECT_EQ(backend->messageBoxes[0].second, "Failed to initialise character animations - ");
  EXPECT_FALSE(plat::GraphicsOpen());
  EXPECT_TRUE(backend->pointerLog.empty());  // the pointer is not shown first
  EXPECT_FALSE(logFile);
  EXPECT_EQ(FileLines(home + "DebugLog"),
            (Lines_t{"Initialising game...", "Initialising character animations...",
                     "  Failed to load character animation file"}));
}

TEST_F(AnimsTest, TruncatedFileTakesTheMissingFileRoute) {
  WriteFile(path, Lines(PLAYER_ROWS));
  EXPECT_THROW(InitCharacterAnims(), plat::TProgramEnded);
  EXPECT_EQ(backend->messageBoxes.at(0).second, "Failed to initialise character animations - ");
}

TEST_F(AnimsTest, AValueOutOfRangeTakesTheMissingFileRouteAndIsLogged) {
  SetGameRunning();
  WriteFile(path, Lines(WithRow(9, "1,2147483647,0,0")));
  EXPECT_THROW(InitCharacterAnims(), plat::TProgramEnded);
  EXPECT_EQ(backend->messageBoxes.at(0).second, "Failed to initialise character animations - ");
  const Lines_t log = FileLines(home + "DebugLog");
  // Stops the test before log.size() - 2 could wrap on a shorter log.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "  Value out of range: 1,2147483647,0,0");
  EXPECT_EQ(log.back(), "  Failed to load character animation file");
}

// The widest values a use can take are read unchanged.
TEST_F(AnimsTest, TheWidestUsableValuesAreRead) {
  ASSERT_TRUE(Read(WithRow(9, "1,2147483646,-2147483648,2147483647")));
  EXPECT_EQ(imgEye, 2147483646);
  EXPECT_EQ(monsterEyeX, -2147483648);
  EXPECT_EQ(monsterEyeY, 2147483647);
  // One above the refused -2147483648, so a countdown one below the delay still fits an int.
  ASSERT_TRUE(Read(WithRow(animIdle, "0-2147483647,2147483647,-1")));
  EXPECT_EQ(nubbAnims[animIdle][0], -2147483647);
  EXPECT_EQ(nubbAnims[animIdle][1], 2147483647);
}

// The game's own table, as the build makes it.
TEST(RealAnimData, ReadsWholeWithEveryRowEnded) {
  std::string real = std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/animData.ini";
  if (!std::filesystem::exists(real)) GTEST_SKIP() << "not generated yet: " << real;
  plat::InstallHeadless();
  ASSERT_TRUE(ReadCharacterAnims(real));
  // Looks for the terminator from column 1, because column 0 is the delay. The first negative
  // value decides: 8,0,-1 stops at column 2 and passes, while 8,-1 stops at column 1 and fails for
  // want of a frame.
  auto ended = [](const int* row, int columns) {
    for (int column = 1; column < columns; ++column) {
      if (row[column] < 0) return column > 1;  // at least one frame
    }
    return false;
  };
  for (int row = 0; row < NUBB_ANIMS; ++row) {
    EXPECT_TRUE(ended(nubbAnims[row], NUBB_ANIM_COLUMNS)) << "player row " << row;
    EXPECT_GE(nubbAnims[row][0], 0) << "player row " << row;
  }
  for (int row = 0; row < MONSTER_ANIMS; ++row) {
    // With type 1 the reader fills just these two rows, so the others have no terminator to find.
    if (monsterType == 1 && row != mAnimIdle && row != mAnimPulsator) continue;
    EXPECT_TRUE(ended(monsterAnims[row], MONSTER_ANIM_COLUMNS)) << "monster row " << row;
  }
  EXPECT_GE(nubbCollisionImage, 0);
  EXPECT_GE(imgEye, 0);
}

}  // namespace
