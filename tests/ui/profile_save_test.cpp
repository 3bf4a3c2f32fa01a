// What saving, deleting and renaming profiles may touch: only a file that
// holds the profile, or none at all; and what is read is what can be
// written back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class ProfileSaves : public TProfileTest {
 protected:
  // A profile file of this name with one completed level of "Caves".
  std::string Text(const std::string& name, int autoplay = 0) const {
    return Lines({"[qmth_profile]", "[name]", name, "[autoplay]", std::to_string(autoplay)});
  }
};

// A file that is there but was not read as a profile keeps its contents
// whatever the profile of that name does at quit.
TEST_F(ProfileSaves, AFileThatCouldNotBeReadIsNotSavedOver) {
  const struct {
    const char* what;
    std::string text;
    int mode;
  } cases[] = {
      {"no header", "not a profile, or a damaged one\r\n", 0644},
      {"too large", Text("Anna") + std::string(PROFILE_FILE_LIMIT, 'x'), 0644},
      {"unreadable", Text("Anna", 2), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Root reads any file: the permission case holds for other users only.
    if (c.mode == 0 && ::geteuid() == 0) continue;
    Reset();
    PutProfile("Anna.profile", c.text);
    fs::permissions(ProfileFile("Anna.profile"), fs::perms(c.mode));
    TProfile::Init();
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->name, "Anna");  // made afresh for the login name
    TProfile::Save();
    fs::permissions(ProfileFile("Anna.profile"), fs::perms(0644));
    EXPECT_EQ(ReadFile(ProfileFile("Anna.profile")), c.text);
    const Lines_t log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "  Profile not saved, its file could not be read: Anna"),
              log.end());
  }
}

// Two files hold one name: the one read from the file its name maps to is
// kept, whatever the listing's order, and the other file is never written.
TEST_F(ProfileSaves, OfTwoFilesOfOneNameTheProfilesOwnFileIsKept) {
  for (bool ownFirst : {false, true}) {
    SCOPED_TRACE(ownFirst ? "own file listed first" : "copy listed first");
    Reset();
    PutProfile("copy-of-bob.profile", Text("Bob", 1));
    PutProfile("Bob.profile", Text("Bob", 2));
    const std::string copy = ReadFile(ProfileFile("copy-of-bob.profile"));
    for (const std::string& file : ownFirst ? Lines_t{"Bob.profile", "copy-of-bob.profile"}
                                     : Lines_t{"copy-of-bob.profile", "Bob.profile"}) {
      TProfile::LoadProfile(file);
    }
    ASSERT_EQ(TProfile::Count(), 1);
    EXPECT_EQ(TProfile::profileList[0]->autoplay, 2);
    TProfile::Load("Bob");
    autoPlay = 0;
    TProfile::Save();
    EXPECT_EQ(ReadFile(ProfileFile("copy-of-bob.profile")), copy);
    EXPECT_EQ(FileLines(ProfileFile("Bob.profile")).at(4), "0");
  }
}

// A profile read from a file its name does not map to deletes that file,
// never the one of its name, which may hold another profile.
TEST_F(ProfileSaves, KillDeletesOnlyTheFileThatHoldsTheProfile) {
  PutProfile("a.profile", Text("Zed"));
  PutProfile("Zed.profile", Text("Yan"));
  TProfile::LoadProfile("a.profile");
  TProfile::LoadProfile("Zed.profile");
  ASSERT_EQ(TProfile::Count(), 2);
  TProfile::Kill("Zed");
  EXPECT_FALSE(Exists("a.profile"));
  EXPECT_EQ(FileLines(ProfileFile("Zed.profile")).at(2), "Yan");
  // A profile that never had a file deletes nothing.
  PutProfile("Cy.profile", "someone else's");
  TProfile::Load("Cy");
  TProfile::Kill("Cy");
  EXPECT_EQ(ReadFile(ProfileFile("Cy.profile")), "someone else's");
}

// Where the profile of a name cannot go to the file of that name, it is
// saved in the file that holds it, and a rename never replaces a file.
TEST_F(ProfileSaves, AProfileStaysInItsFileWhenItsNamesFileIsTaken) {
  PutProfile("Bob.profile", "not a profile");
  PutProfile("a.profile", Text("Bob", 2));
  TProfile::Init();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Bob");
  autoPlay = 1;
  TProfile::Save();
  EXPECT_EQ(ReadFile(ProfileFile("Bob.profile")), "not a profile");
  EXPECT_EQ(FileLines(ProfileFile("a.profile")).at(4), "1");

  TProfile::Load("Cy");
  TProfile::Save();
  ASSERT_TRUE(Exists("Cy.profile"));
  EXPECT_EQ(TProfile::Rename("Cy", "Bob2"), 1);
  PutProfile("Dee.profile", "not a profile either");
  EXPECT_EQ(TProfile::Rename("Bob2", "Dee"), 1);
  EXPECT_EQ(ReadFile(ProfileFile("Dee.profile")), "not a profile either");
  TProfile::Save();
  EXPECT_EQ(ReadFile(ProfileFile("Dee.profile")), "not a profile either");
  EXPECT_EQ(FileLines(ProfileFile("Bob2.profile")).at(2), "Dee");
}

// Records without a completed level are dropped on reading, so a file the
// reader takes is saved no larger than the reader takes; a profile that
// would be larger anyway is not written, and its file keeps what it holds.
TEST_F(ProfileSaves, WhatIsReadCanBeWrittenBackAndReadAgain) {
  std::string text = "[qmth_profile]\n[name]\nCy\n[progress]\nCaves\n0\n5\n-1\n";
  while (text.size() < size_t(PROFILE_FILE_LIMIT) - 16) text += "Empty\n-1\n";
  PutProfile("Cy.profile", text);
  TProfile* read = TProfile::LoadProfile("Cy.profile");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->setList.size(), 1u);
  EXPECT_EQ(read->setList[0]->name, "Caves");
  TProfile::Save();
  EXPECT_LE(fs::file_size(ProfileFile("Cy.profile")), size_t(PROFILE_FILE_LIMIT));
  Reset();
  ASSERT_TRUE(TProfile::LoadProfile("Cy.profile"));

  // Many records, each with a level: fine to read, too large to write.
  TProfile* big = TProfile::profileList[0].get();
  const std::string kept = ReadFile(ProfileFile("Cy.profile"));
  for (int i = 0; i < 40000; ++i) {
    big->setList.push_back(std::make_unique<TProfileSet>());
    big->setList.back()->name = "Set " + std::to_string(i);
    big->setList.back()->played[0] = 1;
  }
  TProfile::Save();
  EXPECT_EQ(ReadFile(ProfileFile("Cy.profile")), kept);
  const Lines_t log = Log();
  EXPECT_NE(std::find(log.begin(), log.end(), "  Profile not saved, too large for a profile file: Cy"),
            log.end());
}

// Without a folder of the game's own, nothing is written, deleted or
// renamed.
TEST_F(ProfileSaves, WithoutAFolderOfItsOwnNothingIsTouched) {
  PutProfile("a.profile", Text("Zed"));
  TProfile::LoadProfile("a.profile");
  canSave = false;
  TProfile::Load("Cy");
  TProfile::Save();
  TProfile::Rename("Zed", "Yan");
  TProfile::Kill("Yan");
  canSave = true;
  EXPECT_TRUE(Exists("a.profile"));
  EXPECT_FALSE(Exists("Cy.profile"));
  EXPECT_FALSE(Exists("Yan.profile"));
}

}  // namespace
