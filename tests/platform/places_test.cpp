// Where the game's files are: the data folder from the executable's place,
// the application-support folder from the environment the backend gives.
#include "platform/places.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "platform/files.h"
#include "platform/temp_folder.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;

// Serves the tests that need the installed backend to supply folders or variables; the search
// cases below pass their folder in directly.
class Places : public ::testing::Test {
 protected:
  plat::THeadlessBackend& backend_ = plat::InstallHeadless();
};

// --- the data folder -----------------------------------------------------------

struct TDataCase {
  const char* name;
  // Lists only what a case adds, since the test makes "bin" itself.
  std::vector<std::string> folders;  // made below the root; the executable is in "bin"
  std::vector<std::string> files;    // plain files in the way
  std::string expected;              // below the root
};

void PrintTo(const TDataCase& c, std::ostream* os) {
  *os << c.name;
}

// No backend is installed here, because FindDataFolder works from the folder it is given.
class DataFolderSearch : public ::testing::TestWithParam<TDataCase> {};

// The order is data beside the executable, data one level up, then share/quarmoth one level up. If
// none is a folder, the last is returned anyway, and the result ends in a slash.
TEST_P(DataFolderSearch, FirstExistingFolderNextToTheExecutable) {
  const TDataCase& c = GetParam();
  TTempFolder root;
  fs::create_directory(root / "bin");
  for (const auto& folder : c.folders) fs::create_directories(root / folder);
  for (const auto& file : c.files) root.Put(file, "not a folder");
  EXPECT_EQ(plat::FindDataFolder(root / "bin"), root / c.expected);
  // For a path ending in a slash, std::filesystem's parent_path gives "bin" itself and not the
  // folder above, so both spellings are checked.
  EXPECT_EQ(plat::FindDataFolder(root / "bin/"), root / c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderSearch,
    ::testing::Values(
        TDataCase{"NextToTheExecutable", {"bin/data"}, {}, "bin/data/"},
        TDataCase{"BuildTreeAboveTheTests", {"data"}, {}, "data/"},
        TDataCase{"InstalledPrefix", {"share/quarmoth"}, {}, "share/quarmoth/"},
        TDataCase{
            "NextToTheExecutableFirst", {"bin/data", "data", "share/quarmoth"}, {}, "bin/data/"},
        TDataCase{"BuildTreeBeforePrefix", {"data", "share/quarmoth"}, {}, "data/"},
        TDataCase{
            "FileInTheWaySkipped", {"share/quarmoth"}, {"bin/data", "data"}, "share/quarmoth/"},
        TDataCase{"NoneGivesTheInstalledPlace", {}, {}, "share/quarmoth/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Places, DataFolderOfTheTestsIsTheBuildTreesNeverTheCurrentFolder) {
  // The test program lives in <build>/tests/, the generated data in <build>/data/.
  std::string buildData = fs::canonical(QUARMOTH_BINARY_DIR).string() + "/data/";
  EXPECT_EQ(plat::DataFolder(), buildData);

  TTempFolder elsewhere;
  // A decoy: a lookup relative to the current folder would find this one.
  fs::create_directory(elsewhere / "data");
  std::string old = fs::current_path();
  ASSERT_EQ(::chdir(elsewhere.Path().c_str()), 0);
  std::string fromElsewhere = plat::DataFolder();
  // The current folder is put back before the result is compared, so a wrong answer cannot leave
  // later tests running elsewhere.
  ASSERT_EQ(::chdir(old.c_str()), 0);
  EXPECT_EQ(fromElsewhere, buildData);
}

// The backend's folder replaces the search, and a slash is added only when it is missing.
TEST_F(Places, BackendsDataFolderWins) {
  backend_.dataFolder = "/somewhere/data";
  EXPECT_EQ(plat::DataFolder(), "/somewhere/data/");
  backend_.dataFolder = "/somewhere/data/";
  EXPECT_EQ(plat::DataFolder(), "/somewhere/data/");
}

TEST_F(Places, ExecutablePathIsThisTestProgram) {
  std::string exe = plat::ExecutablePath();
  // Guards the look at the first character below.
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '/');
  EXPECT_EQ(plat::FileType(exe), plat::FILETYPE_FILE);
  // canonical resolves symbolic links in the build path, which could otherwise differ from the
  // program's own path. The test program must stay in "tests" for this to hold.
  EXPECT_EQ(fs::path(exe).parent_path(), fs::canonical(QUARMOTH_BINARY_DIR) / "tests");
}

// --- the application-support folder ---------------------------------------------

struct TSupportCase {
  const char* name;
  // Empty means no override, so the environment decides.
  std::string override;
  std::map<std::string, std::string> env;
  std::string expected;
};

void PrintTo(const TSupportCase& c, std::ostream* os) {
  *os << c.name;
}

class AppSupport : public ::testing::TestWithParam<TSupportCase> {};

// The override comes first, then XDG_DATA_HOME if it is an absolute path, then HOME with
// /.local/share/ added. An empty or relative XDG_DATA_HOME counts as not set.
TEST_P(AppSupport, FromOverrideXdgOrHome) {
  const TSupportCase& c = GetParam();
  plat::THeadlessBackend& backend = plat::InstallHeadless();
  backend.appSupportFolder = c.override;
  backend.env = c.env;
  EXPECT_EQ(plat::AppSupportFolder(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppSupport,
    ::testing::Values(
        TSupportCase{"Xdg", "", {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}}, "/x/data/"},
        TSupportCase{"XdgWithSlash", "", {{"XDG_DATA_HOME", "/x/data/"}}, "/x/data/"},
        TSupportCase{"HomeWithoutXdg", "", {{"HOME", "/home/u"}}, "/home/u/.local/share/"},
        TSupportCase{"HomeWithSlash", "", {{"HOME", "/home/u/"}}, "/home/u/.local/share/"},
        TSupportCase{"EmptyXdgIgnored",
                     "",
                     {{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}},
                     "/home/u/.local/share/"},
        TSupportCase{"RelativeXdgIgnored",
                     "",
                     {{"XDG_DATA_HOME", "rel/data"}, {"HOME", "/h"}},
                     "/h/.local/share/"},
        TSupportCase{"OverrideWins",
                     "/test/support",
                     {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}},
                     "/test/support/"},
        TSupportCase{"OverrideWithSlash", "/test/support/", {}, "/test/support/"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Places, WithoutHomeTheUsersHomeFromThePasswordDatabase) {
  // Neither variable in the backend's environment: never a path relative to
  // the current folder.
  passwd* entry = ::getpwuid(::getuid());
  // getpwuid returns null when the user has no entry, and the next line reads from it.
  ASSERT_NE(entry, nullptr);
  std::string expected = std::string(entry->pw_dir) + "/.local/share/";
  // With "/" as the home, plain joining would expect "//.local/share/".
  if (std::string(entry->pw_dir) == "/") expected = "/.local/share/";
  EXPECT_EQ(plat::AppSupportFolder(), expected);
  // A relative HOME is passed over just like a missing one, so the answer stays the same.
  backend_.env["HOME"] = "relative/home";
  EXPECT_EQ(plat::AppSupportFolder(), expected);
}

TEST_F(Places, TheProcessEnvironmentIsNotReadThroughTheHeadlessBackend) {
  const char* old = ::getenv("XDG_DATA_HOME");
  // Copied because setenv may change or free the string that getenv pointed to.
  std::string saved = old ? old : "";
  ::setenv("XDG_DATA_HOME", "/from/the/process", 1);
  // Only HOME is given here, so a result under /from/the/process would show that the real
  // environment was read.
  backend_.env = {{"HOME", "/h"}};
  std::string folder = plat::AppSupportFolder();
  // The pointer is used only as a flag here. It tells a variable that was unset from one that was
  // empty, which the saved copy cannot do.
  if (old) {
    ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    ::unsetenv("XDG_DATA_HOME");
  }
  EXPECT_EQ(folder, "/h/.local/share/");
}

}  // namespace
