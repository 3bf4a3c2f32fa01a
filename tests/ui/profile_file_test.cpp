// Profile files: what Save writes, what LoadProfile reads back, the
// scrambled progress, line ends, the range checks, the names and values
// taken as they stand and the files refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "cave/random.h"
#include "profile_fixture.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

// Checks the profile reader and writer by passing text through real files in a temporary home and
// through ProfileToBytes and ProfileFromBytes in memory. MakeRed builds a profile that differs
// from the defaults, while ReadBack and ReadCy empty the profile list and restore the default
// controls before each read, so a value can only come from the file or the defaults. Settings live
// in globals such as autoPlay until Save copies them into the current profile, but progress goes
// straight into the profile from the global levelSet. Progress lines are scrambled from the
// profile's name, so edited ones must be read under the name they were made for.
class ProfileFiles : public TProfileTest {
 protected:
  // A profile unlike the defaults in every field.
  TProfile* MakeRed() {
    TProfile::Load("Red's #1");
    // These globals are the live settings. They reach the profile only when Save stores them, so a
    // test that wants them in the file must save first.
    autoPlay = 2;
    currentController = DEVICE_MOUSE;
    currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE] = 75;
    currentCtrlConfig[DEVICE_MOUSE][CONTROL_PAUSE_MENU] = UNBOUND;
    currentCtrlConfig[DEVICE_JOYPAD][CONTROL_MOVE_LEFT] = AXIS_R;
    profile->dev = 1;
    // AddLevel records the version of the level at that index. Levels 0 and 2 give 3 and 4; level
    // 1 is never added, so its 9 must not turn up in the file.
    UseSet("Caves", {3, 9, 4});
    profile->AddLevel(0);
    profile->AddLevel(2);
    // Replacing the level set makes the next AddLevel open a second record. 40000 is more than a
    // signed 16-bit number holds, so a narrower field would show.
    UseSet("Other", {0, 0, 0, 40000});
    profile->AddLevel(3);
    return profile;
  }

  // Reads a file as the only profile, starting from the default controls.
  TProfile* ReadBack(const std::string& file) {
    // Reset destroys every profile, so pointers from before this call are dead. The controls go
    // back to their defaults before the read because settings a file lacks are taken from the live
    // ones.
    Reset();
    SetDefaultControls();
    return TProfile::LoadProfile(file);
  }
  // Reads back a profile named Cy with these lines after its name.
  TProfile* ReadCy(const Lines_t& progress) {
    Lines_t lines = {"[qmth_profile]", "[name]", "Cy"};
    lines.insert(lines.end(), progress.begin(), progress.end());
    PutProfile("c.profile", Lines(lines));
    return ReadBack("c.profile");
  }
};

TEST_F(ProfileFiles, SaveWritesEverySectionAndLoadReadsItBack) {
  MakeRed();
  TProfile::Save();
  ASSERT_TRUE(Exists("Reds 1.profile"));  // apostrophe and hash dropped, space kept
  Lines_t lines = FileLines(ProfileFile("Reds 1.profile"));
  // 14 lines up to "[progress]", 6 for Caves (name, two pairs, "-1") and 4 for Other (name, one
  // pair, "-1").
  ASSERT_EQ(lines.size(), 24u);
  // The three rows after "[ctrl_config]" are keyboard, mouse and joypad. MakeRed's changes are the
  // 75 in the seventh place of the first, the last -1 of the second and the leading 19 of the
  // third.
  EXPECT_EQ(Lines_t(lines.begin(), lines.begin() + 14),
            (Lines_t{"[qmth_profile]", "[name]", "Red's #1", "[autoplay]", "2", "[controller]", "1",
                     "[ctrl_config]", "37,39,38,40,-1,32,75,9,27", "16,16,17,17,1,2,-1,-1,-1",
                     "19,16,17,17,-1,0,2,-1,1", "[devcode]", "58046", "[progress]"}));
  // Records in the order made, indices plain and ascending, values scrambled.
  EXPECT_EQ(lines[14], "Caves");
  EXPECT_EQ(lines[15], "0");
  // Only the difference from the plain value is checked here; that the scrambling can be undone is
  // shown by the read below.
  EXPECT_NE(lines[16], "3");
  EXPECT_EQ(lines[17], "2");
  EXPECT_NE(lines[18], "4");
  EXPECT_EQ(lines[19], "-1");
  EXPECT_EQ(Lines_t(lines.begin() + 20, lines.begin() + 22), (Lines_t{"Other", "3"}));
  EXPECT_NE(lines[22], "40000");
  EXPECT_EQ(lines[23], "-1");
  EXPECT_EQ(Mode(ProfileFile("Reds 1.profile")), 0644);  // 0666 under the umask 022

  TProfile* red = ReadBack("Reds 1.profile");
  ASSERT_TRUE(red);
  EXPECT_EQ(red->name, "Red's #1");
  EXPECT_EQ(red->autoplay, 2);
  EXPECT_EQ(red->controller, DEVICE_MOUSE);
  EXPECT_EQ(red->controllerConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE], 75);
  EXPECT_EQ(red->controllerConfig[DEVICE_MOUSE][CONTROL_PAUSE_MENU], UNBOUND);
  EXPECT_EQ(red->controllerConfig[DEVICE_JOYPAD][CONTROL_MOVE_LEFT], AXIS_R);
  EXPECT_EQ(red->dev, 1);
  ASSERT_EQ(red->setList.size(), 2u);
  EXPECT_EQ(red->setList[0]->name, "Caves");
  EXPECT_EQ(red->setList[0]->played[0], 3);
  EXPECT_EQ(red->setList[0]->played[1], 0);
  EXPECT_EQ(red->setList[0]->played[2], 4);
  EXPECT_EQ(red->setList[1]->name, "Other");
  EXPECT_EQ(red->setList[1]->played[3], 40000);
  EXPECT_EQ(TProfile::Count(), 1);
  EXPECT_EQ(Log().back(), "    Profile loaded: Red's #1");
}

TEST_F(ProfileFiles, TheScramblerDependsOnTheNameAndLeavesNoMarkOnLaterDraws) {
  MakeRed();
  const std::vector<uint8_t> red = ProfileToBytes(*profile);
  // Nothing but the name changes between the two writes. The comparison takes the last 20 bytes,
  // which lie wholly within the progress, because the name lines differ anyway.
  profile->name = "Blue";
  const std::vector<uint8_t> blue = ProfileToBytes(*profile);
  EXPECT_NE(std::vector<uint8_t>(red.end() - 20, red.end()),
            std::vector<uint8_t>(blue.end() - 20, blue.end()));
  // A progress section that names nobody still reads back as written.
  TProfile nobody;
  // AddLevel takes the version from the global levelSet, so it also works on a profile that is not
  // in the list.
  UseSet("S", {5});
  nobody.AddLevel(0);
  TProfile back;
  ASSERT_TRUE(ProfileFromBytes(ProfileToBytes(nobody), back));
  EXPECT_EQ(back.setList.at(0)->played[0], 5);
}

TEST_F(ProfileFiles, LfAndCrLfFilesReadAlike) {
  MakeRed();
  TProfile::Save();
  std::string crlf = ReadFile(ProfileFile("Reds 1.profile"));
  std::string lf;
  std::copy_if(crlf.begin(), crlf.end(), std::back_inserter(lf), [](char c) { return c != '\r'; });
  // Proves that Save wrote carriage returns; without them the LF case would only repeat the CRLF
  // one.
  ASSERT_NE(lf, crlf);
  PutProfile("lf.profile", lf);
  // A zero byte ends a line as LF does.
  std::string zero = lf;
  std::replace(zero.begin(), zero.end(), '\n', '\0');
  fs::remove(ProfileFile("Reds 1.profile"));
  for (const std::string& text : {crlf, lf, zero}) {
    PutProfile("Reds 1.profile", text);
    TProfile* red = ReadBack("Reds 1.profile");
    ASSERT_TRUE(red);
    // Writing the profile again compares every field at once, progress included. It works because
    // the same name and values give the same scrambled bytes each time.
    EXPECT_EQ(ProfileToBytes(*red), std::vector<uint8_t>(crlf.begin(), crlf.end()));
  }
}

TEST_F(ProfileFiles, MissingSectionsAndBadValuesKeepTheLiveSettings) {
  // Each refused number leaves its own slot alone and its neighbours still count: in
  // "0,255,38,40,-2" the 0, 255 and -2 are dropped, giving 37, 39, 38, 40, -1. An empty row still
  // uses up its place, so in "short lines" the "5" lands in the joypad row, not the mouse row.
  const struct {
    const char* what;
    Lines_t lines;
    int autoplay, controller;
    int keys[CONTROL_COUNT];
    int joyFirst;
  } cases[] = {
      {"name only",
       {"[qmth_profile]", "[name]", "Cy"},
       1,
       0,
       {37, 39, 38, 40, -1, 32, 82, 9, 27},
       AXIS_X},
      {"values without numbers read as 0",
       {"[qmth_profile]", "[name]", "Cy", "[autoplay]", "none", "[controller]", ""},
       0,
       0,
       {37, 39, 38, 40, -1, 32, 82, 9, 27},
       AXIS_X},
      {"out of range",
       {"[qmth_profile]", "[name]", "Cy", "[autoplay]", "3", "[controller]", "-1", "[ctrl_config]",
        "0,255,38,40,-2,32,82,9,27", "4,16,18,17,1,2,-1,-1,3", "16,20,19"},
       1,
       0,
       {37, 39, 38, 40, -1, 32, 82, 9, 27},
       16},
      {"short lines keep the rest",
       {"[qmth_profile]", "[name]", "Cy", "[controller]", "2", "[ctrl_config]", "65,66", "", "5"},
       1,
       2,
       {65, 66, 38, 40, -1, 32, 82, 9, 27},
       5},
      {"a key takes its value line even when it looks like a key",
       {"[qmth_profile]", "[name]", "[autoplay]", "[autoplay]", "2"},
       2,
       0,
       {37, 39, 38, 40, -1, 32, 82, 9, 27},
       AXIS_X},
      {"later sections win; a wrong developer code clears nothing",
       {"[qmth_profile]", "[autoplay]", "2", "[name]", "Cy", "[autoplay]", "0", "[devcode]", "1"},
       0,
       0,
       {37, 39, 38, 40, -1, 32, 82, 9, 27},
       AXIS_X},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutProfile("c.profile", Lines(c.lines));
    TProfile* read = ReadBack("c.profile");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->autoplay, c.autoplay);
    EXPECT_EQ(read->controller, c.controller);
    EXPECT_TRUE(
        std::equal(std::begin(c.keys), std::end(c.keys), read->controllerConfig[DEVICE_KEYBOARD]));
    EXPECT_EQ(read->controllerConfig[DEVICE_JOYPAD][0], c.joyFirst);
    // Holds for the wrong developer code as well as for files without one.
    EXPECT_EQ(read->dev, 0);
    EXPECT_TRUE(read->setList.empty());
  }
  // The mouse row of "out of range": 4 and 18 are no mouse codes.
  PutProfile("c.profile", Lines(cases[2].lines));
  // The index 2 is the place of "out of range" in the table, so new cases must go after it or this
  // number must change.
  TProfile* read = ReadBack("c.profile");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->controllerConfig[DEVICE_MOUSE][0], AXIS_X);
  EXPECT_EQ(read->controllerConfig[DEVICE_MOUSE][2], AXIS_Y);
  EXPECT_EQ(read->controllerConfig[DEVICE_MOUSE][8], 3);
  // The joypad row is "16,20,19": the 20 is refused, yet the 19 behind it is taken.
  EXPECT_EQ(read->controllerConfig[DEVICE_JOYPAD][2], AXIS_R);
}

// Progress lines as Save writes them, scrambled from `name`.
Lines_t Progress(const std::string& name, const std::vector<std::pair<int, int>>& pairs) {
  TProfile plain;
  plain.name = name;
  // The record is filled by hand, not through AddLevel, so a test can choose any value without a
  // level set. Indices are not checked here and must be below PROFILE_SET_LEVELS.
  plain.setList.push_back(std::make_unique<TProfileSet>());
  plain.setList[0]->name = "Set";
  for (const auto& [index, value] : pairs) plain.setList[0]->played[index] = value;
  std::vector<uint8_t> bytes = ProfileToBytes(plain);
  std::string text(bytes.begin(), bytes.end());
  Lines_t lines;
  // Steps over the two bytes of each CRLF. The text must end in one, since a failed find would
  // wrap the position back to the start.
  for (size_t at = text.find("[progress]"), end; at < text.size(); at = end + 2) {
    end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
  }
  return lines;
}

TEST_F(ProfileFiles, ProgressIndicesOutsideTheRecordAreIgnored) {
  Lines_t progress = Progress("Cy", {{0, 11}, {1, 12}, {2, 13}, {99, 14}});
  // progress: "[progress]", "Set", then index and value lines, then "-1".
  ASSERT_EQ(progress.size(), 11u);
  // Index lines sit at even places from 2 on, each with its value line behind it. 100 is the first
  // index refused, while 99 further down is still taken.
  progress[2] = "100";  // the index line of the pair meant for 0
  progress[4] = "250";  // and of the one meant for 1
  TProfile* read = ReadCy(progress);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->setList.size(), 1u);
  const int* played = read->setList[0]->played;
  // Four pairs less the two sent out of range leave exactly two slots that are not 0.
  EXPECT_EQ(std::count(played, played + PROFILE_SET_LEVELS, 0), PROFILE_SET_LEVELS - 2);
  // Each value line still took its draw, so the later pairs unscramble.
  EXPECT_EQ(played[2], 13);
  EXPECT_EQ(played[99], 14);
}

TEST_F(ProfileFiles, AFileEndingInsideTheProgressKeepsWhatWasRead) {
  Lines_t progress = Progress("Cy", {{0, 11}, {4, 12}});
  Lines_t lines = {"[qmth_profile]", "[name]", "Cy"};
  lines.insert(lines.end(), progress.begin(), progress.end() - 2);  // no last value, no "-1"
  lines.push_back("Next set");
  // Cuts the last CRLF, so the file stops in the middle of a pair and without a line end.
  PutProfile("c.profile", Lines(lines).substr(0, Lines(lines).size() - 2));
  TProfile* read = ReadBack("c.profile");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->setList.size(), 1u);  // "Next set" is the value line of index 4
  EXPECT_EQ(read->setList[0]->played[0], 11);
}

TEST_F(ProfileFiles, FilesThatAreNoProfileAreLeftAlone) {
  // The oversized text has a valid header and name and is 28 bytes over 1 MB, so only its size can
  // get it refused.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"header in other case", "[QMTH_profile]\r\n[name]\r\nCy\r\n"},
      {"header after a blank", " [qmth_profile]\r\n"},
      {"larger than 1 MB", "[qmth_profile]\r\n[name]\r\nCy\r\n" + std::string(1 << 20, 'x')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutProfile("c.profile", c.text);
    EXPECT_FALSE(ReadBack("c.profile"));
    EXPECT_EQ(TProfile::Count(), 0);
    // A refused file must keep its bytes, as it may be something other than a profile.
    EXPECT_EQ(ReadFile(ProfileFile("c.profile")), c.text);
    const Lines_t log = Log();
    EXPECT_NE(std::find(log.begin(), log.end(), "    Profile load failed: c.profile"), log.end());
  }
  EXPECT_FALSE(ReadBack("missing.profile"));
  // A folder can carry the ending of a profile file too, and must fail like a missing file.
  fs::create_directory(ProfileFile("folder.profile"));
  EXPECT_FALSE(ReadBack("folder.profile"));
}

TEST_F(ProfileFiles, NamesAndProgressValuesAreTakenAsTheyStand) {
  // The literal is split after \x01 because C is a hex digit and would otherwise be read as part
  // of the escape.
  const struct {
    const char* what;
    std::string text, name;
  } cases[] = {
      {"header only: an empty name", "[qmth_profile]\r\n", ""},
      {"a name of symbols only", "[qmth_profile]\r\n[name]\r\n#!.*\r\n", "#!.*"},
      {"a name longer than the entry box allows",
       "[qmth_profile]\r\n[name]\r\nAlexandra-Johnson-Miller\r\n", "Alexandra-Johnson-Miller"},
      {"control characters", "[qmth_profile]\r\n[name]\r\n\x01" "C\ty\x1b\r\n",
       "\x01" "C\ty\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutProfile("c.profile", c.text);
    TProfile* read = ReadBack("c.profile");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, c.name);
  }

  // A set name of any length, and values beyond a level's revision range.
  Lines_t progress = Progress("Cy", {{0, -5}, {1, 70000}, {2, INT32_MIN}});
  const std::string longSet(300, 's');
  // The set name can be swapped after scrambling because the values depend on the profile's name,
  // not on the set's.
  progress[1] = longSet;
  TProfile* read = ReadCy(progress);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->setList.size(), 1u);
  EXPECT_EQ(read->setList[0]->name, longSet);
  EXPECT_EQ(read->setList[0]->played[0], -5);
  EXPECT_EQ(read->setList[0]->played[1], 70000);
  // The lowest 32-bit value shows that scrambling and its reversal lose nothing at the edge of the
  // range.
  EXPECT_EQ(read->setList[0]->played[2], INT32_MIN);
}

TEST_F(ProfileFiles, TwoFilesOfOneFileNameGiveOneProfile) {
  PutProfile("Reds 1.profile", Lines({"[qmth_profile]", "[name]", "Red's #1"}));
  PutProfile("copy.profile", Lines({"[qmth_profile]", "[name]", "REDS 1"}));
  // Whichever comes first in the listing is read; the other would share its
  // file, so Kill or Save of one could never reach the other.
  EXPECT_TRUE(TProfile::LoadProfile("Reds 1.profile"));
  // The names map to "Reds 1.profile" and "REDS 1.profile", which count as one file because case
  // is ignored. The name inside decides this, not the name of the file read.
  EXPECT_FALSE(TProfile::LoadProfile("copy.profile"));
  EXPECT_EQ(TProfile::Count(), 1);
  EXPECT_EQ(Log().back(),
            "      That name would share a file with the profile 'Red's #1'.  Please enter a "
            "different name.");
}

TEST_F(ProfileFiles, SaveSkipsAFileItCannotWriteAndWritesTheRest) {
  TProfile::Load("Bob");
  TProfile::Load("Cy");
  // The inner folder keeps Bob.profile from being empty, so a plain remove cannot clear it out of
  // the way.
  fs::create_directories(ProfileFile("Bob.profile/inside"));
  TProfile::Save();
  EXPECT_TRUE(fs::is_directory(ProfileFile("Bob.profile")));
  EXPECT_EQ(FileLines(ProfileFile("Cy.profile")).at(2), "Cy");
}

TEST_F(ProfileFiles, SaveStoresTheLiveSettingsFirstAndDrawsNothingWithoutProgress) {
  TProfile::Load("Cy");
  // Changes the live key only, not the profile, so finding 65 in the file proves that Save stored
  // the live settings before writing.
  currentCtrlConfig[DEVICE_KEYBOARD][0] = 65;
  SeedRand(77);
  const uint32_t expected = Rand32();
  // The same seed gives the same first number again, unless Save has moved the generator on in
  // between.
  SeedRand(77);
  TProfile::Save();
  EXPECT_EQ(Rand32(), expected);
  EXPECT_EQ(FileLines(ProfileFile("Cy.profile")).at(8), "65,39,38,40,-1,32,82,9,27");
}

}  // namespace
