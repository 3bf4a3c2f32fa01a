/*
 * Checks that settings survive the way from the globals through config.ini and back. LoadConfig
 * expects an exact header line and then pairs of a key line and a value line; it applies a value
 * to its global if it passes that key's test and logs what it did. SaveConfig writes the globals
 * out in a fixed order, and the keyboard layout choice to a second file. The tests set the
 * globals, run one or both functions and compare the globals, the files and the debug log. After a
 * run that ended badly, the display, fullscreen and driver values in the file are not applied.
 */
#include "startup/config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "loop/keymap.h"
#include "media/display_modes.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "temp_home.h"
#include "ui/profile.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

// Gives each test known settings, a small table of display modes and a fresh log. These are
// globals, so a value left by an earlier test would otherwise leak into the next.
class ConfigTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    pathCommonData = home;
    pathProfiles = home;
    ResetSettings();
    // Just one renderer is present, which is why the case that asks for driver 1 expects no
    // change.
    openGL = 1;
    directX = 0;
    lastRunOK = 1;
    // Row 0 is the mode used when a request fails, and it differs in depth from the current mode,
    // row 1, so a fallback can be told from no change. Row 2 has the refresh rate 0, and a request
    // for 75 still matches it.
    gfxModes = {{1024, 768, 16, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 0}};
    gfxCntModes = 3;
    SetScreen(1024, 768, 32, 60);
    gfxCurMode = 1;
    TProfile::profileList.clear();
    profile = nullptr;
    // SaveConfig writes this country name to choiceFile, so the map has to exist before a test
    // saves.
    TKeymap::map = std::make_unique<TKeymap>();
    TKeymap::map->country = "France";
    TKeymap::choiceFile = home + "config";
    // Comes after pathCommonData is set, so that DebugLog is written in the temporary home.
    SetGameRunning();
  }
  void TearDown() override {
    TKeymap::map.reset();
    TTempHome::TearDown();
  }

  static void SetScreen(int w, int h, int d, int r) {
    scrWidth = w;
    scrHeight = h;
    scrDepth = d;
    scrHertz = r;
  }

  void WriteConfig(const Lines_t& lines) { WriteFile(home + "config.ini", Lines(lines)); }

  // The lines LoadConfig logged, after the log's first line.
  Lines_t LoadLog() {
    // Needs at least the log's opening line, because begin() + 1 on an empty list is out of
    // bounds. SetGameRunning in SetUp provides it.
    Lines_t lines = FileLines(home + "DebugLog");
    return {lines.begin() + 1, lines.end()};
  }
  // The key lines only, after "  File found, loading configuration...".
  Lines_t KeyLog() {
    Lines_t lines = LoadLog();
    EXPECT_FALSE(lines.empty());
    // EXPECT_FALSE reports but does not leave the function, so this return keeps lines[0] from
    // being read on an empty list.
    if (lines.empty()) return lines;
    EXPECT_EQ(lines[0], "  File found, loading configuration...");
    return {lines.begin() + 1, lines.end()};
  }
};

TEST_F(ConfigTest, NoFileKeepsTheStartValues) {
  LoadConfig();
  EXPECT_EQ(LoadLog(), Lines_t{"  Using defaults, no file found"});
  EXPECT_EQ(vSync, 1);
  EXPECT_FLOAT_EQ(HUDalpha, 0.7f);
  EXPECT_EQ(scrDepth, 32);
}

TEST_F(ConfigTest, FileWithoutTheExactHeaderIsNotRead) {
  // A trailing blank, other letter case and an empty first line each make the file invalid. The
  // vsync value 0 behind the header would show in vSync if it were read after all.
  for (const std::string header : {"[qmth_prefs] ", "[QMTH_PREFS]", ""}) {
    WriteConfig({header, "[vsync]", "0"});
    // Restarts the log for this round; the lines of the round before would otherwise break the
    // comparison.
    SetGameRunning();
    LoadConfig();
    EXPECT_EQ(LoadLog(), Lines_t{"  Using defaults, file not valid"}) << header;
    EXPECT_EQ(vSync, 1);
  }
}

// One key with its value line; what changes and what is logged.
struct TKeyCase {
  const char* name;
  Lines_t body;  // after the header
  // Goes into lastRunOK before the load; 0 means that the run before ended badly.
  int lastRun;
  // A function, because the cases check different globals; it is called after LoadConfig and sees
  // the new values.
  std::function<bool()> holds;
  Lines_t log;
};

// Named in test listings by its case name.
void PrintTo(const TKeyCase& c, std::ostream* os) {
  *os << c.name;
}

class ConfigKeyTest : public ConfigTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(ConfigKeyTest, AppliesValuesInRange) {
  const TKeyCase& c = GetParam();
  lastRunOK = c.lastRun;
  Lines_t file = {"[qmth_prefs]"};
  file.insert(file.end(), c.body.begin(), c.body.end());
  WriteConfig(file);
  LoadConfig();
  EXPECT_TRUE(c.holds());
  EXPECT_EQ(KeyLog(), c.log);
}

// True while the settings still have the values SetUp gave them. The exact float comparisons hold
// because nothing was computed: the globals still have the same float constants, or ones restored
// from nine significant digits.
bool Untouched() {
  return fullscreen == 0 && autoResize == 0 && vSync == 1 && customCursors == 1 &&
         HUDalpha == 0.7f && showDust == 1 && fxVolume == 0.7f && musicVolume == 0.4f &&
         musicCache == 0 && musicSeq == 0 && gfxDriver == 0 && scrWidth == 1024 &&
         scrHeight == 768 && scrDepth == 32 && scrHertz == 60 && gfxCurMode == 1;
}

// An empty or missing value line reads as 0, which is in range for vsync and so turns it off.
// Out-of-range values change nothing and log nothing. NaN needs care: both value < 0 and value > 1
// are false for it, so a check for being outside the range would let it through. The last-run
// check comes before the range check, so even fullscreen 7 logs the last-run line. CpuSave is
// logged but changes none of the settings that Untouched compares.
INSTANTIATE_TEST_SUITE_P(
    Keys, ConfigKeyTest,
    ::testing::Values(
        TKeyCase{"VsyncEmptyReadsZero",
                 {"[vsync]", ""},
                 1,
                 [] { return vSync == 0; },
                 {"    V-Sync: 0"}},
        TKeyCase{"VsyncTwoIgnored", {"[vsync]", "2"}, 1, Untouched, {}},
        TKeyCase{"VsyncLeadingBlanks",
                 {"[vsync]", "  0 junk"},
                 1,
                 [] { return vSync == 0; },
                 {"    V-Sync: 0"}},
        TKeyCase{"KeyOnTheLastLine", {"[vsync]"}, 1, [] { return vSync == 0; }, {"    V-Sync: 0"}},
        TKeyCase{"LaterKeyWins",
                 {"[vsync]", "0", "[vsync]", "1"},
                 1,
                 [] { return vSync == 1; },
                 {"    V-Sync: 0", "    V-Sync: 1"}},
        TKeyCase{"Fullscreen",
                 {"[fullscreen]", "1"},
                 1,
                 [] { return fullscreen == 1; },
                 {"    Fullscreen: 1"}},
        TKeyCase{"FullscreenThreeIgnored", {"[fullscreen]", "3"}, 1, Untouched, {}},
        TKeyCase{"FullscreenAfterACrash",
                 {"[fullscreen]", "1"},
                 0,
                 Untouched,
                 {"    Fullscreen default - last run error"}},
        TKeyCase{"FullscreenOutOfRangeAfterACrash",
                 {"[fullscreen]", "7"},
                 0,
                 Untouched,
                 {"    Fullscreen default - last run error"}},
        TKeyCase{
            "ResizeWithoutRangeTest", {"[resize]", "-5"}, 1, [] { return autoResize == -5; }, {}},
        TKeyCase{"CustomCursor",
                 {"[custom_cursor]", "0"},
                 1,
                 [] { return customCursors == 0; },
                 {"    Custom mouse cursor: 0"}},
        TKeyCase{"CustomCursorNegativeIgnored", {"[custom_cursor]", "-1"}, 1, Untouched, {}},
        TKeyCase{"HudAlphaOne",
                 {"[hud_alpha]", "1"},
                 1,
                 [] { return HUDalpha == 1.0f; },
                 {"    HUD Alpha: 1.00000000"}},
        TKeyCase{"HudAlphaZero",
                 {"[hud_alpha]", "0"},
                 1,
                 [] { return HUDalpha == 0.0f; },
                 {"    HUD Alpha: 0.00000000"}},
        TKeyCase{"HudAlphaNotANumberReadsZero",
                 {"[hud_alpha]", "abc"},
                 1,
                 [] { return HUDalpha == 0.0f; },
                 {"    HUD Alpha: 0.00000000"}},
        TKeyCase{"HudAlphaAboveOneIgnored", {"[hud_alpha]", "1.01"}, 1, Untouched, {}},
        TKeyCase{"HudAlphaBelowZeroIgnored", {"[hud_alpha]", "-0.1"}, 1, Untouched, {}},
        TKeyCase{"HudAlphaNanIgnored", {"[hud_alpha]", "nan"}, 1, Untouched, {}},
        TKeyCase{"HudAlphaExponent",
                 {"[hud_alpha]", "5e-1"},
                 1,
                 [] { return HUDalpha == 0.5f; },
                 {"    HUD Alpha: 0.500000000"}},
        TKeyCase{"ShowDust",
                 {"[show_dust]", "0"},
                 1,
                 [] { return showDust == 0; },
                 {"    Show dust: 0"}},
        TKeyCase{"FxVolume",
                 {"[fx_volume]", "0.25"},
                 1,
                 [] { return fxVolume == 0.25f; },
                 {"    Sound FX volume: 0.250000000"}},
        TKeyCase{"FxVolumeAboveOneIgnored", {"[fx_volume]", "2"}, 1, Untouched, {}},
        TKeyCase{"MusicVolume",
                 {"[music_volume]", "1.0"},
                 1,
                 [] { return musicVolume == 1.0f; },
                 {"    Music volume: 1.00000000"}},
        TKeyCase{"MusicVolumeInfIgnored", {"[music_volume]", "inf"}, 1, Untouched, {}},
        TKeyCase{"CacheMusicNotRead", {"[cache_music]", "1"}, 1, Untouched, {}},
        TKeyCase{"MusicSeqNotRead", {"[music_seq]", "1"}, 1, Untouched, {}},
        TKeyCase{"CpuSave", {"[cpu_save]", "1"}, 1, Untouched, {"    CPU save mode: 1"}},
        TKeyCase{"CpuSaveTwoIgnored", {"[cpu_save]", "2"}, 1, Untouched, {}},
        TKeyCase{"GfxDriverOpenGL",
                 {"[gfx_driver]", "0"},
                 1,
                 [] { return gfxDriver == 0; },
                 {"    OpenGL graphics driver selected"}},
        TKeyCase{"GfxDriverMissingRendererIgnored", {"[gfx_driver]", "1"}, 1, Untouched, {}},
        TKeyCase{"GfxDriverAfterACrash",
                 {"[gfx_driver]", "0"},
                 0,
                 Untouched,
                 {"    Graphics driver selection ignored - last run error"}},
        TKeyCase{"KeyInOtherCaseIsNotAKey",
                 {"[Display]", "1280,1024,32,60", "[VSYNC]", "0"},
                 1,
                 Untouched,
                 {}},
        TKeyCase{"UnknownLinesSkipped", {"junk", "[display", "1"}, 1, Untouched, {}},
        TKeyCase{"DisplayFound",
                 {"[display]", "1280,1024,32,75"},
                 1,
                 [] {
                   // Row 2 is chosen by its size and depth, while scrHertz keeps the requested 75
                   // and not the 0 of the table.
                   return scrWidth == 1280 && scrHeight == 1024 && scrDepth == 32 &&
                          scrHertz == 75 && gfxCurMode == 2;
                 },
                 {"    Display: 1280x1024x32 @ 75hz requested", "    Display mode found"}},
        TKeyCase{"DisplayNotFoundTakesRowZero",
                 {"[display]", "1920,1080,32,60"},
                 1,
                 [] {
                   // 1920x1080 is not in the table. The depth 16 shows that row 0 was taken, since
                   // staying in the current mode would have left 32.
                   return scrWidth == 1024 && scrHeight == 768 && scrDepth == 16 &&
                          scrHertz == 60 && gfxCurMode == 0;
                 },
                 {"    Display: 1920x1080x32 @ 60hz requested",
                  "    Display mode not found.  Using 1024x768x16 @ 60hz"}},
        TKeyCase{"DisplayWithThreeNumbersIgnored", {"[display]", "1280,1024,32"}, 1, Untouched, {}},
        TKeyCase{"DisplayEmptyIgnored", {"[display]", ""}, 1, Untouched, {}},
        TKeyCase{"DisplayAfterACrash",
                 {"[display]", "1280,1024,32,75"},
                 0,
                 [] {
                   // The file's numbers are ignored after a bad run and 1024x768x16 at 60 is
                   // looked up instead. That is row 0 here, hence the line about a mode found. The
                   // next case ends the same way with one number where four are needed, so the
                   // last-run check comes before the count.
                   return scrWidth == 1024 && scrHeight == 768 && scrDepth == 16 &&
                          scrHertz == 60 && gfxCurMode == 0;
                 },
                 {"    Display defaults selected - last run error", "    Display mode found"}},
        TKeyCase{"ShortDisplayAfterACrashStillFallsBack",
                 {"[display]", "1"},
                 0,
                 [] { return scrDepth == 16 && gfxCurMode == 0; },
                 {"    Display defaults selected - last run error", "    Display mode found"}},
        TKeyCase{"LastProfile",
                 {"[last_profile]", "Bob Smith"},
                 1,
                 [] { return profile && profile->name == "Bob Smith"; },
                 {"    Last profile: Bob Smith", "    Created successfully",
                  "    Profile in use: Bob Smith"}},
        // A name of symbols only is a name too; its file is ".profile".
        TKeyCase{"LastProfileOfSymbolsOnlyIsMade",
                 {"[last_profile]", "../.."},
                 1,
                 [] { return profile && profile->name == "../.."; },
                 {"    Last profile: ../..", "    Created successfully",
                  "    Profile in use: ../.."}}),
    [](const ::testing::TestParamInfo<TKeyCase>& info) { return info.param.name; });

TEST_F(ConfigTest, CrashFallbackTakesRowZeroWhenTheTableLacksTheDefaultMode) {
  // The default 1024x768x16 is missing from this table, so the lookup fails and row 0, now
  // 1280x1024x32 at 60, is taken. The 75 in the file plays no part.
  gfxModes = {{1280, 1024, 32, 60}, {1920, 1080, 32, 60}};
  gfxCntModes = 2;
  lastRunOK = 0;
  WriteConfig(
      {"[qmth_prefs]", "[display]", "1280,1024,32,75", "[fullscreen]", "0", "[gfx_driver]", "0"});
  // Set to the opposite of the file's 0, so that the check at the end can tell a skipped value
  // from an applied one.
  fullscreen = 1;
  LoadConfig();
  EXPECT_EQ(KeyLog(), (Lines_t{"    Display defaults selected - last run error",
                               "    Display mode not found.  Using 1280x1024x32 @ 60hz",
                               "    Fullscreen default - last run error",
                               "    Graphics driver selection ignored - last run error"}));
  EXPECT_EQ(scrWidth, 1280);
  EXPECT_EQ(gfxCurMode, 0);
  EXPECT_EQ(fullscreen, 1);
}

TEST_F(ConfigTest, SaveWritesEveryKeyInOrder) {
  TProfile::Load("Anna");
  SaveConfig();
  // Floats are written with nine significant digits, which is enough to get the same float back:
  // 0.7f becomes 0.699999988. The order matters because the whole file is compared.
  EXPECT_EQ(ReadFile(home + "config.ini"), Lines({"[qmth_prefs]",
                                                  "[display]",
                                                  "1024,768,32,60",
                                                  "[fullscreen]",
                                                  "0",
                                                  "[resize]",
                                                  "0",
                                                  "[vsync]",
                                                  "1",
                                                  "[custom_cursor]",
                                                  "1",
                                                  "[hud_alpha]",
                                                  "0.699999988",
                                                  "[show_dust]",
                                                  "1",
                                                  "[fx_volume]",
                                                  "0.699999988",
                                                  "[music_volume]",
                                                  "0.400000006",
                                                  "[cache_music]",
                                                  "0",
                                                  "[music_seq]",
                                                  "0",
                                                  "[last_profile]",
                                                  "Anna"}));
  EXPECT_EQ(Mode(home + "config.ini"), 0644);  // 0666 under the umask 022: no execute bit
}

TEST_F(ConfigTest, SaveWithoutAProfileLeavesTheProfileKeyOut) {
  SaveConfig();
  Lines_t lines = FileLines(home + "config.ini");
  // The file then ends with the value of [music_seq], with no empty name left behind for the next
  // load.
  EXPECT_EQ(lines.back(), "0");
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "[last_profile]"), 0);
}

TEST_F(ConfigTest, StartValuesRoundTrip) {
  TProfile::Load("Anna");
  SaveConfig();
  // Restarts the log, so that KeyLog sees the lines of the load alone.
  SetGameRunning();
  LoadConfig();
  EXPECT_TRUE(Untouched());
  // The two music keys at the end of the file, [cache_music] and [music_seq], leave no line, nor
  // does [resize]. The profile is loaded and not created, because Anna was made before the save.
  EXPECT_EQ(KeyLog(), (Lines_t{"    Display: 1024x768x32 @ 60hz requested",
                               "    Display mode found", "    Fullscreen: 0", "    V-Sync: 1",
                               "    Custom mouse cursor: 1", "    HUD Alpha: 0.699999988",
                               "    Show dust: 1", "    Sound FX volume: 0.699999988",
                               "    Music volume: 0.400000006", "    Last profile: Anna",
                               "    Loaded successfully", "    Profile in use: Anna"}));
}

TEST_F(ConfigTest, ChangedValuesRoundTrip) {
  // The values here differ from the start values, so one that was not saved or not read back shows
  // up below. autoResize may be 7 because its key has no range test.
  SetScreen(1280, 1024, 32, 75);
  fullscreen = 1;
  autoResize = 7;
  vSync = 0;
  customCursors = 0;
  HUDalpha = 0.33f;
  showDust = 0;
  fxVolume = 1.0f;
  musicVolume = 0.0f;
  musicCache = 1;
  musicSeq = 1;
  TProfile::Load("Zed");
  SaveConfig();
  // Puts the globals and the current profile back to something else, so the values checked
  // afterwards can only have come from the file.
  ResetSettings();
  SetScreen(1024, 768, 32, 60);
  TProfile::Load("Other");
  LoadConfig();
  EXPECT_EQ(scrWidth, 1280);
  EXPECT_EQ(scrHertz, 75);
  EXPECT_EQ(gfxCurMode, 2);
  EXPECT_EQ(fullscreen, 1);
  EXPECT_EQ(autoResize, 7);
  EXPECT_EQ(vSync, 0);
  EXPECT_EQ(customCursors, 0);
  EXPECT_EQ(HUDalpha, 0.33f);
  EXPECT_EQ(showDust, 0);
  EXPECT_EQ(fxVolume, 1.0f);
  EXPECT_EQ(musicVolume, 0.0f);
  // Written for the next version of the dialog, never read back.
  EXPECT_EQ(musicCache, 0);
  EXPECT_EQ(musicSeq, 0);
  EXPECT_EQ(profile->name, "Zed");
}

TEST_F(ConfigTest, FailedConfigWriteStillSavesTheLayoutChoice) {
  // A folder that holds something cannot be replaced by a file.
  fs::create_directories(home + "config.ini/keep");
  // Two files are written here, config.ini and config. A failure of the first must not keep the
  // second from being written, and the folder in the way must stay whole.
  SaveConfig();
  EXPECT_TRUE(fs::is_regular_file(home + "config"));
  EXPECT_TRUE(fs::is_directory(home + "config.ini/keep"));
  EXPECT_EQ(LoadLog(), Lines_t{"  Failed to save configuration"});
}

// A file the player made read-only keeps the player's own lines: a save by
// rename would go round its permissions.
TEST_F(ConfigTest, AReadOnlyFileIsNotReplaced) {
  const std::string mine = "[qmth_prefs]\r\n[vsync]\r\n0\r\n; my own note\r\n";
  WriteFile(home + "config.ini", mine);
  // Replaces the whole set of permissions, so no write bit is left. A rename needs write access to
  // the folder and not to the file, so SaveConfig has to look at the file's own permissions to
  // refuse.
  fs::permissions(home + "config.ini", fs::perms::owner_read | fs::perms::group_read);
  SaveConfig();
  EXPECT_EQ(ReadFile(home + "config.ini"), mine);
  EXPECT_EQ(LoadLog(), Lines_t{"  Failed to save configuration"});
}

TEST_F(ConfigTest, SaveWritesTheLayoutChoiceBesideTheFile) {
  SaveConfig();
  EXPECT_TRUE(fs::is_regular_file(home + "config.ini"));
  // Opened as binary, so that the carriage return is compared as it stands in the file.
  std::ifstream choice(home + "config", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(choice)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "France\r\n");
}

}  // namespace
