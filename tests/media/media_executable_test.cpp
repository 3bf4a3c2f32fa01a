// The game's executable in a temporary home plays the whole intro, loads
// every picture and sound behind the loading screen and reaches the end of
// start-up. Needs a display (the tests run under Xvfb); skipped without one.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <filesystem>

#include "startup/temp_home.h"
#include "support/game_process.h"

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class MediaExecutableTest : public TTempHome {
 protected:
  std::string LogPath() const { return home + "share/Korvane/Quarmoth/DebugLog"; }
  TGameProcess game;
};

TEST_F(MediaExecutableTest, PlaysTheIntroAndLoadsEverything) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(fs::exists(TGameProcess::Executable()));
  if (!fs::exists(std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/gloop.png"))
    GTEST_SKIP() << "the data folder is not generated yet";
  ASSERT_TRUE(game.Start(home));

  // 900 intro frames at the window's rate, then the loading.
  Lines_t log;
  ASSERT_TRUE(game.WaitFor([&] {
    log = FileLines(LogPath());
    return !log.empty() && log.back() == "*** END LOG ***";
  })) << "the game ended or hung before the main loop; last log line: "
      << (log.empty() ? "" : log.back());

  auto graphics = std::find(log.begin(), log.end(), "Starting graphics...");
  ASSERT_NE(graphics, log.end());
  ASSERT_GE(log.end() - graphics, 11);
  EXPECT_TRUE(graphics[1].ends_with(" - Windowed") || graphics[1].ends_with("hz - Fullscreen"))
      << graphics[1];
  EXPECT_EQ(Lines_t(graphics + 2, graphics + 11),
            (Lines_t{"Loading graphics...", "  Playing intro sequence...", "    Done", "  Success",
                     "Loading audio...", "  Loading sound effects...", "    Success",
                     "  Music cache not enabled", "Initialising global data..."}));

  EXPECT_EQ(game.Stop(SIGTERM), 0);
}

}  // namespace
