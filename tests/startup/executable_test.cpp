// The game's executable on the real backend, in a temporary home folder.
// Needs a display (the tests run under Xvfb); skipped without one.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "support/game_process.h"
#include "temp_home.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class ExecutableTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    product = home + "share/Korvane/Quarmoth/";
  }
  void Start() { ASSERT_TRUE(game.Start(home)); }
  // Waits until start-up has handed over to the loop: the log is closed. A
  // log left by an earlier run is not this run's.
  bool WaitForHandOver(const Lines_t& earlier = {}) {
    return game.WaitFor([&] {
      Lines_t log = FileLines(product + "DebugLog");
      return !log.empty() && log.back() == "*** END LOG ***" && log != earlier;
    });
  }
  int Stop(int signal) { return game.Stop(signal); }

  bool Logged(const std::string& line) {
    Lines_t log = FileLines(product + "DebugLog");
    return std::find(log.begin(), log.end(), line) != log.end();
  }
  std::string product;
  TGameProcess game;
};

TEST_F(ExecutableTest, StartsQuitsAndDetectsAKilledRun) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(fs::exists(TGameProcess::Executable()));
  if (!fs::exists(std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/animData.ini")) {
    GTEST_SKIP() << "the data folder is not generated yet";
  }

  Start();
  ASSERT_TRUE(WaitForHandOver());
  // The steps in their order, with the details of each among them.
  Lines_t log = FileLines(product + "DebugLog");
  Lines_t steps = {"Initialising game...",
                   "Storing suitable graphics modes...",
                   "OpenGL present",
                   "Initialising player profile...",
                   "  Profile loaded/created: Tester",
                   "Loading configuration...",
                   "  Using defaults, no file found",
                   "Initialising global data...",
                   "Initialising character animations...",
                   "  Done",
                   "Copying back-up level file(s)...",
                   "Initialising menu...",
                   "Starting menu music...",
                   "Starting main menu loop...",
                   "*** END LOG ***"};
  auto at = log.begin();
  for (const std::string& step : steps) {
    at = std::find(at, log.end(), step);
    ASSERT_NE(at, log.end()) << "missing or out of order: " << step;
  }
  EXPECT_EQ(log.at(0), "Initialising game...");
  EXPECT_TRUE(log.at(1) == "Desktop larger than minimum, default to windowed" ||
              log.at(1) == "Desktop only meets minimum, default to full-screen");
  EXPECT_TRUE(fs::is_directory(product + "Levels"));
  EXPECT_TRUE(fs::is_directory(product + "Profiles"));
  // A request to terminate is a normal quit.
  EXPECT_EQ(Stop(SIGTERM), 0);
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
  ASSERT_TRUE(fs::exists(product + "config.ini"));
  EXPECT_TRUE(fs::exists(product + "Profiles/Tester.profile"));

  // The second start finds the profile and the configuration.
  Start();
  ASSERT_TRUE(WaitForHandOver());
  EXPECT_TRUE(Logged("    Profile loaded: Tester"));
  EXPECT_TRUE(Logged("  File found, loading configuration..."));
  EXPECT_EQ(Stop(SIGKILL), -1);
  Lines_t killedRun = FileLines(product + "DebugLog");
  EXPECT_EQ(killedRun.back(), "*** END LOG ***");

  Start();
  ASSERT_TRUE(WaitForHandOver(killedRun));
  EXPECT_TRUE(Logged("    Display defaults selected - last run error"));
  EXPECT_TRUE(Logged("    Fullscreen default - last run error"));
  EXPECT_EQ(Stop(SIGTERM), 0);
  EXPECT_FALSE(fs::exists(product + "DebugLog"));
}

// A copy of the game beside a copy of its data folder that lacks one sound:
// the message goes to the error output (as the message box does under
// QUARMOTH_MESSAGEBOX=stderr) and the game ends with its failure status.
TEST_F(ExecutableTest, MissingSoundEndsWithItsMessageAndStatus) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string shipped = std::string(QUARMOTH_BINARY_DIR) + "/data";
  if (!fs::exists(shipped + "/Sfx/Diamond.wav")) GTEST_SKIP() << "the data folder is not generated yet";
  const std::string copy = root + "game/";
  fs::create_directories(copy);
  fs::copy_file(TGameProcess::Executable(), copy + "quarmoth");
  fs::copy(shipped, copy + "data", fs::copy_options::recursive);
  fs::remove(copy + "data/Sfx/Diamond.wav");

  ASSERT_TRUE(game.Start(home, copy + "quarmoth", root + "errors.txt"));
  EXPECT_EQ(game.Wait(), 1);
  EXPECT_NE(ReadFile(root + "errors.txt").find("Failed to load all sound effects"),
            std::string::npos)
      << ReadFile(root + "errors.txt");
  Lines_t log = FileLines(product + "DebugLog");
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "  Loading sound effects...");
}

}  // namespace
