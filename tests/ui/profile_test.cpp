// Profiles in memory: the start-up choice, Load with the live settings,
// Present, the name list, Kill and Rename with their files, the names that
// are refused (those that would share a file), and the progress that
// MaxLevel counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class Profiles : public TProfileTest {
 protected:
  void PutNamed(const std::string& file, const std::string& name) const {
    PutProfile(file, Lines({"[qmth_profile]", "[name]", name, "[autoplay]", "0"}));
  }
  // The log of Init, after its first line.
  Lines_t InitLog() {
    TProfile::Init();
    return Log();
  }
};

TEST_F(Profiles, InitWithoutFilesCreatesTheLoginNamesProfile) {
  fs::remove_all(pathProfiles);  // a folder that cannot be listed counts as empty
  EXPECT_EQ(InitLog(), (Lines_t{"  Count: 0", "  Creating: Anna", "    Created successfully"}));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Anna");
  EXPECT_EQ(profile->autoplay, 1);  // the start-up defaults
  EXPECT_EQ(profile->controllerConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT], 37);
}

TEST_F(Profiles, InitLoadsTheLoginNamesProfileElseTheFirstRead) {
  PutNamed("Bob.profile", "Bob");
  EXPECT_EQ(InitLog(), (Lines_t{"  Found: Bob", "    Profile loaded: Bob", "  Count: 1",
                                "  Using first: Bob", "    Loaded successfully"}));
  EXPECT_EQ(profile->name, "Bob");
  EXPECT_EQ(autoPlay, 0);  // the profile's settings went live

  SetGameRunning();
  PutNamed("Anna.profile", "Anna");
  PutProfile("notes.txt", "not a profile");
  PutProfile("upper.PROFILE", "[qmth_profile]\r\n[name]\r\nUp\r\n");
  Lines_t log = InitLog();
  EXPECT_EQ(profile->name, "Anna");
  EXPECT_EQ(TProfile::Count(), 2);
  EXPECT_EQ(log[log.size() - 2], "  Loading (present): Anna");
}

TEST_F(Profiles, ALoginNameInOtherCaseLoadsThatProfile) {
  PutNamed("Bob.profile", "Bob");
  PutNamed("anna.profile", "aNNA");
  TProfile::Init();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "aNNA");
  EXPECT_EQ(TProfile::Count(), 2);
}

TEST_F(Profiles, NamesOfAnyLengthOrOfSymbolsOnlyAreFoundAgainAtTheNextStart) {
  username = "Alexandra-Johnson-Miller";  // longer than the entry box lets one type
  ASSERT_EQ(username.size(), 24u);
  EXPECT_EQ(InitLog().back(), "    Created successfully");
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, username);
  EXPECT_EQ(TProfile::Load("?!"), 1);
  EXPECT_EQ(TProfile::Load("Tab\there"), 1);
  EXPECT_EQ(TProfile::Load(username), 1);
  TProfile::Save();
  EXPECT_TRUE(Exists("Alexandra-Johnson-Miller.profile"));
  EXPECT_TRUE(Exists(".profile"));
  EXPECT_TRUE(Exists("Tabhere.profile"));

  Reset();
  const Lines_t log = InitLog();
  for (const std::string line : {"  Found: ", "  Found: Alexandra-Johnson-Miller", "  Count: 3",
                                 "  Loading (present): Alexandra-Johnson-Miller"}) {
    EXPECT_NE(std::find(log.begin(), log.end(), line), log.end()) << line;
  }
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, username);
  EXPECT_EQ(TProfile::ObtainNameList(),
            (std::vector<std::string>{"?!", "Alexandra-Johnson-Miller", "Tab\there"}));
}

TEST_F(Profiles, LoadSwapsTheLiveSettingsWithTheProfiles) {
  TProfile::Load("Anna");
  currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT] = 65;
  autoPlay = 2;
  // A new profile starts with the settings of the one current before.
  EXPECT_EQ(TProfile::Load("Bob"), 1);
  EXPECT_EQ(profile->controllerConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT], 65);
  EXPECT_EQ(Named("Anna")->autoplay, 2);  // Anna took the live settings first
  currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT] = 66;
  currentController = DEVICE_JOYPAD;
  EXPECT_EQ(TProfile::Load("Anna"), 1);
  EXPECT_EQ(Named("Bob")->controllerConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT], 66);
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_MOVE_LEFT], 65);
  // Bob's joystick falls back to the keyboard while none is connected, and
  // the profile learns it at its next Store.
  EXPECT_EQ(TProfile::Load("Bob"), 1);
  EXPECT_EQ(currentController, DEVICE_KEYBOARD);
  EXPECT_EQ(profile->controller, DEVICE_JOYPAD);
  TProfile::Store();
  EXPECT_EQ(profile->controller, DEVICE_KEYBOARD);
  joypadsConnected = 1;
  currentController = DEVICE_JOYPAD;
  TProfile::Load("Anna");
  TProfile::Load("Bob");
  EXPECT_EQ(currentController, DEVICE_JOYPAD);
}

TEST_F(Profiles, LoadActsOnTheExactNameOnly) {
  TProfile::Load("Anna");
  TProfile::Load("Bob");
  EXPECT_EQ(TProfile::Load("ANNA"), 0);
  EXPECT_EQ(profile->name, "Bob");
  EXPECT_EQ(TProfile::Count(), 2);
  EXPECT_EQ(TProfile::Present("aNnA"), 1);
  EXPECT_EQ(TProfile::Present("Ann"), 0);
  TProfile::Load("\xe4mil");  // Latin-1 letters have capitals too
  EXPECT_EQ(TProfile::Present("\xc4MIL"), 1);
  TProfile::Load("zed");
  TProfile::Load("Zed2");
  EXPECT_EQ(TProfile::ObtainNameList(),
            (std::vector<std::string>{"Anna", "Bob", "Zed2", "zed", "\xe4mil"}));
}

TEST_F(Profiles, OnlyNamesThatWouldShareAFileAreRefused) {
  TProfile::Load("Red's #1");
  const std::string shared =
      "That name would share a file with the profile 'Red's #1'.  Please enter a different name.";
  const struct {
    std::string name, refusal, file;
  } cases[] = {
      {"Fifteen letters", "", "Fifteen letters.profile"},
      {"Sixteen letters!", "", "Sixteen letters.profile"},
      {"", "", ".profile"},
      {"#!*", "", ".profile"},
      {"..", "", ".profile"},
      {"/", "", ".profile"},
      {"Tab\there", "", "Tabhere.profile"},
      {"../../x", "", "x.profile"},  // the separators go: the file stays in the folder
      {".hidden", "", "hidden.profile"},
      {"reds 1", shared, "reds 1.profile"},
      {"R*e*d*s 1", shared, "Reds 1.profile"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProfileNameRefusal(c.name), c.refusal);
    EXPECT_EQ(ProfileFileName(c.name), c.file);
    // Neither Load nor Rename makes a profile of a refused name.
    EXPECT_EQ(TProfile::Load(c.name), c.refusal.empty() ? 1 : 0);
    if (c.refusal.empty()) {
      EXPECT_EQ(profile->name, c.name);
      TProfile::Kill(c.name);
      TProfile::Load("Red's #1");
    }
    EXPECT_EQ(profile->name, "Red's #1");
    // Its own file name does not count against the profile renamed.
    EXPECT_EQ(TProfile::Rename("Red's #1", c.name), c.refusal.empty() || c.refusal == shared);
    TProfile::Rename(c.name, "Red's #1");
    EXPECT_EQ(TProfile::Count(), 1);
  }
  EXPECT_EQ(StripSymbols("Red's #1 (&_-) \xe4!"), "Reds 1 (&_-) ");
}

TEST_F(Profiles, KillDeletesOnlyItsOwnFile) {
  TProfile::Load("Anna");
  TProfile::Load("Bob");
  TProfile::Save();
  TProfile::Kill("Anna");  // another than the current one
  EXPECT_FALSE(Exists("Anna.profile"));
  EXPECT_TRUE(Exists("Bob.profile"));
  EXPECT_EQ(profile->name, "Bob");
  TProfile::Kill("BOB");  // exact names only
  EXPECT_EQ(TProfile::Count(), 1);
  TProfile::Kill("Bob");
  EXPECT_FALSE(profile);
  EXPECT_FALSE(Exists("Bob.profile"));
  EXPECT_EQ(TProfile::Count(), 0);
  TProfile::Kill("Bob");  // nothing left: nothing happens
}

TEST_F(Profiles, RenameMovesTheFileAtOnceAndItsNameLineAtTheNextSave) {
  TProfile::Load("Anna");
  TProfile::Save();
  EXPECT_EQ(TProfile::Rename("Anna", "Red's #1"), 1);
  EXPECT_FALSE(Exists("Anna.profile"));
  EXPECT_EQ(FileLines(ProfileFile("Reds 1.profile")).at(2), "Anna");
  TProfile::Save();
  EXPECT_EQ(FileLines(ProfileFile("Reds 1.profile")).at(2), "Red's #1");
  // A name of the same file name keeps the file where it is.
  EXPECT_EQ(TProfile::Rename("Red's #1", "Reds 1"), 1);
  EXPECT_TRUE(Exists("Reds 1.profile"));
  EXPECT_EQ(TProfile::Rename("Nobody", "Cy"), 0);
  // Renamed before it ever had a file: Save writes it under the new name.
  TProfile::Load("Bob");
  TProfile::Rename("Bob", "Cy");
  TProfile::Save();
  EXPECT_FALSE(Exists("Bob.profile"));
  EXPECT_EQ(FileLines(ProfileFile("Cy.profile")).at(2), "Cy");
}

TEST_F(Profiles, MaxLevelCountsTheLevelsCompletedAtTheirVersions) {
  TProfile::Load("Anna");
  EXPECT_EQ(profile->MaxLevel(), 0);  // no set
  UseSet("Caves", {1, 2, 3, 4});
  EXPECT_EQ(profile->MaxLevel(), 0);  // no record
  for (int i : {0, 1, 3}) profile->AddLevel(i);
  EXPECT_EQ(profile->MaxLevel(), 2);
  levelSet->levels[1].version = 5;  // changed since it was completed
  EXPECT_EQ(profile->MaxLevel(), 1);
  profile->AddLevel(1);  // completing it again records the new version
  profile->AddLevel(2);
  EXPECT_EQ(profile->MaxLevel(), 4);
  ASSERT_EQ(profile->setList.size(), 1u);

  // With a record, levels of version 0 count as completed.
  UseSet("Zeros", {0, 0, 7});
  EXPECT_EQ(profile->MaxLevel(), 0);
  profile->AddLevel(2);
  EXPECT_EQ(profile->MaxLevel(), 3);

  // A set without its file records nothing; nor do indices past the record.
  UseSet("Unsaved", {1});
  levelSet->saved = 0;
  profile->AddLevel(0);
  EXPECT_EQ(profile->setList.size(), 2u);
  std::vector<int> many(120, 0);
  UseSet("Many", many);
  for (int i = 0; i < 120; ++i) profile->AddLevel(i);
  EXPECT_EQ(profile->MaxLevel(), PROFILE_SET_LEVELS);
  profile->AddLevel(-1);
  EXPECT_EQ(profile->setList.size(), 3u);
  UseSet("Empty", {});
  EXPECT_EQ(profile->MaxLevel(), 0);
}

}  // namespace
