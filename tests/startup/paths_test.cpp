/*
 * Checks how start-up settles the user name and the folders, and how shipped level sets reach the
 * user's folder. SetPaths fills the global paths and username from what the backend reports;
 * CreateFileSystem then makes the folders and points pathCommonData, pathLevels and pathProfiles
 * at the ones it could use. CopyLevelFiles comes last, since it copies into pathLevels and reports
 * each file in the log that SetGameRunning opened.
 */
#include "startup/paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "startup/log.h"
#include "temp_home.h"

namespace {

namespace fs = std::filesystem;

struct TNameCase {
  const char* name;
  std::string login, account, expected;
};

// Named in test listings by its case name.
void PrintTo(const TNameCase& c, std::ostream* os) {
  *os << c.name;
}

class MakeUsernameTest : public ::testing::TestWithParam<TNameCase> {};

TEST_P(MakeUsernameTest, Rules) {
  const TNameCase& c = GetParam();
  EXPECT_EQ(MakeUsername(c.login, c.account), c.expected);
}

// The login name wins over the account, so "anna" with "root" gives "Anna"; the account counts
// only when the login is empty, and "Player" only when both are. Just a lower-case first letter is
// changed. The case names become part of the test names, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Names, MakeUsernameTest,
    ::testing::Values(TNameCase{"LowerCase", "anna", "root", "Anna"},
                      TNameCase{"UpperCaseUnchanged", "ANNA", "", "ANNA"},
                      TNameCase{"OnlyTheFirstLetter", "anna bell", "", "Anna bell"},
                      TNameCase{"NonLetterFirst", "_anna", "", "_anna"},
                      TNameCase{"NoLoginTakesTheAccount", "", "bob", "Bob"},
                      TNameCase{"NothingAtAll", "", "", "Player"}),
    [](const ::testing::TestParamInfo<TNameCase>& info) { return info.param.name; });

class PathsTest : public TTempHome {};

TEST_F(PathsTest, PathsComeFromThePlatformsPlaces) {
  SetPaths();
  EXPECT_EQ(pathGameData, data);
  EXPECT_EQ(pathLevelsBackup, data + "Levels/");
  EXPECT_EQ(pathMusic, data + "Music/");
  EXPECT_EQ(pathKeymaps, data + "Key Maps/Linux/");
  // SetPaths alone leaves this at the platform's folder; the maker's and product folders are added
  // by CreateFileSystem.
  EXPECT_EQ(pathCommonData, home);
  EXPECT_EQ(username, "Anna");
  EXPECT_FALSE(appName.empty());
  EXPECT_EQ(appName.find('/'), std::string::npos);
}

TEST_F(PathsTest, MissingLoginNameFallsBackToTheAccount) {
  backend->env.erase("USER");
  SetPaths();
  // The account running the tests can't be known here, so the expected name is worked out from it.
  // An unset USER and an empty one must give the same result.
  EXPECT_EQ(username, MakeUsername("", AccountName()));
  backend->env["USER"] = "";
  SetPaths();
  EXPECT_EQ(username, MakeUsername("", AccountName()));
  EXPECT_NE(username, "");
}

TEST_F(PathsTest, FirstStartCreatesTheTreeWithTheRequestedModes) {
  ::umask(027);
  SetPaths();
  CreateFileSystem();
  std::string product = home + "Korvane/Quarmoth/";
  EXPECT_EQ(pathCommonData, product);
  EXPECT_EQ(pathLevels, product + "Levels/");
  EXPECT_EQ(pathProfiles, product + "Profiles/");
  for (const std::string& folder : {home + "Korvane", product, pathLevels, pathProfiles}) {
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(Mode(folder), 0750) << folder;  // 0777 under the umask
  }
}

TEST_F(PathsTest, MissingApplicationSupportFolderIsMadePrivate) {
  backend->appSupportFolder = home + "fresh/.local/share/";
  SetPaths();
  CreateFileSystem();
  EXPECT_EQ(pathCommonData, home + "fresh/.local/share/Korvane/Quarmoth/");
  EXPECT_TRUE(fs::is_directory(pathProfiles));
  // Folders missing above the maker's get 0700 whatever the umask would allow, while Korvane
  // itself is asked for with 0777 and ends as 0755 under the umask 022.
  EXPECT_EQ(Mode(home + "fresh"), 0700);
  EXPECT_EQ(Mode(home + "fresh/.local/share"), 0700);
  EXPECT_EQ(Mode(home + "fresh/.local/share/Korvane"), 0755);
}

TEST_F(PathsTest, SecondStartLeavesTheFoldersAsTheyAre) {
  SetPaths();
  CreateFileSystem();
  // A user who closed a folder keeps it closed: nothing widens it again.
  fs::permissions(pathProfiles, fs::perms::owner_all);
  // Goes through the whole start again: the paths must come out the same, not one product folder
  // deeper.
  SetPaths();
  CreateFileSystem();
  EXPECT_EQ(pathProfiles, home + "Korvane/Quarmoth/Profiles/");
  EXPECT_EQ(Mode(pathProfiles), 0700);
}

// A plain file can't hold folders, so the maker's level is left out and Quarmoth goes straight
// into home. The file keeps its contents.
TEST_F(PathsTest, FileNamedAfterTheMakerMovesTheTreeUpOneLevel) {
  WriteFile(home + "Korvane", "in the way");
  SetPaths();
  CreateFileSystem();
  EXPECT_EQ(pathCommonData, home + "Quarmoth/");
  EXPECT_EQ(pathLevels, home + "Quarmoth/Levels/");
  EXPECT_EQ(pathProfiles, home + "Quarmoth/Profiles/");
  EXPECT_TRUE(fs::is_directory(pathLevels));
  EXPECT_EQ(ReadFile(home + "Korvane"), "in the way");
}

// Only the blocked folder falls back to its parent: level sets then go beside the Levels file, and
// Profiles is made as usual.
TEST_F(PathsTest, FileInTheWayOfASubfolderKeepsItsContentsInTheProductFolder) {
  WriteFile(home + "Korvane/Quarmoth/Levels", "");
  SetPaths();
  CreateFileSystem();
  EXPECT_EQ(pathLevels, home + "Korvane/Quarmoth/");
  EXPECT_EQ(pathProfiles, home + "Korvane/Quarmoth/Profiles/");
}

// A save killed by a crash or a kill leaves its temporary file; the next
// start removes those of every folder the game saves into.
TEST_F(PathsTest, StartRemovesTheLeftoversOfKilledSaves) {
  const std::string product = home + "Korvane/Quarmoth/";
  const std::vector<std::string> leftovers = {product + ".config.ini.4194305-0.tmp",
                                              product + "Levels/.Caves.QMTH.4194305-1.tmp",
                                              product + "Profiles/.Anna.profile.4194305-2.tmp"};
  for (const std::string& file : leftovers) WriteFile(file, "half");
  // A finished save beside a leftover, which the clean-up must not take with it.
  WriteFile(product + "Profiles/Anna.profile", "whole");
  SetPaths();
  CreateFileSystem();
  for (const std::string& file : leftovers) EXPECT_FALSE(fs::exists(file)) << file;
  EXPECT_EQ(ReadFile(product + "Profiles/Anna.profile"), "whole");
}

// Brings start-up to the point where levels are copied. The log must be opened after
// CreateFileSystem, because CopyLines looks for it in the final pathCommonData.
class CopyLevelFilesTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    SetPaths();
    CreateFileSystem();
    SetGameRunning();
  }
  // The log lines after the first.
  std::vector<std::string> CopyLines() {
    // Needs at least the opening line that SetGameRunning writes; skipping it leaves the lines of
    // the copying alone.
    std::vector<std::string> lines = FileLines(pathCommonData + "DebugLog");
    return {lines.begin() + 1, lines.end()};
  }
  // Folders are listed in no fixed order, so logs naming several files are compared sorted.
  static std::vector<std::string> Sorted(std::vector<std::string> lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

// The ending must match to the letter and in case, with nothing after it, and subfolders are not
// searched: of the five files only Caves.QMTH qualifies.
TEST_F(CopyLevelFilesTest, CopiesOnlyExactLevelSetNames) {
  WriteFile(data + "Levels/Caves.QMTH", "caves");
  WriteFile(data + "Levels/Lower.qmth", "x");
  WriteFile(data + "Levels/Caves.QMTH.bak", "x");
  WriteFile(data + "Levels/Caves.QMTHX", "x");
  WriteFile(data + "Levels/Trainers/Inner.QMTH", "x");
  CopyLevelFiles();
  EXPECT_EQ(CopyLines(), (std::vector<std::string>{"Copying back-up level file(s)...",
                                                   "  \"Caves.QMTH\" copied"}));
  std::vector<std::string> copied;
  for (const auto& entry : fs::directory_iterator(pathLevels)) {
    copied.push_back(entry.path().filename());
  }
  EXPECT_EQ(copied, std::vector<std::string>{"Caves.QMTH"});
  EXPECT_EQ(ReadFile(pathLevels + "Caves.QMTH"), "caves");
  EXPECT_EQ(Mode(pathLevels + "Caves.QMTH"), 0644);  // 0666 under the umask 022
}

TEST_F(CopyLevelFilesTest, NeverOverwritesTheUsersCopy) {
  WriteFile(data + "Levels/Caves.QMTH", "shipped");
  WriteFile(data + "Levels/Mines.QMTH", "shipped");
  CopyLevelFiles();
  WriteFile(pathLevels + "Caves.QMTH", "with my high scores");
  fs::remove(pathLevels + "Mines.QMTH");
  // Starts the log afresh, so that CopyLines sees the second copying without the first. By then
  // Caves.QMTH has been changed by the user and stays, while the deleted Mines.QMTH is brought
  // back.
  SetGameRunning();
  CopyLevelFiles();
  EXPECT_EQ(Sorted(CopyLines()),
            Sorted({"Copying back-up level file(s)...",
                    "  \"Caves.QMTH\" not copied, already present", "  \"Mines.QMTH\" copied"}));
  EXPECT_EQ(ReadFile(pathLevels + "Caves.QMTH"), "with my high scores");
  EXPECT_EQ(ReadFile(pathLevels + "Mines.QMTH"), "shipped");
}

// One failure does not stop the rest: both entries are tried and logged, and neither leaves a
// partial file in pathLevels.
TEST_F(CopyLevelFilesTest, FailedCopyIsLoggedAsFailed) {
  // Neither a folder nor a dangling link can be copied as a file.
  fs::create_directories(data + "Levels/Folder.QMTH");
  fs::create_symlink(data + "nowhere", data + "Levels/Gone.QMTH");
  CopyLevelFiles();
  EXPECT_EQ(Sorted(CopyLines()),
            Sorted({"Copying back-up level file(s)...", "  \"Folder.QMTH\" not copied, copy failed",
                    "  \"Gone.QMTH\" not copied, copy failed"}));
  EXPECT_TRUE(fs::is_empty(pathLevels));
}

// The heading is logged before the shipped files are looked for, so it stands alone when there are
// none, with no failure line.
TEST_F(CopyLevelFilesTest, MissingShippedFolderCopiesNothing) {
  CopyLevelFiles();
  EXPECT_EQ(CopyLines(), std::vector<std::string>{"Copying back-up level file(s)..."});
}

}  // namespace
