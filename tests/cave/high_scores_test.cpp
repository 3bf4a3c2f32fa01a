// The hall of fame of the playing set, and the list of the user's sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cave_test.h"
#include "loop/loop.h"
#include "platform/files.h"
#include "startup/paths.h"
#include "ui/profile.h"

namespace {

// Each test plays a twelve-level set under Anna's profile. The set is marked as saved but not yet
// written, so a file in the levels folder shows that an entry was made and stored.
class HighScores : public TCaveTest {
 protected:
  void SetUp() override {
    TCaveTest::SetUp();
    std::string twelve;
    for (int i = 0; i < 12; ++i) twelve += "level\nmap\n@E\n\nend\n";
    levelSet = SetFromSource(twelve);
    levelSet->filename = "Scores";
    levelSet->saved = 1;
    anna.name = "Anna";
    profile = &anna;
  }
  void TearDown() override {
    // The global points at a member of this fixture, so it is cleared before the fixture goes
    // away.
    profile = nullptr;
    TCaveTest::TearDown();
  }
  // Fills the table from the top with the names old1, old2 and so on, so that a shifted entry can
  // be recognised by its name. Entries past the list keep what they had.
  void Table(std::initializer_list<int> scores) {
    int i = 0;
    for (int score : scores) {
      levelSet->hiScores[i] = score;
      levelSet->hiNames[i] = "old" + std::to_string(i + 1);
      ++i;
    }
  }
  // Returns the place taken, counted from 1, or 0 when nothing was entered. The two levels are
  // counted from 0, as the player holds them.
  int Enter(int score, int startLevel = 0, int currentLevel = 0) {
    player->score = score;
    player->startLevel = startLevel;
    player->currentLevel = currentLevel;
    return levelSet->CheckScore();
  }
  bool Written() const { return plat::FileType(pathLevels + "Scores.QMTH") == plat::FILETYPE_FILE; }

  TProfile anna;
};

TEST_F(HighScores, PlaceAndShiftByCase) {
  const struct {
    const char* what;
    std::vector<int> table;
    int score;
    int place;
    std::vector<int> after;  // the first scores after the entry
  } cases[] = {
      {"empty table, any positive score", {}, 1, 1, {1, 0}},
      {"empty table, score 0", {}, 0, 0, {0}},
      {"ties go below", {1000, 500, 500, 100}, 500, 4, {1000, 500, 500, 500, 100, 0}},
      {"above all", {1000, 500}, 2000, 1, {2000, 1000, 500, 0}},
      {"negative table entries", {-5}, -1, 1, {-1, -5}},
  };
  // The table belongs to the fixture's one set, so each case first wipes what the case before it
  // left. In the tie case, 500 passes over both older 500s into fourth place and pushes 100 down
  // to fifth.
  for (const auto& c : cases) {
    for (int i = 0; i < HISCORE_ENTRIES; ++i) levelSet->hiScores[i] = 0;
    int i = 0;
    for (int score : c.table) levelSet->hiScores[i++] = score;
    // The zeros left by the wipe would rank above -1 and put the table out of descending order, so
    // the negative case fills the remaining entries with -5.
    if (c.table.size() == 1 && c.table[0] < 0)
      for (int j = 1; j < HISCORE_ENTRIES; ++j) levelSet->hiScores[j] = -5;
    EXPECT_EQ(Enter(c.score), c.place) << c.what;
    for (size_t j = 0; j < c.after.size(); ++j)
      EXPECT_EQ(levelSet->hiScores[j], c.after[j]) << c.what << " entry " << j;
  }
}

TEST_F(HighScores, EqualToTheTwentiethEntersNothingAndSavesNothing) {
  for (int i = 0; i < HISCORE_ENTRIES; ++i) levelSet->hiScores[i] = 1000 - 10 * i;  // 20th: 810
  // A tie goes below the older entry, which here would be place 21, off the end of the table.
  EXPECT_EQ(Enter(810), 0);
  EXPECT_FALSE(Written());
  EXPECT_EQ(levelSet->hiScores[19], 810);
  // Between the 19th and the 20th: replaces the 20th alone.
  EXPECT_EQ(Enter(815), 20);
  EXPECT_EQ(levelSet->hiScores[18], 820);
  EXPECT_EQ(levelSet->hiScores[19], 815);
  EXPECT_EQ(levelSet->hiNames[19], "Anna");
  EXPECT_TRUE(Written());
}

TEST_F(HighScores, EntryCarriesNameAndLevelsAndIsSaved) {
  Table({1000, 500, 500, 100});
  // 600 falls between 1000 and 500. Levels 2 and 6, counted from 0, are stored as 3 and 7.
  ASSERT_EQ(Enter(600, 2, 6), 2);
  EXPECT_EQ(levelSet->hiNames[1], "Anna");
  EXPECT_EQ(levelSet->hiFirst[1], 3);
  EXPECT_EQ(levelSet->hiLast[1], 7);
  EXPECT_EQ(levelSet->hiNames[2], "old2");  // moved down with its score
  EXPECT_EQ(levelSet->hiScores[2], 500);
  std::unique_ptr<TLevelSet> saved = TLevelSet::Load("Scores");
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->hiScores[1], 600);
  EXPECT_EQ(saved->hiNames[1], "Anna");
  EXPECT_EQ(saved->hiLast[1], 7);
  // A completed set of 12: the current level has moved past the last one.
  ASSERT_EQ(Enter(50, 0, 12), 6);
  EXPECT_EQ(levelSet->hiFirst[5], 1);
  // Level 12 counted from 0 would be stored as 13, so it is held to the number of levels in the
  // set.
  EXPECT_EQ(levelSet->hiLast[5], 12);
}

TEST_F(HighScores, EqualScoresStandInTheOrderMade) {
  EXPECT_EQ(Enter(300), 1);
  anna.name = "Bo";
  EXPECT_EQ(Enter(300), 2);
  EXPECT_EQ(levelSet->hiNames[0], "Anna");
  EXPECT_EQ(levelSet->hiNames[1], "Bo");
}

TEST_F(HighScores, OnlyANormalGameUnderAProfileEnters) {
  for (int state : {STATE_DEMO, STATE_TUTORIAL, STATE_TITLE}) {
    gameState = state;
    EXPECT_EQ(Enter(999), 0) << state;
  }
  // Back to a normal game, so that the missing profile alone is the reason for the refusal.
  gameState = STATE_GAME;
  profile = nullptr;
  EXPECT_EQ(Enter(999), 0);
  EXPECT_EQ(levelSet->hiScores[0], 0);
  EXPECT_FALSE(Written());
}

TEST_F(HighScores, AnUnwritableFileKeepsTheEntryInMemory) {
  // This folder does not exist, so the save fails, yet the place is still returned.
  pathLevels = folder.Path() + "Missing/";
  EXPECT_EQ(Enter(700), 1);
  EXPECT_EQ(levelSet->hiScores[0], 700);
}

TEST_F(HighScores, ListingTakesExactlyTheQmthFiles) {
  for (const char* name : {"Alpha.QMTH", "beta.qmth", "Gamma.QMTH.bak", "Delta.QMTHX", "Eps.Qmth",
                           "Zeta.QMTH", "notes.txt", ".QMTH", "..QMTH", "...QMTH", "..a.QMTH"})
    std::ofstream(pathLevels + name) << "x";
  // A folder is left out even when its name ends exactly as a set's does.
  std::filesystem::create_directories(pathLevels + "Folder.QMTH");
  TLevelSet::Init();
  std::vector<std::string> listed(TLevelSet::dirList.begin(),
                                  TLevelSet::dirList.begin() + TLevelSet::count);
  // A folder may be listed in any order, so the names are sorted before they are compared.
  std::sort(listed.begin(), listed.end());
  // "..QMTH" and "...QMTH" would list "." and "..", which name no set.
  EXPECT_EQ(listed, (std::vector<std::string>{"..a", "Alpha", "Zeta"}));
  for (const std::string& name : listed) EXPECT_TRUE(PlainSetName(name)) << name;

  // A folder that cannot be listed leaves the list as it was.
  pathLevels = folder.Path() + "Missing/";
  TLevelSet::Init();
  EXPECT_EQ(TLevelSet::count, 3);
}

}  // namespace
