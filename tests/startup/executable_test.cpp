// The game's executable on the real backend, in a temporary home folder.
// Needs a display (the tests run under Xvfb); skipped without one.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "temp_home.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Lines_t = std::vector<std::string>;

class ExecutableTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    exe = std::string(QUARMOTH_BINARY_DIR) + "/quarmoth";
    product = home + "share/Korvane/Quarmoth/";
  }

  void TearDown() override {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    TTempHome::TearDown();
  }

  // Starts the game with the temporary folder as its home.
  void Start() {
    std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=" + home + "share",
                                    "USER=tester", "QUARMOTH_MESSAGEBOX=stderr",
                                    "SDL_AUDIODRIVER=dummy"};
    for (const char* name : {"DISPLAY", "XAUTHORITY", "PATH", "LIBGL_ALWAYS_SOFTWARE"}) {
      if (const char* value = ::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    // The sanitizer build's leak check would count the bytes the GL driver
    // and the desktop bus keep at exit; our own leaks are checked in-process.
    const char* asan = ::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {exe.data(), nullptr};
    ASSERT_EQ(::posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  }

  // Waits until start-up has handed over to the loop: the log is closed. A
  // log left by an earlier run is not this run's. The intro alone lasts some
  // twenty seconds, longer in the sanitizer build.
  bool WaitForHandOver(const Lines_t& earlier = {}) {
    for (int tries = 0; tries < 2400; ++tries) {
      Lines_t log = FileLines(product + "DebugLog");
      if (!log.empty() && log.back() == "*** END LOG ***" && log != earlier) return true;
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Sends the signal and returns the exit status (-1 when killed by it).
  int Stop(int signal) {
    ::kill(pid, signal);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool Logged(const std::string& line) {
    Lines_t log = FileLines(product + "DebugLog");
    return std::find(log.begin(), log.end(), line) != log.end();
  }

  std::string exe, product;
  pid_t pid = -1;
};

TEST_F(ExecutableTest, StartsQuitsAndDetectsAKilledRun) {
  if (!::getenv("DISPLAY")) GTEST_SKIP() << "no display";
  ASSERT_TRUE(fs::exists(exe)) << exe;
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

  Start();
  ASSERT_TRUE(WaitForHandOver());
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

}  // namespace
