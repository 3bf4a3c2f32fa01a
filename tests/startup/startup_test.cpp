/*
 * Runs the game's real start-up, and in some tests the whole game, on a headless backend with a
 * temporary home, then judges it by the log, the files left behind and the globals it set. SetUp
 * lays out the data folder, and a test adjusts files, desktop, modes or environment before calling
 * StartUp. The DebugLog file carries state between runs: a log left behind makes the next start
 * set lastRunOK to 0, while a normal quit removes it. Program ends arrive as plat::TProgramEnded,
 * so a test can start again in the same process.
 */
#include "startup/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "cave/level_set.h"
#include "cave/startup_sets.h"
#include "loop/loop.h"
#include "media/display_modes.h"
#include "platform/platform.h"
#include "render/fonts.h"
#include "startup/controls.h"
#include "startup/fatal.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "temp_home.h"
#include "ui/menu.h"
#include "ui/profile.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

// The log tests quote these rows, so a change here needs the same change there. The lone "8" gets
// no log line of its own: the exact log goes straight from "1,7,-1" to the monster details.
const Lines_t ANIM_DATA = {"1,0,-1", "1,1,-1", "1,2,-1", "1,3,-1",      "1,4,-1", "1,5,-1",
                           "1,6,-1", "1,7,-1", "8",      "1,30,12,-10", "8,0,-1", "12,10,-2"};

// Adds the game's data to the empty folders of TTempHome. The globals that start-up fills are not
// reset here, so a test that depends on their earlier value has to set it itself.
class StartUpTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    // Start-up loads every picture, sound and layout: the real ones, with
    // small fixtures where a test needs to know or change the contents.
    const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/";
    // Levels is left out on purpose, as the tests that need real level sets copy them in
    // themselves.
    for (const char* folder : {"Gfx", "Sfx", "Key Maps"}) {
      fs::copy(shipped + folder, data + folder, fs::copy_options::recursive);
    }
    // Has to come after the copy: fs::copy without an overwrite option fails on a file that
    // already exists, and this table must replace the shipped one.
    WriteFile(data + "Gfx/animData.ini", Lines(ANIM_DATA));
    // Plain text and not a real level set, which is enough to check that start-up copies the bytes
    // unchanged. Tests that play levels replace the whole folder.
    WriteFile(data + "Levels/Caves.QMTH", "caves");
    product = home + "Korvane/Quarmoth/";
  }
  // Reads the file afresh on each call, so it shows the log of the latest start. A log that does
  // not exist gives no lines.
  Lines_t Log() { return FileLines(product + "DebugLog"); }
  // Compares whole lines, so the leading spaces that show a line's nesting must be given too.
  bool Logged(const std::string& line) {
    Lines_t log = Log();
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  // Runs start-up and reports the status of a fatal end, or -1 when it went
  // through to the hand-over.
  int EndStatus() {
    try {
      StartUp();
    } catch (const plat::TProgramEnded& ended) {
      return ended.status;
    }
    // The missing key map folder is also expected to give -1, so this value alone does not prove a
    // full start. The test of that route checks the error output and the end of the log as well.
    return -1;
  }
  // Runs the whole game and reports the status it ended with.
  static int GameEndStatus() {
    try {
      RunGame();
    } catch (const plat::TProgramEnded& ended) {
      return ended.status;
    }
  }
  // Ends in a slash, so file names are appended directly.
  std::string product;
};

// True when every line of `steps` stands in `log`, in this order.
::testing::AssertionResult InOrder(const Lines_t& log, const Lines_t& steps) {
  // Other lines may stand between two steps: "  Nubb: 1,0,-1" followed by "  Nubb: 1,7,-1" passes
  // although six more rows lie between them in the log.
  auto at = log.begin();
  for (const std::string& step : steps) {
    at = std::find(at, log.end(), step);
    // The search never goes back, so a step that stands too early in the log is reported just like
    // one that is absent.
    if (at == log.end())
      return ::testing::AssertionFailure() << "missing or out of order: " << step;
    // Steps past the match, so that a step listed twice needs two lines in the log.
    ++at;
  }
  return ::testing::AssertionSuccess();
}

TEST_F(StartUpTest, FirstStartLogsEveryStepInOrder) {
  // These tables are globals that an earlier test in the same process may have filled. Clearing
  // them proves that the values checked below come from this start.
  menuItems[MENU_MAIN] = menuWidth[MENU_MAIN] = 0;
  StartUp();
  Lines_t log = Log();
  EXPECT_TRUE(InOrder(log, {"Initialising game...",
                            "Desktop larger than minimum, default to windowed",
                            "Storing suitable graphics modes...",
                            "  Stored: 1024x768x32 @ 60hz",
                            "  Stored: 1280x1024x32 @ 60hz",
                            "  Stored: 1920x1080x32 @ 60hz",
                            "  Selected: 1024x768x32 @ 60hz",
                            "OpenGL present",
                            "Initialising player profile...",
                            "  Count: 0",
                            "  Creating: Anna",
                            "    Created successfully",
                            "  Profile loaded/created: Anna",
                            "Loading configuration...",
                            "  Using defaults, no file found",
                            "Starting graphics...",
                            "Loading graphics...",
                            "Loading audio...",
                            "Initialising global data...",
                            "Initialising character animations...",
                            "  Nubb: 1,0,-1",
                            "  Nubb: 1,7,-1",
                            "  Getting monster details: 1,30,12,-10",
                            "  Nasties: 8,0,-1 - 0",
                            "  Nasties: 12,10,-2 - 5",
                            "Reading tile animation data...",
                            "Copying back-up level file(s)...",
                            "  \"Caves.QMTH\" copied",
                            "Initialising menu...",
                            "Starting menu music...",
                            "Starting main menu loop..."}));
  // The end line is written and the log closed at the hand-over to the menu loop. The file itself
  // stays until a normal quit, and the tests further down use the closed logFile as the sign that
  // start-up is over.
  EXPECT_EQ(log.back(), "*** END LOG ***");
  EXPECT_FALSE(logFile);
  // A fresh home holds no DebugLog, which counts as a last run that ended well.
  EXPECT_EQ(lastRunOK, 1);
  EXPECT_EQ(pathCommonData, product);
  EXPECT_TRUE(fs::is_directory(product + "Profiles"));
  EXPECT_EQ(ReadFile(product + "Levels/Caves.QMTH"), "caves");
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_PAUSE_MENU], 27);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Anna");
  // The menu tables, measured in the loaded main font.
  EXPECT_EQ(menuItems[MENU_MAIN], 5);
  EXPECT_GE(menuWidth[MENU_MAIN], GetMainFontWidth("Display High Scores"));
  EXPECT_EQ(menuWidth[MENU_MAIN] % 2, 0);
}

// A normal first start with the shipped level sets, read line for line:
// the steps in their order with the lines of the operations they call.
TEST_F(StartUpTest, NormalStartLogReadsLineForLine) {
  const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/Levels/";
  if (!fs::exists(shipped + DEFAULT_LEVEL_SET + ".QMTH")) GTEST_SKIP() << "no level sets built";
  // The stub set from SetUp must go first, or it would be copied as well and add a line to the
  // log.
  fs::remove_all(data + "Levels");
  fs::copy(shipped, data + "Levels", fs::copy_options::recursive);
  // Replaces the shipped tile table with two known rows, since start-up logs each row it reads.
  WriteFile(data + "Gfx/tileData.ini", Lines({"21,12,2,0,1", "167,10,2,8,9"}));
  // Two modes instead of the backend's usual three, which gives exactly two "Stored" lines below.
  backend->modes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}};
  ASSERT_EQ(EndStatus(), -1);
  // Compared as a whole, so a line added, dropped, reworded or indented differently in any
  // start-up step fails here. InOrder would let an extra line pass.
  const Lines_t expected = {
      "Initialising game...",
      "Desktop larger than minimum, default to windowed",
      "Storing suitable graphics modes...",
      "  Stored: 1024x768x32 @ 60hz",
      "  Stored: 1280x1024x32 @ 60hz",
      "  Selected: 1024x768x32 @ 60hz",
      "OpenGL present",
      "Initialising player profile...",
      "  Count: 0",
      "  Creating: Anna",
      "    Created successfully",
      "  Profile loaded/created: Anna",
      "Loading configuration...",
      "  Using defaults, no file found",
      "Starting graphics...",
      "  1024x768x32 - Windowed",
      "Loading graphics...",
      "  Playing intro sequence...",
      "    Done",
      "  Success",
      "Loading audio...",
      "  Loading sound effects...",
      "    Success",
      "  Music cache not enabled",
      "Initialising global data...",
      "Initialising character animations...",
      "  Nubb: 1,0,-1",
      "  Nubb: 1,1,-1",
      "  Nubb: 1,2,-1",
      "  Nubb: 1,3,-1",
      "  Nubb: 1,4,-1",
      "  Nubb: 1,5,-1",
      "  Nubb: 1,6,-1",
      "  Nubb: 1,7,-1",
      "  Getting monster details: 1,30,12,-10",
      "  Nasties: 8,0,-1 - 0",
      "  Nasties: 12,10,-2 - 5",
      "  Done",
      "Reading tile animation data...",
      "  21,12,2,0,1",
      "  167,10,2,8,9",
      "  Done",
      "Copying back-up level file(s)...",
      std::string("  \"") + DEFAULT_LEVEL_SET + ".QMTH\" copied",
      "  Success",
      "Initialising menu...",
      "Starting menu music...",
      "Starting main menu loop...",
      "*** END LOG ***"};
  EXPECT_EQ(Log(), expected);
}

// A desktop size and the value expected in the global fullscreen, 1 for full screen and 0 for a
// window.
struct TDesktopCase {
  int width, height, fullscreen;
};

// GoogleTest finds this by its name and prints, say, 1280x720 in a failure instead of the raw
// bytes of the struct.
void PrintTo(const TDesktopCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height;
}

class DisplayDefaultTest : public StartUpTest,
                           public ::testing::WithParamInterface<TDesktopCase> {};

// The rule is equality on either side, not a comparison of sizes: a desktop smaller than the
// minimum on both sides also starts in a window and logs the "larger than minimum" line.
TEST_P(DisplayDefaultTest, ExactMinimumSideMeansFullScreen) {
  const TDesktopCase& c = GetParam();
  backend->desktop = {c.width, c.height, 32, 60};
  StartUp();
  EXPECT_EQ(fullscreen, c.fullscreen);
  // Resizing is the opposite of full screen: it is on for a window and off otherwise.
  EXPECT_EQ(autoResize, 1 - c.fullscreen);
  // Index 1 is the line straight after "Initialising game...", so the choice has to be logged
  // before the modes are listed.
  EXPECT_EQ(Log().at(1), c.fullscreen ? "Desktop only meets minimum, default to full-screen"
                                      : "Desktop larger than minimum, default to windowed");
}

// 1024x600 is full screen through its width alone and 1280x720 through its height alone. 1023x719
// misses both by one and gets a window.
INSTANTIATE_TEST_SUITE_P(Desktops, DisplayDefaultTest,
                         ::testing::Values(TDesktopCase{1024, 768, 1}, TDesktopCase{1280, 720, 1},
                                           TDesktopCase{1024, 600, 1}, TDesktopCase{1280, 1024, 0},
                                           TDesktopCase{1023, 719, 0}, TDesktopCase{800, 600, 0}),
                         [](const ::testing::TestParamInfo<TDesktopCase>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence the plain "x" between the numbers.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

// The shipped level sets of the build: the default set is copied into the
// player's folder and loaded from there, the demo set from the data folder.
TEST_F(StartUpTest, FirstStartCopiesAndLoadsTheShippedSets) {
  const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/Levels/";
  if (!fs::exists(shipped + DEFAULT_LEVEL_SET + ".QMTH")) GTEST_SKIP() << "no level sets built";
  fs::remove_all(data + "Levels");
  fs::copy(shipped, data + "Levels", fs::copy_options::recursive);
  ASSERT_EQ(EndStatus(), -1);
  EXPECT_TRUE(Logged(std::string("  \"") + DEFAULT_LEVEL_SET + ".QMTH\" copied"));
  EXPECT_TRUE(fs::exists(product + "Levels/" + DEFAULT_LEVEL_SET + ".QMTH"));
  EXPECT_FALSE(fs::exists(product + "Levels/Trainers")) << "the trainers are read in place";
  ASSERT_TRUE(levelSet);
  EXPECT_GE(levelSet->numLevels, 30);
  // The trainer sets may be absent from a build, so each pointer is compared with the presence of
  // its file instead of being required.
  EXPECT_EQ(bool(demoSet), fs::exists(shipped + "Trainers/Demo.QMTH"));
  EXPECT_EQ(bool(tutLevels), fs::exists(shipped + "Trainers/Tutorial.QMTH"));
}

TEST_F(StartUpTest, TheTitleGreetsTheProfileInCapitals) {
  // The underscore has to come out as a space: "anna_b" is greeted as "ANNA B".
  backend->env["USER"] = "anna_b";
  // The greeting and its timer are globals that outlive the fixture. They get known values here
  // and are put back at the end, so that no other test meets this name.
  welcomeText = "WELCOME";
  welcomeTime = 0;
  ASSERT_EQ(EndStatus(), -1);
  ASSERT_TRUE(profile);
  EXPECT_EQ(welcomeText, "WELCOME ANNA B");
  EXPECT_EQ(welcomeTime, 2000);
  EXPECT_EQ(gameState, STATE_TITLE);
  EXPECT_EQ(mainMenus, 1);
  welcomeText = "WELCOME";
  welcomeTime = 0;
}

TEST_F(StartUpTest, JoystickLineFollowsTheRenderer) {
  backend->joysticks = 2;
  StartUp();
  Lines_t log = Log();
  auto renderer = std::find(log.begin(), log.end(), "OpenGL present");
  // Stops the test before the iterator is read one and two places further on.
  ASSERT_NE(renderer, log.end());
  // Without a joystick the profile line follows the renderer line directly, as the exact log above
  // shows. This line must slip in between the two.
  EXPECT_EQ(*(renderer + 1), "Joypad/stick detected (2 connected)");
  EXPECT_EQ(*(renderer + 2), "Initialising player profile...");
}

TEST_F(StartUpTest, NoRendererEndsWithTheMessageAndLeavesTheMarker) {
  backend->glDriver = false;
  EXPECT_EQ(EndStatus(), 1);
  ASSERT_EQ(backend->messageBoxes.size(), 1u);
  EXPECT_EQ(backend->messageBoxes[0].second, "No suitable graphics driver available!");
  EXPECT_TRUE(backend->pointerVisible);
  // A visible pointer could simply never have been hidden, so the recorded calls must also contain
  // a "show".
  EXPECT_NE(std::find(backend->pointerLog.begin(), backend->pointerLog.end(), "show"),
            backend->pointerLog.end());
  // Choosing the mode is the last step before the renderer check, and the fatal end adds no line
  // of its own.
  EXPECT_EQ(Log().back(), "  Selected: 1024x768x32 @ 60hz");
  // With the driver back the second start succeeds, but it finds the log of the failed one and
  // must report the bad last run.
  backend->glDriver = true;
  StartUp();
  EXPECT_EQ(lastRunOK, 0);
}

// The files start-up cannot run without, each taken away in turn.
struct TFatalCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  const char* missing;  // under the data folder
  const char* message;  // the message box's text; "" for none
  int status;
  // Whether the system pointer is visible once the program has ended.
  bool pointerShown;
};

void PrintTo(const TFatalCase& c, std::ostream* os) {
  *os << c.name;
}

class FatalRouteTest : public StartUpTest, public ::testing::WithParamInterface<TFatalCase> {};

TEST_P(FatalRouteTest, EndsWithItsMessageAndStatusAndLeavesTheMarker) {
  const TFatalCase& c = GetParam();
  // Full screen with the game's own pointer, so that the system pointer is
  // hidden until a fatal route shows it.
  backend->desktop = {1024, 768, 32, 60};
  // remove_all takes a single file as well as the whole "Key Maps" folder.
  fs::remove_all(data + c.missing);
  ::testing::internal::CaptureStderr();
  // The capture encloses start-up alone, so the error output can be compared as exact text.
  const int status = EndStatus();
  const std::string errorOutput = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, c.status);
  if (*c.message) {
    ASSERT_EQ(backend->messageBoxes.size(), 1u);
    EXPECT_EQ(backend->messageBoxes[0].second, c.message);
    EXPECT_FALSE(plat::GraphicsOpen());
  } else {
    // The key map route opens no message box and writes to the error output instead. Since
    // EndStatus also gives -1 for a completed start, these checks and the missing end line are
    // what show that start-up stopped.
    EXPECT_TRUE(backend->messageBoxes.empty());
    EXPECT_EQ(errorOutput, "Failed to initialise keymap");
    EXPECT_FALSE(levelSet) << "no level set is loaded before the layouts";
  }
  EXPECT_EQ(backend->pointerVisible, c.pointerShown);
  EXPECT_NE(Log().back(), "*** END LOG ***");
  // The log stays as the marker of a run that did not end normally.
  EXPECT_TRUE(fs::exists(product + "DebugLog"));
}

INSTANTIATE_TEST_SUITE_P(
    MissingFiles, FatalRouteTest,
    ::testing::Values(
        TFatalCase{"Font", "Gfx/fontMain.png", "Failed to load fonts", FATAL_EXIT_STATUS, true},
        TFatalCase{"ImageSheet", "Gfx/gems.png", "Failed to load graphics", FATAL_EXIT_STATUS,
                   true},
        TFatalCase{"Sound", "Sfx/Diamond.wav", "Failed to load all sound effects",
                   FATAL_EXIT_STATUS, true},
        TFatalCase{"AnimationTable", "Gfx/animData.ini",
                   "Failed to initialise character animations - ", FATAL_EXIT_STATUS, false},
        // Like the character table, this route leaves the pointer hidden.
        TFatalCase{"TileTable", "Gfx/tileData.ini", "Failed to initialise tile animations",
                   FATAL_EXIT_STATUS, false},
        TFatalCase{"KeyMapFolder", "Key Maps", "", -1, false}),
    [](const ::testing::TestParamInfo<TFatalCase>& info) { return std::string(info.param.name); });

TEST_F(StartUpTest, MissingAnimationTableEndsAndTheNextStartSeesTheMarker) {
  fs::remove(data + "Gfx/animData.ini");
  EXPECT_EQ(EndStatus(), 1);
  EXPECT_EQ(backend->messageBoxes.at(0).second, "Failed to initialise character animations - ");
  // Unlike the renderer failure, this one logs its own reason before the program ends.
  EXPECT_EQ(Log().back(), "  Failed to load character animation file");
  WriteFile(data + "Gfx/animData.ini", Lines(ANIM_DATA));
  StartUp();
  EXPECT_EQ(lastRunOK, 0);
}

TEST_F(StartUpTest, UnwritableLogStillStartsAndLeavesNoMarker) {
  // A folder that is not empty stands where the log file belongs, so the log cannot be opened. The
  // inner folder shows afterwards that start-up did not clear it away.
  fs::create_directories(product + "DebugLog/inside");
  StartUp();
  EXPECT_FALSE(logFile);
  // A folder of that name is no crash marker: the settings are not reset.
  EXPECT_EQ(lastRunOK, 1);
  EXPECT_EQ(profile->name, "Anna");
  EXPECT_TRUE(fs::exists(product + "DebugLog/inside"));
}

// When the product folder cannot be made, the game plays but writes nothing:
// the files of those names in the folders above belong to other programs.
TEST_F(StartUpTest, WithoutAFolderOfItsOwnTheGameSavesNothing) {
  // In the first case the maker folder exists and a file blocks the product folder inside it. In
  // the second the maker folder's name is taken by a file too, and so is the product's name
  // directly in the home.
  struct {
    const char* name;
    std::string inTheWay;  // the file that stands where a folder should be
  } cases[] = {{"product file in the maker folder", "Korvane/Quarmoth"},
               {"maker and product files", "Quarmoth"}};
  const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data/Levels/";
  if (!fs::exists(shipped + DEFAULT_LEVEL_SET + ".QMTH")) GTEST_SKIP() << "no level sets built";
  fs::remove_all(data + "Levels");
  fs::copy(shipped, data + "Levels", fs::copy_options::recursive);
  // Taken once for both cases, because neither may change the data folder even though the sets are
  // played from it.
  const auto shippedBefore = Tree(data);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(home);
    if (std::string(c.inTheWay) == "Quarmoth") WriteFile(home + "Korvane", "not ours");
    WriteFile(home + c.inTheWay, "not ours");
    // The folder above the blocked one: "Korvane/" in the first case and the home itself in the
    // second.
    const std::string parent = fs::path(home + c.inTheWay).parent_path().string() + "/";
    // Files with the names the game would use if it fell back to this folder. Any write to them
    // shows up in the comparison of the trees.
    for (const char* other : {"config.ini", "config", "DebugLog", "Levels/a", "Profiles/b"}) {
      WriteFile(parent + other, std::string("another program's ") + other);
    }
    WriteFile(parent + "Anna.profile", "another program's profile");
    // Must follow the last fixture, so that every later difference comes from the game.
    const auto before = Tree(home);
    StartUp();
    EXPECT_FALSE(canSave);
    EXPECT_EQ(lastRunOK, 1);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->name, "Anna");
    // The shipped sets are played where they stand.
    EXPECT_EQ(pathLevels, data + "Levels/");
    ASSERT_NE(levelSet, nullptr);
    // Saving a level set has to report 0 here, and the comparison below shows that it wrote
    // nothing either.
    EXPECT_EQ(levelSet->Save(1), 0);
    EXPECT_THROW(Shutdown(), plat::TProgramEnded);
    // Compared only after Shutdown, since the normal quit is where the settings would be saved.
    EXPECT_EQ(Tree(home), before);
    EXPECT_EQ(Tree(data), shippedBefore);
    // logFile is a global, so it is cleared before the next case deletes the home and starts
    // again.
    logFile.reset();
  }
}

TEST_F(StartUpTest, NormalQuitSavesAndRemovesTheMarker) {
  StartUp();
  EXPECT_THROW(Shutdown(), plat::TProgramEnded);
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  EXPECT_EQ(FileLines(product + "config.ini").at(0), "[qmth_prefs]");
  // A second start with the same home stands for the next launch: it must read back what Shutdown
  // saved and find no marker.
  StartUp();
  EXPECT_EQ(lastRunOK, 1);
  EXPECT_TRUE(Logged("  File found, loading configuration..."));
  EXPECT_TRUE(Logged("    Display mode found"));
  EXPECT_TRUE(Logged("    Profile in use: Anna"));
}

// An X server that gives no refresh rate lists its one mode at 0 Hz: the
// window opens in the mode chosen at start-up, and the next start finds the
// saved mode and opens the same window.
TEST_F(StartUpTest, ModeListedWithoutARateIsOpenedAndKeptByTheNextStart) {
  backend->desktop = {1280, 1024, 24, 0};
  backend->modes = {{1280, 1024, 24, 0}};
  StartUp();
  // The listed rate of 0 is opened as 60. The depth is 0 in the mode handed to the backend, while
  // the settings below keep the real 24.
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1280, 1024, 0, 60}));
  EXPECT_THROW(Shutdown(), plat::TProgramEnded);
  Lines_t config = FileLines(product + "config.ini");
  auto display = std::find(config.begin(), config.end(), "[display]");
  ASSERT_NE(display, config.end());
  // Width, height, depth and rate, with the replaced rate of 60 and not the listed 0.
  EXPECT_EQ(*(display + 1), "1280,1024,24,60");

  StartUp();
  EXPECT_TRUE(Logged("    Display: 1280x1024x24 @ 60hz requested"));
  // The backend still lists the mode at 0 Hz, so the saved 60 matches only because the listed rate
  // is replaced again before the search.
  EXPECT_TRUE(Logged("    Display mode found"));
  EXPECT_TRUE(Logged("  1280x1024x24 - Windowed"));
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1280, 1024, 0, 60}));
}

TEST_F(StartUpTest, RunAfterAKilledRunGetsTheLastRunFallbacks) {
  StartUp();
  // Asks for another mode, full screen and a driver, so that each fallback has a setting to
  // override.
  WriteFile(product + "config.ini", Lines({"[qmth_prefs]", "[display]", "1280,1024,32,75",
                                           "[fullscreen]", "1", "[gfx_driver]", "0"}));
  // The first run never reached its quit path: its log is still there.
  StartUp();
  EXPECT_EQ(lastRunOK, 0);
  Lines_t log = Log();
  auto found = std::find(log.begin(), log.end(), "  File found, loading configuration...");
  ASSERT_NE(found, log.end());
  // The four lines straight after the "File found" line. The fallback looks for 1024x768 at 16
  // bits, which the backend's usual list lacks, so start-up reports it as not found and takes the
  // 32-bit mode.
  EXPECT_EQ(Lines_t(found + 1, found + 5),
            (Lines_t{"    Display defaults selected - last run error",
                     "    Display mode not found.  Using 1024x768x32 @ 60hz",
                     "    Fullscreen default - last run error",
                     "    Graphics driver selection ignored - last run error"}));
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(scrWidth, 1024);
  EXPECT_EQ(scrDepth, 32);
}

TEST_F(StartUpTest, CrashFallbackFindsTheDefaultModeWhenStored) {
  // With a 16-bit 1024x768 mode in the list the fallback is found at index 0, although the saved
  // 1280x1024x32 is stored as well.
  backend->modes = {{1024, 768, 16, 60}, {1280, 1024, 32, 60}};
  StartUp();
  WriteFile(product + "config.ini", Lines({"[qmth_prefs]", "[display]", "1280,1024,32,60"}));
  StartUp();
  EXPECT_TRUE(Logged("    Display mode found"));
  EXPECT_EQ(scrDepth, 16);
  EXPECT_EQ(gfxCurMode, 0);
}

TEST_F(StartUpTest, GameRunsUntilTheWindowIsClosed) {
  backend->clockStep = 1;
  // Closing the window must go through the normal quit: status 0, settings saved and the marker
  // removed.
  backend->Schedule({50, plat::TScriptedEvent::Terminate});
  EXPECT_EQ(GameEndStatus(), 0);
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1024, 768, 0, 60}));
  EXPECT_FALSE(plat::GraphicsOpen());
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  EXPECT_TRUE(fs::exists(product + "config.ini"));
}

TEST_F(StartUpTest, ALostDisplayEndsTheGameThroughTheNormalQuit) {
  backend->clockStep = 1;
  bool lost = false;
  backend->onPoll = [&lost](plat::THeadlessBackend& b) {
    // An open window with a closed log means that start-up has handed over, so the loss hits the
    // running game. The flag makes it happen once, though polling goes on.
    if (!lost && b.GraphicsOpen() && !logFile) {
      lost = true;
      plat::DisplayConnectionLost();
    }
  };
  EXPECT_EQ(GameEndStatus(), 0);
  EXPECT_TRUE(plat::DisplayLost());
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  EXPECT_TRUE(fs::exists(product + "config.ini"));
}

TEST_F(StartUpTest, QuitKeysEndTheGameNormally) {
  backend->clockStep = 1;
  // Pressed once start-up has handed over, so the intro does not take them.
  bool pressed = false;
  backend->onPoll = [&pressed](plat::THeadlessBackend& b) {
    if (!pressed && b.GraphicsOpen() && !logFile) {
      // Both keys go down within one poll, the modifier first.
      b.PressKey(162);  // left Ctrl
      b.PressKey(81);
      pressed = true;
    }
  };
  EXPECT_EQ(GameEndStatus(), 0);
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  EXPECT_TRUE(fs::exists(product + "config.ini"));
}

}  // namespace
