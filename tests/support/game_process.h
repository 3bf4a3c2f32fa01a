// The game's executable run as a child process in a temporary home, for the
// tests that need the real program under a display.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

class TGameProcess {
 public:
  ~TGameProcess() {
    if (pid_ > 0) Stop(SIGKILL);
  }

  static std::string Executable() { return std::string(QUARMOTH_BINARY_DIR) + "/quarmoth"; }

  // Starts the game with `home` as its home folder and the per-user files
  // under home + "share"; another executable (with its own data folder)
  // when given, and the error output into a file when one is named. False
  // when it could not be started.
  bool Start(const std::string& home, std::string exe = Executable(),
             const std::string& errorFile = "") {
    std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=" + home + "share",
                                    "USER=tester", "QUARMOTH_MESSAGEBOX=stderr",
                                    "SDL_AUDIODRIVER=dummy"};
    for (const char* name :
         {"DISPLAY", "XAUTHORITY", "PATH", "LIBGL_ALWAYS_SOFTWARE", "UBSAN_OPTIONS"}) {
      if (const char* value = std::getenv(name)) env.push_back(std::string(name) + "=" + value);
    }
    // The in-process tests check the game for leaks; at exit the GL driver
    // and the desktop bus keep bytes that cannot be told from ours.
    const char* asan = std::getenv("ASAN_OPTIONS");
    env.push_back(std::string("ASAN_OPTIONS=") + (asan ? std::string(asan) + ":" : "") +
                  "detect_leaks=0");
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);
    char* argv[] = {exe.data(), nullptr};
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    if (!errorFile.empty()) {
      ::posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    }
    const bool started =
        ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return started;
  }

  // Polls `done` every 50 ms until it holds (true), the game ends (false) or
  // the time runs out (false). The intro alone lasts some twenty seconds,
  // longer in the sanitizer build.
  template <typename Done>
  bool WaitFor(Done done, std::chrono::seconds limit = std::chrono::seconds(120)) {
    if (pid_ <= 0) return false;
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (done()) return true;
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // Waits for the game to end by itself and returns its exit status; -1
  // when a signal ended it, -2 when it was still running at the limit (it is
  // then killed, unless `killAtLimit` is false).
  int Wait(std::chrono::seconds limit = std::chrono::seconds(120), bool killAtLimit = true) {
    if (pid_ <= 0) return -2;
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (killAtLimit) Stop(SIGKILL);
    return -2;
  }

  // Sends the signal, waits for the end and returns the exit status (-1
  // when the signal killed it, -2 when no game was running).
  int Stop(int signal) {
    if (pid_ <= 0) return -2;  // never a signal to every process
    ::kill(pid_, signal);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  bool Running() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};
