/*
 * Checks how the list of display modes becomes the game's sorted mode table and how the starting
 * mode is picked from it. The tests plant a desktop and a mode list in the headless backend, run
 * StoreGraphicsModes, and read the result from globals: gfxModes and gfxCntModes for the table,
 * the scr values and gfxCurMode for the choice. The desktop, the list and the fullscreen flag must
 * therefore be set before that call. A table of cases covers the choice in a window and in full
 * screen, and the last test compares the log text byte for byte.
 */
#include "media/display_modes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "support/headless.h"

namespace {

using Rows_t = std::vector<TModeRow>;

class DisplayModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    backend = &plat::InstallHeadless();
    // With no log open, only the test that calls OpenLog gets a log file.
    logFile.reset();
    fullscreen = 0;
    SetDesktop(1920, 1080, 32, 60);
  }
  void TearDown() override {
    // The log is closed before its folder is removed. The folder name stays empty unless OpenLog
    // ran, and then there is nothing to delete.
    logFile.reset();
    if (!logFolder.empty()) std::filesystem::remove_all(logFolder);
  }

  // The desktop is known in two places, the backend and the desk globals, and both must agree. The
  // aspect needs the float casts: 1920 / 1080 would be 1 in whole numbers instead of about 1.78.
  void SetDesktop(int w, int h, int d, int r) {
    backend->desktop = {w, h, d, r};
    deskWidth = w;
    deskHeight = h;
    deskDepth = d;
    deskHertz = r;
    deskAspect = float(w) / float(h);
  }
  void SetModes(const std::vector<plat::TDisplayMode>& modes) { backend->modes = modes; }
  // Only the first gfxCntModes rows count. The table can be longer, as in the filter test with 8
  // rows of which 3 are in use.
  static Rows_t Stored() { return Rows_t(gfxModes.begin(), gfxModes.begin() + gfxCntModes); }
  static TModeRow Screen() { return {scrWidth, scrHeight, scrDepth, scrHertz}; }

  std::string OpenLog() {
    // mkdtemp writes the folder's real name over the six X characters, so it needs a string of its
    // own that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "quarmoth-XXXXXX").string();
    logFolder = ::mkdtemp(pattern.data());
    pathCommonData = logFolder + "/";
    // The path must be set first, since this call starts the log, whose first line is
    // "Initialising game...".
    SetGameRunning();
    return pathCommonData + "DebugLog";
  }

  plat::THeadlessBackend* backend = nullptr;
  std::string logFolder;
};

TEST_F(DisplayModesTest, FilterKeepsOnlyUsableModes) {
  // 1280 x 719 and 1023 x 768 each miss the smallest size by one pixel, and 59 Hz misses the
  // lowest rate by one, while a rate of 0 passes. 1920 x 1440 is dropped but 1600 x 1200 stays,
  // though both are taller than the 1080 lines of this desktop, so the desktop's height is not the
  // limit.
  SetModes({{800, 600, 32, 60},
            {1024, 768, 32, 75},
            {1280, 1024, 32, 59},
            {1600, 1200, 32, 0},
            {1920, 1440, 32, 60},
            {1280, 719, 32, 60},
            {1023, 768, 32, 60},
            {1280, 720, 32, 60}});
  StoreGraphicsModes();
  EXPECT_EQ(Stored(), (Rows_t{{1024, 768, 32, 75}, {1280, 720, 32, 60}, {1600, 1200, 32, 0}}));
  EXPECT_EQ(gfxModes.size(), 8u);  // one row per listed mode
}

TEST_F(DisplayModesTest, EarlierRateZeroAbsorbsLaterRates) {
  // A stored rate of 0 matches every rate asked for, so the 60 and 85 Hz rows count as duplicates
  // of the first one.
  SetModes({{1024, 768, 32, 0}, {1024, 768, 32, 60}, {1024, 768, 32, 85}});
  StoreGraphicsModes();
  EXPECT_EQ(Stored(), (Rows_t{{1024, 768, 32, 0}}));
}

TEST_F(DisplayModesTest, LaterRateZeroIsStoredAndSortsFirst) {
  SetModes({{1024, 768, 32, 60}, {1024, 768, 32, 0}});
  StoreGraphicsModes();
  // The match works one way only: a stored 60 does not cover a later 0, so both rows stay and the
  // sort puts 0 in front.
  EXPECT_EQ(Stored(), (Rows_t{{1024, 768, 32, 0}, {1024, 768, 32, 60}}));
  // Row 1 is the exact match, but the search stops at row 0, whose rate of 0 accepts 60.
  EXPECT_EQ(FindGraphicsMode(1024, 768, 32, 60), 0);
}

TEST_F(DisplayModesTest, SortsByWidthHeightDepthAndRate) {
  SetModes({{1280, 1024, 32, 60},
            {1024, 768, 32, 60},
            {1024, 768, 16, 60},
            {1280, 800, 32, 75},
            {1280, 800, 32, 60}});
  StoreGraphicsModes();
  EXPECT_EQ(Stored(), (Rows_t{{1024, 768, 16, 60},
                              {1024, 768, 32, 60},
                              {1280, 800, 32, 60},
                              {1280, 800, 32, 75},
                              {1280, 1024, 32, 60}}));
}

TEST_F(DisplayModesTest, FindGraphicsModeMatchesStoredRateZeroOnly) {
  SetModes({{1024, 768, 32, 60}, {1280, 1024, 32, 0}});
  StoreGraphicsModes();
  EXPECT_EQ(FindGraphicsMode(1024, 768, 32, 60), 0);
  EXPECT_EQ(FindGraphicsMode(1024, 768, 32, 0), -1);  // a requested 0 needs a stored 0
  EXPECT_EQ(FindGraphicsMode(1024, 768, 16, 60), -1);
  EXPECT_EQ(FindGraphicsMode(1280, 1024, 32, 85), 1);
}

TEST(FindGraphicsMode, EmptyTableFindsNothing) {
  // The count alone makes the table empty. Rows left in gfxModes by an earlier test must not be
  // found.
  gfxCntModes = 0;
  EXPECT_EQ(FindGraphicsMode(1024, 768, 32, 60), -1);
}

// One desktop and mode list with the start expected from them. The curMode value is a row of the
// sorted table, not a place in the list given here.
struct TChoiceCase {
  const char* name;
  int fullscreen;
  plat::TDisplayMode desktop;
  std::vector<plat::TDisplayMode> modes;
  TModeRow screen;
  int curMode;
};

// Named in test listings by its case name.
void PrintTo(const TChoiceCase& c, std::ostream* os) {
  *os << c.name;
}

class StartChoiceTest : public DisplayModesTest,
                        public ::testing::WithParamInterface<TChoiceCase> {};

TEST_P(StartChoiceTest, ChoosesTheStartingMode) {
  const TChoiceCase& c = GetParam();
  fullscreen = c.fullscreen;
  // Both the flag and the desktop are inputs to the choice, so they are set before the table is
  // built.
  SetDesktop(c.desktop.width, c.desktop.height, c.desktop.depth, c.desktop.hertz);
  SetModes(c.modes);
  EXPECT_EQ(StoreGraphicsModes(), 0);
  EXPECT_EQ(Screen(), c.screen);
  EXPECT_EQ(gfxCurMode, c.curMode);
}

// Rows are counted after the filter and the sort: in the first case 1024 x 768 is listed second
// but becomes row 0. For the desktop of 2560 x 1600, aspect 1.6, three rows match exactly and the
// largest, 1920 x 1200, wins; it is row 3 because 1024 x 768 sorts first. For 2560 x 1440, about
// 1.78, all four rows are 1.6 and equally far off, and the smallest wins. When nothing passes the
// filter, the desktop itself is stored, even below the smallest size or with a rate of 0.
INSTANTIATE_TEST_SUITE_P(
    Choices, StartChoiceTest,
    ::testing::Values(
        TChoiceCase{"WindowTakesRowZeroAtDesktopDepth",
                    0,
                    {1920, 1080, 32, 60},
                    {{1280, 1024, 32, 60}, {1024, 768, 32, 60}},
                    {1024, 768, 32, 60},
                    0},
        TChoiceCase{"WindowSearchStartsAtRowOne",
                    0,
                    {1920, 1080, 24, 60},
                    {{1024, 768, 16, 60}, {1024, 768, 32, 75}},
                    {1024, 768, 32, 75},
                    1},
        TChoiceCase{"WindowFallsBackToRowZero",
                    0,
                    {1920, 1080, 24, 60},
                    {{1024, 768, 16, 60}},
                    {1024, 768, 16, 60},
                    0},
        TChoiceCase{"FullscreenTakesTheDesktopMode",
                    1,
                    {1920, 1200, 32, 60},
                    {{1024, 768, 32, 60}, {1920, 1200, 32, 60}},
                    {1920, 1200, 32, 60},
                    1},
        TChoiceCase{"FullscreenDesktopNotStoredTakesItsSizeFromRowOne",
                    1,
                    {1920, 1200, 32, 60},
                    {{1024, 768, 32, 60}, {1920, 1200, 16, 60}, {1920, 1200, 16, 75}},
                    {1920, 1200, 16, 60},
                    1},
        TChoiceCase{"FullscreenDesktopSizeMissingTakesRowZero",
                    1,
                    {1920, 1200, 32, 60},
                    {{1024, 768, 32, 60}, {1280, 1024, 32, 60}},
                    {1024, 768, 32, 60},
                    0},
        TChoiceCase{
            "TallDesktopTakesTheNearestAspectAtItsRate",
            1,
            {2560, 1600, 32, 75},
            {{1280, 800, 32, 75}, {1680, 1050, 32, 75}, {1920, 1200, 32, 75}, {1024, 768, 32, 75}},
            {1920, 1200, 32, 75},
            3},
        TChoiceCase{"TallDesktopRateMissingTakes60",
                    1,
                    {2560, 1600, 32, 75},
                    {{1280, 800, 32, 60}, {1680, 1050, 32, 60}, {1920, 1200, 32, 60}},
                    {1920, 1200, 32, 60},
                    2},
        TChoiceCase{
            "TallDesktopTieGoesToTheSmallestMode",
            1,
            {2560, 1440, 32, 60},
            {{1280, 800, 32, 60}, {1440, 900, 32, 60}, {1680, 1050, 32, 60}, {1920, 1200, 32, 60}},
            {1280, 800, 32, 60},
            0},
        TChoiceCase{"NoUsableModeStoresTheDesktop",
                    0,
                    {800, 600, 24, 60},
                    {{800, 600, 24, 60}, {640, 480, 24, 60}},
                    {800, 600, 24, 60},
                    0},
        TChoiceCase{
            "NoListedModeStoresTheDesktop", 1, {1366, 768, 24, 0}, {}, {1366, 768, 24, 0}, 0}),
    [](const ::testing::TestParamInfo<TChoiceCase>& info) { return info.param.name; });

TEST_F(DisplayModesTest, EmptyTableGetsOneDesktopRow) {
  SetDesktop(800, 600, 24, 60);
  SetModes({});
  StoreGraphicsModes();
  EXPECT_EQ(gfxCntModes, 1);
  // The list was empty, so the table has to grow by one row to hold the desktop.
  ASSERT_EQ(gfxModes.size(), 1u);
  EXPECT_EQ(gfxModes[0], (TModeRow{800, 600, 24, 60}));
}

TEST_F(DisplayModesTest, FindAspectInAWindowUsesRowZeroAndTheDesktopDepth) {
  SetDesktop(1920, 1080, 24, 75);
  SetModes({{1024, 768, 24, 0}, {1280, 1024, 24, 60}});
  StoreGraphicsModes();
  EXPECT_EQ(FindAspect(), 0);
  // The depth is the desktop's 24, but the rate is neither the row's 0 nor the desktop's 75: a
  // stored 0 is asked for as 60.
  EXPECT_EQ(Screen(), (TModeRow{1024, 768, 24, 60}));
}

TEST_F(DisplayModesTest, LogsStoredAndSelectedModes) {
  std::string log = OpenLog();
  SetModes({{1280, 1024, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 0}});
  StoreGraphicsModes();
  // Closing the log gets all its text into the file before it is read back.
  logFile.reset();
  std::ifstream in(log, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The modes are logged in the order of the list, before the sort, and the rejected 800 x 600
  // leaves no line. The selected line shows 60 Hz although its row holds 0.
  EXPECT_EQ(text.str(),
            "Initialising game...\r\n"
            "  Stored: 1280x1024x32 @ 60hz\r\n"
            "  Stored: 1024x768x32 @ 0hz\r\n"
            "  Selected: 1024x768x32 @ 60hz\r\n");
}

}  // namespace
