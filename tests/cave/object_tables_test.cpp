// The property tables: the codes and rows whose values decide play.
#include <gtest/gtest.h>

#include "cave/map_codes.h"

namespace {

// The tables are globals, so they are filled again before each test of this fixture.
class ObjectTables : public ::testing::Test {
 protected:
  void SetUp() override { InitObjectTables(); }
  // Turns one code's column of the movement table into text, one digit per mover in index order,
  // so that a whole row of rights compares as a single string. GEM gives "1000": the player may
  // enter, the other three movers may not. The digit arithmetic holds for values 0 to 9.
  static std::string Movers(int code) {
    std::string digits;
    for (int mover = 0; mover < NUM_MOVERS; ++mover)
      digits += char('0' + objMovementData[mover][code]);
    return digits;
  }
};

TEST_F(ObjectTables, PlayerIsBarredFromWallStylesAndRunTimeMarks) {
  // The upper bound is included, so code 168 is tested too. The RESERVED_107 check after the loop
  // is the contrast: being reserved does not by itself bar the player.
  for (int code = WALL_SET1_STYLE1; code <= RESERVED_168; ++code)
    EXPECT_EQ(objMovementData[moverPlayer][code], 0) << code;
  EXPECT_EQ(objMovementData[moverPlayer][RESERVED_107], 1);
}

// Player, monster, pulsator, gloop.
TEST_F(ObjectTables, MovementRowsOfTheCodesThatDecideWhoGoesWhere) {
  // These rows are not symmetrical between movers. EXIT_SWITCH_IDLE admits all four, while
  // EXIT_SWITCH_ACTIVE shuts out the monster and the pulsator, so a change of the switch's code
  // also changes who can cross it.
  const struct {
    int code;
    const char* movers;
  } cases[] = {
      {EMPTY, "1111"},
      {GEM, "1000"},
      {EARTH, "1000"},
      {BOULDER, "0000"},
      {CAGE, "0010"},
      {ARROW_LEFT, "1111"},
      {GLOOP, "1010"},
      {TIME_DOOR_OPEN, "1111"},
      {TIME_DOOR_CLOSED, "0000"},
      {EXIT_OPEN, "1000"},
      {EXIT_SWITCH_IDLE, "1111"},
      {EXIT_SWITCH_ACTIVE, "1001"},
      {PLAYER, "0111"},
      {MONSTER, "1011"},
      {RESERVED_107, "1000"},
      {RESERVED_168, "0001"},
      {MOVING_ROCK, "0000"},
      {WALL_SET2 + 15, "0000"},
      {KEY_4, "1000"},
      {BONUS_LETTER_5, "1000"},
      {PULSATOR, "0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Movers(c.code), c.movers) << c.code;
}

TEST_F(ObjectTables, RollClasses) {
  // Three groups are told apart here: round things, cells that count as empty for rolling, and
  // flat ones. The empty group is wider than EMPTY itself and includes MONSTER and open doors,
  // while PLAYER and GLOOP are flat.
  const int roundCodes[] = {GEM,         BOULDER,        EGG,           KEY_1, KEY_4, SKULL,
                            TIMER_RESET, BONUS_LETTER_1, BONUS_LETTER_5};
  for (int code : roundCodes) EXPECT_EQ(objRollData[code], rollRound) << code;
  const int openCodes[] = {EMPTY,       ARROW_UP,      ARROW_LEFT,   TIME_DOOR_OPEN,
                           DOOR_SWITCH, BLOCKADE_OPEN, PRESSURE_PAD, EXIT_SWITCH_IDLE,
                           MONSTER,     RESERVED_107};
  for (int code : openCodes) EXPECT_EQ(objRollData[code], rollEmpty) << code;
  const int flatCodes[] = {EARTH, CRACKED_EGG, GLOOP, PLAYER, MOVING_ROCK, WALL_SET1, SAFE_1};
  for (int code : flatCodes) EXPECT_EQ(objRollData[code], rollFlat) << code;
  // Curved wall pieces: shapes 1, 2 and 9 to 11 of a 16-shape set.
  EXPECT_EQ(objRollData[WALL_SET0 + 1], rollLeft);
  EXPECT_EQ(objRollData[WALL_SET0 + 2], rollRight);
  EXPECT_EQ(objRollData[WALL_SET0 + 9], rollRound);
  EXPECT_EQ(objRollData[WALL_SET0 + 11], rollRight);
  EXPECT_EQ(objRollData[WALL_SET0 + 13], rollLeft);
  // A later style of a set keeps the class of the matching shape: shape 10 is round here too.
  EXPECT_EQ(objRollData[WALL_SET0_STYLE2 + 10], rollRound);
  // The ten-shape set: 0 1 2 0 0 3 3 2 0 1.
  EXPECT_EQ(objRollData[WALL_SET1 + 5], rollRound);
  // In the row of ten above, 1 stands for left, 2 for right, 3 for round and 0 for flat, so index
  // 7 holds 2 and gives right.
  EXPECT_EQ(objRollData[WALL_SET1 + 7], rollRight);
  EXPECT_EQ(objRollData[WALL_SET1_STYLE1 + 9], rollLeft);
}

TEST_F(ObjectTables, JudgementsOfDestroyedCells) {
  // The switch changes its verdict with its state: safe to lose once active, but a maybe while
  // idle. The exit does not, being a loss both closed and open.
  EXPECT_EQ(objCriticalData[EXIT_SWITCH_ACTIVE], judgeSafe);
  EXPECT_EQ(objCriticalData[EXIT_SWITCH_IDLE], judgeMaybe);
  EXPECT_EQ(objCriticalData[GEM], judgeLost);
  EXPECT_EQ(objCriticalData[SAFE_3], judgeLost);
  EXPECT_EQ(objCriticalData[KEY_2], judgeMaybe);
  EXPECT_EQ(objCriticalData[TRANSPORTER], judgeLost);
  EXPECT_EQ(objCriticalData[CAGE], judgeMaybe);
  EXPECT_EQ(objCriticalData[DOOR_SWITCH], judgeMaybe);
  EXPECT_EQ(objCriticalData[EXIT_CLOSED], judgeLost);
  EXPECT_EQ(objCriticalData[EXIT_OPEN], judgeLost);
  EXPECT_EQ(objCriticalData[EMPTY], judgeSafe);
  EXPECT_EQ(objCriticalData[EARTH], judgeSafe);
}

TEST_F(ObjectTables, SolidityForEarthTiling) {
  // Solid here is not the same as hard to enter: BOULDER admits no mover yet is not solid, and
  // EARTH lets the player in yet is solid.
  EXPECT_EQ(objSolid[MOVING_ROCK], 1);
  EXPECT_EQ(objSolid[BOULDER], 0);
  EXPECT_EQ(objSolid[EGG], 0);
  EXPECT_EQ(objSolid[EARTH], 1);
  EXPECT_EQ(objSolid[TIME_DOOR_OPEN], 1);
  for (int code = WALL_SET2; code < WALL_SET2 + WALL_SET_SHAPES; ++code) {
    EXPECT_EQ(objSolid[code], 0) << code;
    EXPECT_EQ(objSolid[code + 62], 0) << code + 62;
  }
  // The range stops just before WALL_SET2, whose shapes were found not solid above. The loop after
  // it does the same for the first style, so the order of these codes matters to both.
  for (int code = WALL_SET1; code < WALL_SET2; ++code) EXPECT_EQ(objSolid[code], 1) << code;
  for (int code = WALL_SET1_STYLE1; code < WALL_SET2_STYLE1; ++code)
    EXPECT_EQ(objSolid[code], 1) << code;
}

TEST_F(ObjectTables, ImageFramesRunWithTheCodes) {
  // A frame is not simply the code, but within a wall set it rises with the shape. The blocks
  // follow one another without a gap: WALL_SET3 ends at 77 and WALL_SET0_STYLE1 starts at 78;
  // WALL_SET0_STYLE2 ends at 109 and WALL_SET1 starts at 110; WALL_SET1_STYLE1 ends at 129 and
  // WALL_SET2 starts at 130. EMPTY and MOVING_ROCK share frame 0.
  const struct {
    int code, frame;
  } cases[] = {
      {EMPTY, 0},
      {GEM, 1},
      {EARTH, 3},
      {BOULDER, 2},
      {EGG, 31},
      {SAFE_1, 4},
      {SAFE_4, 7},
      {KEY_1, 8},
      {KEY_4, 11},
      {TRANSPORTER, 15},
      {ARROW_LEFT, 36},
      {BONUS_LETTER_5, 43},
      {TASK_DOOR_PULSATORS, 23},
      {WALL_SET1, 110},
      {WALL_SET0, 46},
      {WALL_SET3 + 15, 77},
      {WALL_SET2, 130},
      {PLAYER, 45},
      {PULSATOR, 44},
      {WALL_SET1_STYLE1 + 9, 129},
      {WALL_SET0_STYLE1, 78},
      {WALL_SET0_STYLE2 + 15, 109},
      {WALL_SET2_STYLE1 + 15, 161},
      {MOVING_ROCK, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(objImages[c.code], c.frame) << c.code;
}

TEST(TutorialTexts, ThirtySevenParagraphsInTheLessonForm) {
  // This test stands outside the fixture, so it has to fill the tables itself.
  InitObjectTables();
  for (int i = 0; i < NUM_TUTORIAL_TEXTS; ++i) {
    const std::string& text = tutorialText[i];
    EXPECT_GE(text.size(), 65u) << i;
    EXPECT_LE(text.size(), 734u) << i;
    EXPECT_EQ(text.find('\n'), std::string::npos) << i;
  }
  // The key names are part of the stored text, so new wording has to keep them in this exact form.
  EXPECT_NE(tutorialText[0].find("(default: R)"), std::string::npos);
  EXPECT_NE(tutorialText[4].find("(default: SPACE)"), std::string::npos);
  EXPECT_NE(tutorialText[4].find("(default: R)"), std::string::npos);
  EXPECT_NE(tutorialText[0].find(".  "), std::string::npos);
  EXPECT_NE(tutorialText[22].find("\"OH!\""), std::string::npos);
  // The first letter is left off so that a capital or a small one both match.
  EXPECT_NE(tutorialText[36].find("uto-play"), std::string::npos);
}

}  // namespace
