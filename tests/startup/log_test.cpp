/*
 * Exercises the log that doubles as a crash marker: a log still present at the next start means
 * the last run did not end normally. The tests take it through its life in order: SetGameRunning
 * creates it, WriteLog adds lines, CloseLogFile or DropLogFile stops the writing, and
 * SetGameTerminated deletes it. They share the globals pathCommonData, which says where the log
 * goes, and logFile, which tests false while no log is open.
 */
#include "startup/log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "startup/paths.h"
#include "temp_home.h"

namespace {

class LogTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    // Set by hand, without SetPaths, so the log lands directly in home, where path expects it.
    pathCommonData = home;
    path = home + "DebugLog";
  }
  std::string path;
};

TEST_F(LogTest, OnlyAFileIsTheMarker) {
  EXPECT_EQ(TerminatedNormally(), 1);
  // Being there is enough: even a file without a byte in it turns the answer from 1 to 0.
  WriteFile(path, "");
  EXPECT_EQ(TerminatedNormally(), 0);
}

// Whatever else stands at the log's path is neither the crash marker nor
// replaced, emptied or removed; where a link points stays untouched.
TEST_F(LogTest, AnythingElseNamedDebugLogIsLeftAlone) {
  const std::string outside = root + "outside.txt";
  const std::string folder = root + "elsewhere/";
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"a folder", [&] { std::filesystem::create_directory(path); }},
      {"a link to a file", [&] { std::filesystem::create_symlink(outside, path); }},
      {"a link to a folder", [&] { std::filesystem::create_directory_symlink(folder, path); }},
      {"a dangling link", [&] { std::filesystem::create_symlink(root + "gone", path); }},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(outside, "someone else's file\n");
    std::filesystem::create_directories(folder);
    c.make();
    // symlink_status looks at the link itself, so a link replaced by a plain file would show, and
    // a dangling one still has a type.
    const auto type = std::filesystem::symlink_status(path).type();
    EXPECT_EQ(TerminatedNormally(), 1);
    SetGameRunning();
    EXPECT_FALSE(logFile);
    WriteLog("skipped");
    SetGameTerminated();
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
    EXPECT_EQ(ReadFile(outside), "someone else's file\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Takes away the link, not its target, which frees the path for the next case.
    std::filesystem::remove(path);
  }
}

TEST_F(LogTest, StartsAFreshLogWhoseLinesReachTheFileAtOnce) {
  WriteFile(path, "a crashed run's lines\r\nmore\r\n");
  SetGameRunning();
  ASSERT_TRUE(logFile);
  WriteLog("  detail");
  // Read while still open: nothing waits in a buffer.
  EXPECT_EQ(ReadFile(path), "Initialising game...\r\n  detail\r\n");
  EXPECT_EQ(Mode(path), 0644);  // 0666 under the umask 022
}

TEST_F(LogTest, NewLogFileFollowsTheUmask) {
  ::umask(077);
  SetGameRunning();
  EXPECT_EQ(Mode(path), 0600);
}

TEST_F(LogTest, ClosingWritesTheEndLineAndStopsLogging) {
  SetGameRunning();
  CloseLogFile();
  EXPECT_FALSE(logFile);
  WriteLog("too late");
  EXPECT_EQ(FileLines(path), (std::vector<std::string>{"Initialising game...", "*** END LOG ***"}));
  // The end line does not count as a normal end; while the file exists the answer stays 0.
  EXPECT_EQ(TerminatedNormally(), 0);
}

TEST_F(LogTest, DroppingTheLogLeavesNoEndLine) {
  SetGameRunning();
  WriteLog("  Failed");
  DropLogFile();
  EXPECT_FALSE(logFile);
  EXPECT_EQ(FileLines(path), (std::vector<std::string>{"Initialising game...", "  Failed"}));
}

TEST_F(LogTest, NormalEndDeletesTheMarker) {
  SetGameRunning();
  CloseLogFile();
  SetGameTerminated();
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(TerminatedNormally(), 1);
}

TEST_F(LogTest, BytesAboveAsciiAreWrittenAsTheyAre) {
  SetGameRunning();
  // A lone 0xe9 is not valid UTF-8, so a conversion on the way to the file would change it.
  WriteLog(std::string("caf\xe9"));
  EXPECT_EQ(FileLines(path).back(), std::string("caf\xe9"));
}

}  // namespace
