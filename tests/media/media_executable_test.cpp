// The game's executable in a temporary home plays the whole intro, loads
// every picture and sound behind the loading screen and reaches the end of
// start-up. Needs a display (the tests run under Xvfb); skipped without one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "startup/temp_home.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class MediaExecutableTest : public TTempHome {
 protected:
  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    TTempHome::TearDown();
  }
  std::string LogPath() const { return home + "share/Korvane/Quarmoth/DebugLog"; }
  pid_t pid = -1;
};

TEST_F(MediaExecutableTest, PlaysTheIntroAndLoadsEverything) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  const std::string exe = std::string(QUARMOTH_BINARY_DIR) + "/quarmoth";
  ASSERT_TRUE(fs::exists(exe)) << exe;
  if (!fs::exists(std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/gloop.png"))
    GTEST_SKIP() << "the data folder is not generated yet";

  std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=" + home + "share", "USER=tester",
                                  "QUARMOTH_MESSAGEBOX=stderr", "SDL_AUDIODRIVER=dummy"};
  for (const char* name :
       {"DISPLAY", "XAUTHORITY", "PATH", "LIBGL_ALWAYS_SOFTWARE", "UBSAN_OPTIONS"})
    if (const char* value = ::getenv(name)) env.push_back(std::string(name) + "=" + value);
  // Under the sanitizers the game is checked for leaks by the in-process
  // tests; at its exit the unloaded GL driver leaves bytes that cannot be
  // told from ours, so the child does not count them.
  const char* asan = ::getenv("ASAN_OPTIONS");
  env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                "detect_leaks=0");
  std::vector<char*> envp;
  for (std::string& entry : env) envp.push_back(entry.data());
  envp.push_back(nullptr);
  char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
  ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);

  // 900 intro frames at the window's rate, then the loading: well within a
  // minute.
  Lines_t log;
  bool handedOver = false;
  for (int tries = 0; tries < 1200 && !handedOver; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    log = FileLines(LogPath());
    handedOver = !log.empty() && log.back() == "*** END LOG ***";
    int status = 0;
    if (!handedOver && ::waitpid(pid, &status, WNOHANG) == pid) {
      pid = -1;
      FAIL() << "the game ended before the main loop; last log line: "
             << (log.empty() ? "" : log.back());
    }
  }
  ASSERT_TRUE(handedOver);

  auto graphics = std::find(log.begin(), log.end(), "Starting graphics...");
  ASSERT_NE(graphics, log.end());
  ASSERT_GE(log.end() - graphics, 11);
  EXPECT_TRUE(graphics[1].ends_with(" - Windowed") || graphics[1].ends_with("hz - Fullscreen"))
      << graphics[1];
  EXPECT_EQ(Lines_t(graphics + 2, graphics + 11),
            (Lines_t{"Loading graphics...", "  Playing intro sequence...", "    Done", "  Success",
                     "Loading audio...", "  Loading sound effects...", "    Success",
                     "  Music cache not enabled", "Initialising global data..."}));

  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
  pid = -1;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
