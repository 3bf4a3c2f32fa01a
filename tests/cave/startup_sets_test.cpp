// The level sets of start-up: which files they come from and the log line.
#include "cave/startup_sets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "cave_test.h"
#include "startup/log.h"
#include "startup/paths.h"

namespace {

// Writes level set files into the folders start-up reads, runs the load, then checks the global
// sets and the log text it left.
class StartupSets : public TCaveTest {
 protected:
  // The temporary stream closes at the end of the statement, so the file is complete on return.
  static void Write(const std::string& path, const TLevelSet& set) {
    const std::vector<uint8_t> bytes = set.ToBytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  // Binary mode keeps the "\r\n" that the tests search for; a log that can't be opened reads as
  // empty.
  std::string Log() {
    std::ifstream in(pathCommonData + "DebugLog", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(StartupSets, ShippedSetsAndTheDefaultPlayingSet) {
  std::unique_ptr<TLevelSet> set = SetFromSource("title \"demo\"\nlevel\nmap\n@E\n\nend\n");
  Write(pathLevelsBackup + "Trainers/Demo.QMTH", *set);
  // One set is saved under three titles, so each title shows which file a global came from.
  set->title = "lessons";
  Write(pathLevelsBackup + "Trainers/Tutorial.QMTH", *set);
  set->title = "play";
  Write(pathLevels + std::string(DEFAULT_LEVEL_SET) + ".QMTH", *set);
  pathCommonData = folder.Path();
  // Emptied first, so a level found after the load must have been made by it.
  level.reset();
  SetGameRunning();
  LoadStartupLevelSets();
  // Closed before Log() reads the file back.
  CloseLogFile();
  ASSERT_TRUE(demoSet && tutLevels && levelSet && level);
  EXPECT_EQ(demoSet->title, "demo");
  EXPECT_EQ(tutLevels->title, "lessons");
  EXPECT_EQ(levelSet->title, "play");
  EXPECT_EQ(levelSet->filename, DEFAULT_LEVEL_SET);
  EXPECT_EQ(level->mapScale, 1);
  EXPECT_NE(Log().find("  Success\r\n"), std::string::npos);
}

TEST_F(StartupSets, MissingSetsLeaveTheirGlobalsEmpty) {
  pathCommonData = folder.Path();
  SetGameRunning();
  LoadStartupLevelSets();
  CloseLogFile();
  EXPECT_FALSE(demoSet);
  EXPECT_FALSE(tutLevels);
  EXPECT_FALSE(levelSet);
  EXPECT_TRUE(level);
  EXPECT_NE(Log().find("  Fail\r\n"), std::string::npos);
}

}  // namespace
