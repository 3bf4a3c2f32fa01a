#include "startup/log.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "startup/paths.h"
#include "temp_home.h"

namespace {

class LogTest : public TTempHome {
 protected:
  void SetUp() override {
    TTempHome::SetUp();
    pathCommonData = home;
    path = home + "DebugLog";
  }
  std::string path;
};

TEST_F(LogTest, AnythingNamedDebugLogIsTheMarker) {
  EXPECT_EQ(TerminatedNormally(), 1);
  WriteFile(path, "");
  EXPECT_EQ(TerminatedNormally(), 0);
  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(TerminatedNormally(), 0);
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

TEST_F(LogTest, FolderInTheWayMeansNoLog) {
  std::filesystem::create_directory(path);
  SetGameRunning();
  EXPECT_FALSE(logFile);
  WriteLog("skipped");
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

TEST_F(LogTest, BytesAboveAsciiAreWrittenAsTheyAre) {
  SetGameRunning();
  WriteLog(std::string("caf\xe9"));
  EXPECT_EQ(FileLines(path).back(), std::string("caf\xe9"));
}

}  // namespace
