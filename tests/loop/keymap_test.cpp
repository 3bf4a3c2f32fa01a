// Keyboard layout maps: the listing, the line-pair parser, the saved choice
// and the failure rules, on fixture folders and on the shipped layouts.
#include "loop/keymap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/system.h"
#include "startup/paths.h"
#include "support/headless.h"

namespace fs = std::filesystem;

namespace {

// Checks how TKeymap lists layout files, parses their pairs of lines (a key code, then its name)
// and picks the layout to use. The fixture gives a test its own maps and user folders, points the
// global paths at them and clears the static state of TKeymap. A test writes its files first and
// then calls Init, which has to succeed before TKeymap::map may be dereferenced. The later plain
// tests set the same paths and statics themselves, to check the shipped layouts and the end of the
// program when the folder is missing.
class KeymapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::InstallHeadless();
    root =
        fs::path(::testing::TempDir()) /
        ("keymap_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Files left by an earlier run would be listed and counted with the new ones.
    fs::remove_all(root);
    fs::create_directories(root / "maps");
    fs::create_directories(root / "user");
    pathKeymaps = (root / "maps").string() + "/";
    pathCommonData = (root / "user").string() + "/";
    TKeymap::map.reset();
    TKeymap::count = 0;
    TKeymap::list.fill("");
  }

  void Write(const fs::path& path, const std::string& bytes) {
    // Binary mode keeps the line ends exactly as the test spells them, since both \r\n and \n are
    // tried.
    std::ofstream(path, std::ios::binary) << bytes;
  }
  void Layout(const std::string& name, const std::string& bytes) {
    Write(root / "maps" / (name + ".keymap"), bytes);
  }

  fs::path root;
};

// Leading blanks and a sign are accepted and reading stops at the first character that is no
// digit, so "65abc" gives 65. Text without digits gives 0, which is no valid key code, and a
// negative number is returned as it is, for the caller's range check.
TEST(KeyCodeLine, ParsesLikeTheLayoutFilesNeed) {
  struct Case {
    const char* line;
    int code;
  } cases[] = {{"65", 65}, {" 65", 65}, {"+65", 65}, {"65abc", 65},
               {"-3", -3}, {"abc", 0},  {"", 0},     {"  +", 0}};
  for (const Case& c : cases) EXPECT_EQ(ParseKeyCode(c.line), c.code) << '"' << c.line << '"';
}

TEST_F(KeymapTest, ListsExactKeymapNamesInListingOrderAndLoadsTheDefault) {
  Layout("United Kingdom", "65\r\nA\r\n66\r\nB\r\n");
  Layout("France", "65\r\nQ\r\n");
  Write(root / "maps" / "Spain.KEYMAP", "65\r\nA\r\n");
  Write(root / "maps" / "notes.txt", "x");
  ASSERT_EQ(TKeymap::Init(), 1);
  EXPECT_EQ(TKeymap::count, 2);
  // The expected order comes from the same directory listing, because the order in which a folder
  // returns its files is not fixed. Spain.KEYMAP drops out since the extension is compared with
  // its case.
  std::vector<std::string> expected;
  for (const std::string& entry : plat::ReadDir(pathKeymaps)) {
    if (plat::ExtractExt(entry) == "keymap") expected.push_back(plat::StripExt(entry));
  }
  for (int i = 0; i < TKeymap::count; ++i) EXPECT_EQ(TKeymap::list[size_t(i)], expected[size_t(i)]);
  TKeymap& map = *TKeymap::map;
  EXPECT_EQ(map.country, "United Kingdom");
  EXPECT_EQ(map.names[65], "A");
  EXPECT_EQ(map.names[66], "B");
  EXPECT_EQ(map.names[67], "");
  EXPECT_EQ(TKeymap::list[size_t(map.countryID)], "United Kingdom");
}

// Forty files are written, eight more than the list takes. Which ones make the list depends on the
// folder's order, so only the count is checked.
TEST_F(KeymapTest, ListsAtMostThirtyTwoLayouts) {
  Layout("United Kingdom", "65\nA\n");
  for (int i = 0; i < 39; ++i) Layout("L" + std::to_string(i), "65\nA\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  EXPECT_EQ(TKeymap::count, 32);
}

TEST_F(KeymapTest, LinePairsOddEndsRepeatsAndOutOfRangeCodes) {
  Layout("United Kingdom",
         "65\r\nFirst\r\n"
         "65\r\nSecond\r\n"       // a later pair wins
         "Name only\r\nlost\r\n"  // code 0: ignored
         "300\r\nbig\r\n"         // outside 1..254: ignored
         "255\r\nedge\r\n"
         "254\r\nlast\r\n"
         "70");  // odd line count: the last code gets ""
  ASSERT_EQ(TKeymap::Init(), 1);
  TKeymap& map = *TKeymap::map;
  EXPECT_EQ(map.names[65], "Second");
  EXPECT_EQ(map.names[0], "");
  EXPECT_EQ(map.names[254], "last");
  EXPECT_EQ(map.names[70], "");
  // Codes 65 and 254 are the ones that got a name, so all between must be empty. An ignored pair
  // still uses up both its lines; otherwise "lost" would be read as a code and shift the pairs
  // after it.
  for (int code = 1; code < 254; ++code) {
    if (code == 65) continue;
    EXPECT_EQ(map.names[size_t(code)], "") << code;
  }
}

TEST_F(KeymapTest, SavedChoiceIsUsedOnlyWhenListed) {
  Layout("United Kingdom", "65\nA\n");
  Layout("France", "65\nQ\n");
  Write(root / "user" / "config", "France\r\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  EXPECT_EQ(TKeymap::map->country, "France");
  EXPECT_EQ(TKeymap::list[size_t(TKeymap::map->countryID)], "France");

  Write(root / "user" / "config", "../../elsewhere\r\n");
  // An empty name makes LoadConfig read the saved choice again. The saved text is not in the list,
  // so the default layout is loaded instead of a file of that name.
  ASSERT_EQ(TKeymap::map->LoadConfig(""), 1);
  EXPECT_EQ(TKeymap::map->country, "United Kingdom");
}

// The name, the key names and the list index have to stay together: a load may replace them only
// once it has succeeded.
TEST_F(KeymapTest, FailedLoadKeepsThePreviousLayout) {
  Layout("United Kingdom", "65\nA\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  TKeymap& map = *TKeymap::map;
  int id = map.countryID;
  EXPECT_EQ(map.LoadConfig("Atlantis"), 0);
  EXPECT_EQ(map.country, "United Kingdom");
  EXPECT_EQ(map.names[65], "A");
  EXPECT_EQ(map.countryID, id);
}

// A file that names no key fails like a missing one, whatever it holds.
TEST_F(KeymapTest, ALayoutNamingNoKeyKeepsThePreviousLayout) {
  // "A name taken back" names key 65 and then empties it again, so the test for a named key has to
  // look at the finished table rather than at single pairs.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"an empty file", ""},
      {"codes without names", "65\n\n66\n"},
      {"codes out of range", "0\nZero\n255\nBig\n-3\nMinus\n"},
      {"a name taken back", "65\nA\n65\n\n"},
      {"bytes of no text", std::string("\xff\xfe\x01\x02", 4)},
  };
  Layout("United Kingdom", "65\nA\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  TKeymap& map = *TKeymap::map;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is rewritten after Init has run, so LoadConfig has to read it afresh at each call.
    Layout("Blank", c.text);
    EXPECT_EQ(map.LoadConfig("Blank"), 0);
    EXPECT_EQ(map.country, "United Kingdom");
    EXPECT_EQ(map.names[65], "A");
  }
  // One named key is enough.
  Layout("Blank", "0\nZero\n66\nB\n");
  EXPECT_EQ(map.LoadConfig("Blank"), 1);
  EXPECT_EQ(map.country, "Blank");
  // The earlier layout named this key "A"; a successful load must not let old names show through.
  EXPECT_EQ(map.names[65], "");
  EXPECT_EQ(map.names[66], "B");
}

TEST_F(KeymapTest, InitFailsWithoutFolderOrDefaultLayout) {
  Layout("France", "65\nQ\n");
  EXPECT_EQ(TKeymap::Init(), 0);  // no choice, and no United Kingdom file
  TKeymap::count = 0;
  pathKeymaps = (root / "missing").string() + "/";
  EXPECT_EQ(TKeymap::Init(), 0);
}

TEST_F(KeymapTest, SaveWritesTheNameAndALineEnd) {
  Layout("United Kingdom", "65\nA\n");
  Layout("Germany", "90\nY\n");
  ASSERT_EQ(TKeymap::Init(), 1);
  ASSERT_EQ(TKeymap::map->LoadConfig("Germany"), 1);
  TKeymap::SaveConfig();
  // Read back as bytes, to see the \r\n itself.
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(plat::ReadWholeFile(pathCommonData + "config", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "Germany\r\n");
}

// Every code a keyboard capture can take.
std::vector<int> CapturableCodes() {
  std::vector<int> codes = {8, 9, 27};
  // Both ends are included.
  auto range = [&](int from, int to) {
    for (int c = from; c <= to; ++c) codes.push_back(c);
  };
  range(32, 40);
  range(48, 57);
  range(65, 92);
  range(96, 107);
  codes.push_back(109);
  range(111, 123);
  range(160, 162);
  codes.push_back(164);
  range(186, 192);
  codes.insert(codes.end(), {219, 221, 222, 226});
  return codes;
}

TEST(ShippedKeymaps, EveryLayoutNamesEveryCapturableKey) {
  plat::InstallHeadless();
  pathKeymaps = std::string(QUARMOTH_BINARY_DIR) + "/data/Key Maps/Linux/";
  pathCommonData = ::testing::TempDir();
  TKeymap::map.reset();
  TKeymap::count = 0;
  ASSERT_EQ(TKeymap::Init(), 1);
  ASSERT_GE(TKeymap::count, 4);
  EXPECT_EQ(TKeymap::map->country, "United Kingdom");
  std::vector<int> codes = CapturableCodes();
  // Guards the table above against a slip: 3 + 9 + 10 + 28 + 12 + 1 + 13 + 3 + 1 + 7 + 4 = 91.
  ASSERT_EQ(codes.size(), 91u);
  for (int i = 0; i < TKeymap::count; ++i) {
    std::string name = TKeymap::list[size_t(i)];
    // Has to stop the test on failure, because a failed load keeps the previous layout and its
    // names would pass the checks below.
    ASSERT_EQ(TKeymap::map->LoadConfig(name), 1) << name;
    for (int code : codes) {
      EXPECT_NE(TKeymap::map->names[size_t(code)], "") << name << " lacks " << code;
    }
  }
}

}  // namespace

namespace {

TEST(KeymapStartup, MissingFolderEndsWithItsMessageOnTheErrorOutput) {
  plat::InstallHeadless();
  pathKeymaps = ::testing::TempDir() + "no such folder/";
  TKeymap::map.reset();
  TKeymap::count = 0;
  ::testing::internal::CaptureStderr();
  // Starts at 0, so that InitKeymaps returning normally would fail the check for -1. On the
  // headless backend the end of the program arrives as an exception, which lets the test go on and
  // read the message.
  int status = 0;
  try {
    InitKeymaps();
  } catch (const plat::TProgramEnded& ended) {
    status = ended.status;
  }
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Failed to initialise keymap");
  EXPECT_EQ(status, -1);
}

}  // namespace
