// Every shipped level can be finished: each level of every set under
// tools/levels/sets is played from its built file with the real tables and
// pictures, through the game's own start of a level and logic tick, steered
// by the solution recordings kept beside its source ("<set>/NN.dat", or
// "<set>/NN-seedK.dat" for seed K alone), and must be completed before its
// time runs out. The demo is played by the shipped recording itself.
// A level may also keep shortcuts beside its source ("<set>/NN-shortcut.dat"):
// recordings of a way round what the level teaches, which must leave it
// unfinished.
//
// Each recording is played with several seeds (five, the demo's twenty).
// What the seed decides in play is little: where each pulsator starts in
// its pulse, and with it the reach of its outline when it meets the
// player. All else it chooses is only drawn (wall styles, backdrop, the
// gems' shimmer, the rocks' turn), so in a level without pulsators the
// extra seeds show no more than one.
// Each built set is also the compiled image of its source.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "cave/level_source.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "cave/startup_sets.h"
#include "media/media_fixture.h"
#include "platform/files.h"
#include "playthrough.h"
#include "render/tile_anims.h"

namespace {

namespace fs = std::filesystem;
using playthrough::TMode;

constexpr int kSeedsPerLevel = 5;
constexpr int kDemoSeeds = 20;

const fs::path& SetsFolder() {
  static const fs::path folder = fs::path(QUARMOTH_SOURCE_DIR) / "tools/levels/sets";
  return folder;
}

std::string DataFolder() {
  return std::string(QUARMOTH_BINARY_DIR) + "/data/";
}

// A set by its path below the sets folder, without ".txt".
struct TShippedSet {
  std::string name;
  TMode mode;
};

TMode ModeOf(const std::string& name) {
  if (name == "Trainers/Demo") return TMode::demo;
  if (name == "Trainers/Tutorial") return TMode::tutorial;
  return TMode::game;
}

std::vector<TShippedSet> ShippedSets() {
  std::vector<TShippedSet> sets;
  if (!fs::is_directory(SetsFolder())) return sets;
  for (const auto& entry : fs::recursive_directory_iterator(SetsFolder())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".txt") continue;
    std::string name = fs::relative(entry.path(), SetsFolder()).replace_extension().string();
    sets.push_back({name, ModeOf(name)});
  }
  std::sort(sets.begin(), sets.end(),
            [](const TShippedSet& a, const TShippedSet& b) { return a.name < b.name; });
  return sets;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number of levels in a set's source, without the game's tables.
int LevelsInSource(const std::string& name) {
  std::istringstream lines(ReadText(SetsFolder() / (name + ".txt")));
  std::string line;
  int levels = 0;
  while (std::getline(lines, line)) levels += line == "level" || line == "level\r";
  return levels;
}

// One level of a shipped set; the tests' parameter.
struct TShippedLevel {
  TShippedSet set;
  int index;  // 0-based
};

void PrintTo(const TShippedLevel& level, std::ostream* out) {
  *out << level.set.name << " level " << level.index + 1;
}

std::vector<TShippedLevel> ShippedLevels() {
  std::vector<TShippedLevel> levels;
  for (const TShippedSet& set : ShippedSets()) {
    const int count = set.mode == TMode::demo ? 1 : LevelsInSource(set.name);
    for (int i = 0; i < count; ++i) levels.push_back({set, i});
  }
  return levels;
}

std::string TestName(const std::string& setName, int index) {
  std::string name = setName + "_" + std::to_string(index + 1);
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The recordings that prove a level, by the seeds each is played with.
std::map<std::string, std::vector<uint32_t>> RecordingsOf(const TShippedLevel& level) {
  std::map<std::string, std::vector<uint32_t>> solutions;
  if (level.set.mode == TMode::demo) {
    std::vector<uint32_t>& seeds = solutions[DataFolder() + "Levels/" + level.set.name + ".dat"];
    for (int s = 1; s <= kDemoSeeds; ++s) seeds.push_back(uint32_t(s));
    return solutions;
  }
  char number[16];
  std::snprintf(number, sizeof number, "%02d", level.index + 1);
  const fs::path folder = SetsFolder() / level.set.name;
  if (!fs::is_directory(folder)) return solutions;
  const std::regex perSeed(std::string(number) + "-seed([0-9]+)\\.dat");
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string file = entry.path().filename().string();
    std::smatch match;
    if (file == std::string(number) + ".dat") {
      for (int s = 1; s <= kSeedsPerLevel; ++s) solutions[entry.path().string()].push_back(s);
    } else if (std::regex_match(file, match, perSeed)) {
      solutions[entry.path().string()].push_back(uint32_t(std::stoul(match[1])));
    }
  }
  return solutions;
}

// The shortcut recording kept beside a level, whether or not there is one.
fs::path ShortcutOf(const TShippedLevel& level) {
  char name[32];
  std::snprintf(name, sizeof name, "%02d-shortcut.dat", level.index + 1);
  return SetsFolder() / level.set.name / name;
}

std::unique_ptr<TLevelSet> BuiltSet(const std::string& name, std::vector<uint8_t>* image) {
  std::vector<uint8_t> bytes;
  if (!plat::ReadWholeFile(DataFolder() + "Levels/" + name + ".QMTH", bytes)) return nullptr;
  if (image) *image = bytes;
  std::string why;
  auto set = TLevelSet::FromBytes(std::move(bytes), &why);
  EXPECT_TRUE(set) << why;
  return set;
}

// Where a recording left the level, for a failure's report.
std::string Ending(const std::string& path, uint32_t seed, const playthrough::TState& state) {
  std::ostringstream out;
  out << fs::path(path).filename().string() << " with seed " << seed << " ends at " << state.x
      << "," << state.y << " with " << state.time << " s left, "
      << (state.completed               ? "completed"
          : state.death == deathKilled  ? "killed"
          : state.death == deathTimeOut ? "out of time"
                                        : "standing")
      << ", tasks " << state.tasks << "\n"
      << playthrough::Picture();
  return out.str();
}

class ShippedLevel : public ::testing::TestWithParam<TShippedLevel> {
 protected:
  void SetUp() override {
    std::string why;
    if (!playthrough::SetUp(DataFolder(), &why)) GTEST_SKIP() << why;
  }
  void TearDown() override {
    playthrough::TearDown();
    media_fixture::ForgetMedia();
    for (auto& anim : tileAnims) anim = nullptr;
    TAnim::animList.clear();
  }
};

TEST_P(ShippedLevel, TheSolutionCompletesTheLevelInTime) {
  const TShippedLevel& shipped = GetParam();
  std::unique_ptr<TLevelSet> set = BuiltSet(shipped.set.name, nullptr);
  ASSERT_TRUE(set) << shipped.set.name << " is not built";
  ASSERT_LT(shipped.index, set->numLevels);

  const auto solutions = RecordingsOf(shipped);
  ASSERT_FALSE(solutions.empty()) << "no solution recording";
  std::set<uint32_t> seedsProven;
  for (const auto& [path, seeds] : solutions) {
    TGameRecorder recording;
    ASSERT_TRUE(playthrough::ReadRecording(path, recording)) << path;
    for (uint32_t seed : seeds) {
      const playthrough::TOutcome outcome =
          playthrough::PlayRecording(*set, shipped.index, shipped.set.mode, seed, recording);
      const playthrough::TState& state = outcome.state;
      EXPECT_TRUE(state.completed) << Ending(path, seed, state);
      if (state.completed) {
        EXPECT_GT(state.time, 0);
        seedsProven.insert(seed);
      }
    }
  }
  const size_t wanted = shipped.set.mode == TMode::demo ? kDemoSeeds : kSeedsPerLevel;
  EXPECT_GE(seedsProven.size(), wanted) << "seeds proven for this level";
}

INSTANTIATE_TEST_SUITE_P(Solutions, ShippedLevel, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<TShippedLevel>& info) {
                           return TestName(info.param.set.name, info.param.index);
                         });

// The levels that keep a shortcut beside their source.
std::vector<TShippedLevel> LevelsWithShortcuts() {
  std::vector<TShippedLevel> levels;
  for (const TShippedLevel& level : ShippedLevels())
    if (fs::is_regular_file(ShortcutOf(level))) levels.push_back(level);
  return levels;
}

using ShippedShortcut = ShippedLevel;

// The lesson or cave can be finished only by what it teaches: the way round
// it, played with every seed the solutions are, ends without completion.
TEST_P(ShippedShortcut, TheShortcutDoesNotCompleteTheLevel) {
  const TShippedLevel& shipped = GetParam();
  std::unique_ptr<TLevelSet> set = BuiltSet(shipped.set.name, nullptr);
  ASSERT_TRUE(set) << shipped.set.name << " is not built";
  const std::string path = ShortcutOf(shipped).string();
  TGameRecorder recording;
  ASSERT_TRUE(playthrough::ReadRecording(path, recording)) << path;
  for (int seed = 1; seed <= kSeedsPerLevel; ++seed) {
    const playthrough::TState state =
        playthrough::PlayRecording(*set, shipped.index, shipped.set.mode, uint32_t(seed), recording)
            .state;
    EXPECT_FALSE(state.completed) << Ending(path, uint32_t(seed), state);
  }
}

INSTANTIATE_TEST_SUITE_P(Shortcuts, ShippedShortcut, ::testing::ValuesIn(LevelsWithShortcuts()),
                         [](const ::testing::TestParamInfo<TShippedLevel>& info) {
                           return TestName(info.param.set.name, info.param.index);
                         });

// The built file is the compiled source, and holds every level the source
// has; the compiler and dumper's round trip is its own test.
TEST(ShippedSets, EachBuiltSetIsItsCompiledSource) {
  const std::vector<TShippedSet> sets = ShippedSets();
  ASSERT_FALSE(sets.empty());
  InitObjectTables();
  for (const TShippedSet& shipped : sets) {
    SCOPED_TRACE(shipped.name);
    std::string error;
    auto source = ParseLevelSource(ReadText(SetsFolder() / (shipped.name + ".txt")), &error);
    ASSERT_TRUE(source) << error;
    std::vector<uint8_t> built;
    auto set = BuiltSet(shipped.name, &built);
    ASSERT_TRUE(set) << "not built";
    EXPECT_EQ(source->ToBytes(), built);
    EXPECT_EQ(set->numLevels, LevelsInSource(shipped.name));
  }
}

// Codes no level is built with: marks the inhabitants write at run time,
// states the exit reaches by the task rules (a stored one would open the
// way out before the tasks are done), the pad target's marker, the reserved
// codes, and the wall styles that preparing a level makes of the base walls.
bool OnlyMadeInPlay(int code) {
  switch (code) {
    case CRACKED_EGG:
    case MONSTER:
    case MOVING_ROCK:
    case EXIT_OPEN:
    case EXIT_SWITCH_ACTIVE:
    case PAD_TARGET:
    case RESERVED_107:
    case RESERVED_168:
      return true;
    default:
      return code >= WALL_SET1_STYLE1 && code < WALL_SET2_STYLE1 + WALL_SET_SHAPES;
  }
}

// The default playing set: thirty levels or more, rated in a difficulty that
// never falls, which together hold every code a level is built with: every
// inhabitant and device, and every shape of every wall family.
TEST(ShippedSets, TheDefaultSetRisesInDifficultyAndUsesEveryCodeALevelHolds) {
  auto set = BuiltSet(DEFAULT_LEVEL_SET, nullptr);
  ASSERT_TRUE(set);
  EXPECT_GE(set->numLevels, 30);
  std::set<int> used;
  for (int i = 0; i < set->numLevels; ++i) {
    const TLevel& level = set->levels[size_t(i)];
    if (i > 0) {
      EXPECT_GE(level.difficulty, set->levels[size_t(i - 1)].difficulty) << "level " << i + 1;
    }
    for (int x = 0; x < level.width; ++x)
      for (int y = 0; y < level.height; ++y) used.insert(level.map[x][y]);
  }
  for (int code = 0; code < NUM_MAP_CODES; ++code) {
    if (OnlyMadeInPlay(code)) {
      EXPECT_FALSE(used.count(code)) << "a level holds code " << code;
    } else {
      EXPECT_TRUE(used.count(code)) << "no level holds code " << code;
    }
  }
}

// Rolling is first met in the default set's fourth level. Before it, no rock
// may roll whatever the player digs: wherever a rock can come to rest over
// something round, a wall beside it or beside what it rests on keeps each
// side shut. Level 2's rocks once sat on gems in open earth, and a player
// digging down beside one was killed by a roll nothing had shown yet.
TEST(ShippedSets, NoRockCanRollBeforeTheLevelThatTeachesRolling) {
  auto set = BuiltSet(DEFAULT_LEVEL_SET, nullptr);
  ASSERT_TRUE(set);
  InitObjectTables();
  const int rollingTaught = 3;  // 0-based: "Rolling Stones"
  ASSERT_GT(set->numLevels, rollingTaught);
  for (int i = 0; i < rollingTaught; ++i) {
    const TLevel& level = set->levels[size_t(i)];
    auto code = [&](int x, int y) {
      return x < 0 || y < 0 || x >= level.width || y >= level.height ? int(WALL_SET0)
                                                                     : level.map[x][y];
    };
    auto wall = [&](int x, int y) {
      const int c = code(x, y);
      return c == INVISIBLE_WALL || (c >= WALL_SET1 && c < WALL_SET2 + WALL_SET_SHAPES);
    };
    for (int x = 0; x < level.width; ++x)
      for (int y = 0; y < level.height; ++y) {
        if (code(x, y) != BOULDER && code(x, y) != EGG) continue;
        // Every cell down to the first wall is one the rock may fall to.
        for (int r = y; !wall(x, r + 1); ++r) {
          const int roll = objRollData[code(x, r + 1)];
          if (roll == rollFlat || roll == rollEmpty) continue;
          for (int dx : {-1, 1})
            EXPECT_TRUE(wall(x + dx, r) || wall(x + dx, r + 1))
                << "level " << i + 1 << ": the rock at " << x << "," << y << " can roll from " << x
                << "," << r << (dx < 0 ? " to the left" : " to the right");
        }
      }
  }
}

// The sides of its cell where a wall shape is cut away and shows the cave's
// backdrop, by the shape's place in a family of sixteen: a block, keystone
// or bolted block has none; an upper half is open below, a pillar at both
// sides.
enum : unsigned { kTop = 1, kBottom = 2, kLeft = 4, kRight = 8 };
constexpr unsigned kOpenSides16[WALL_SET_SHAPES] = {
    0,                         // block
    kTop | kLeft,              // slope rolling left
    kTop | kRight,             // slope rolling right
    kBottom,                   // upper half
    kLeft | kRight,            // pillar
    kTop,                      // lower half
    kBottom | kLeft,           // brace, top right
    kBottom | kRight,          // brace, top left
    0,                         // keystone
    kTop,                      // dome
    kTop | kLeft | kRight,     // orb
    kTop | kRight,             // quarter round rolling right
    0,                         // bolted
    kTop | kLeft,              // quarter round rolling left
    kBottom | kLeft | kRight,  // stalactite
    kBottom,                   // arch
};

unsigned OpenSides(int code) {
  // The family of ten has the first five shapes, the dome, orb, quarter
  // round rolling right, keystone and quarter round rolling left.
  constexpr int shapeOf10[WALL_SET1_SHAPES] = {0, 1, 2, 3, 4, 9, 10, 11, 8, 13};
  if (code >= WALL_SET1 && code < WALL_SET1 + WALL_SET1_SHAPES)
    return kOpenSides16[shapeOf10[code - WALL_SET1]];
  for (int first : {int(WALL_SET0), int(WALL_SET3), int(WALL_SET2)})
    if (code >= first && code < first + WALL_SET_SHAPES) return kOpenSides16[code - first];
  return 0;
}

// Earth stops at its cell's edge, so a cut-away part of a wall beside earth
// shows the backdrop as a pocket that is not there: every open side of a
// shape in the default set faces something other than earth.
TEST(ShippedSets, NoWallShapeShowsItsOpenPartAgainstEarth) {
  auto set = BuiltSet(DEFAULT_LEVEL_SET, nullptr);
  ASSERT_TRUE(set);
  const struct {
    unsigned side;
    int dx, dy;
    const char* name;
  } sides[] = {{kTop, 0, -1, "above"},
               {kBottom, 0, 1, "below"},
               {kLeft, -1, 0, "on the left"},
               {kRight, 1, 0, "on the right"}};
  for (int i = 0; i < set->numLevels; ++i) {
    const TLevel& level = set->levels[size_t(i)];
    for (int x = 0; x < level.width; ++x)
      for (int y = 0; y < level.height; ++y) {
        const unsigned open = OpenSides(level.map[x][y]);
        for (const auto& side : sides) {
          const int nx = x + side.dx, ny = y + side.dy;
          if (!(open & side.side) || nx < 0 || ny < 0 || nx >= level.width || ny >= level.height)
            continue;
          EXPECT_NE(level.map[nx][ny], EARTH) << "level " << i + 1 << ": the shape at " << x << ","
                                              << y << " is open to earth " << side.name;
        }
      }
  }
}

// The lesson page shows text i before lesson i, so the tutorial holds one
// lesson for each lesson text.
TEST(ShippedSets, TheTutorialHoldsOneLessonPerLessonText) {
  auto tutorial = BuiltSet("Trainers/Tutorial", nullptr);
  ASSERT_TRUE(tutorial) << "not built";
  EXPECT_EQ(tutorial->numLevels, NUM_TUTORIAL_TEXTS);
}

}  // namespace
