// The tile animation table: reading it, stepping and drawing the
// animations, and the end of the program when it cannot be used.
#include "render/tile_anims.h"

#include <algorithm>
#include <filesystem>

#include "cave/map_codes.h"
#include "media/assets.h"
#include "platform/system.h"
#include "platform/temp_folder.h"
#include "render_test.h"
#include "startup/log.h"
#include "startup/paths.h"

namespace {

// Writes small tables into a temporary data folder and checks what ReadTileAnims makes of them,
// both in the tileAnims lookup and in the log. A row holds a map code, a delay in ticks, a frame
// count and then the frames. Reading fills TAnim::animList and points tileAnims at the entry for
// each code; TAnim::Update then steps the animations and Draw shows the current frame. TAnim::Init
// wraps the reading and ends the program when it fails, which the headless backend turns into an
// exception that tests can catch.
class TileAnimsTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    // Reading reports to the global log, so each test gets a new one in its own folder.
    logFile = TLogFile::Create(folder / "DebugLog");
    pathGameData = folder.Path();
    std::filesystem::create_directories(folder / "Gfx");
  }
  void TearDown() override {
    logFile.reset();
    TRenderTest::TearDown();
  }
  std::string Table(const std::string& text) { return folder.Put("Gfx/tileData.ini", text); }
  std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    std::string text = Contents(folder / "DebugLog"), line;
    // A line counts only once its newline is read, and carriage returns are dropped, so expected
    // lines can be written without either.
    for (char c : text) {
      if (c == '\n') {
        lines.push_back(line);
        line.clear();
      } else if (c != '\r') {
        line.push_back(c);
      }
    }
    return lines;
  }
  int LogCount(const std::string& line) {
    auto lines = LogLines();
    return int(std::count(lines.begin(), lines.end(), line));
  }
  TTempFolder folder;
};

// These are the two rows a table cannot do without, GLOOP (21) and PAD_TARGET (167). Tests add
// their own rows to them, so that a refusal comes from the added row.
constexpr const char* GOOD_ROWS =
    "21,10,4,5,6,7,8\r\n"
    "167,10,2,8,9\r\n";

TEST_F(TileAnimsTest, ReadsTheRowsAndIgnoresEverythingElse) {
  // Only a line that starts with a digit is a row. The heading, the indented line and the one with
  // "#" contain good numbers and must still be skipped.
  Table(std::string("; a comment\r\n") +
        "\r\n"
        "Heading 14,8,1,3\r\n"
        " 14,8,1,3\r\n"
        "#14,8,1,3\r\n"
        "14,8,1,24\r\n" +
        GOOD_ROWS + "14,6,2,30,31\r\n");
  ASSERT_TRUE(ReadTileAnims(folder / "Gfx/tileData.ini"));
  ASSERT_NE(tileAnims[GLOOP], nullptr);
  const TAnim& gloop = *tileAnims[GLOOP];
  EXPECT_EQ(gloop.obj, GLOOP);
  EXPECT_EQ(gloop.frameDelay, 10);
  EXPECT_EQ(gloop.numFrames, 4);
  EXPECT_EQ(gloop.frameTime, 10);
  EXPECT_EQ(gloop.frame, 0);
  EXPECT_EQ(gloop.anim, (std::vector<int>{5, 6, 7, 8}));
  // The later row for the transporter is the one drawn.
  ASSERT_NE(tileAnims[14], nullptr);
  EXPECT_EQ(tileAnims[14]->anim, (std::vector<int>{30, 31}));
  // Four rows were accepted, but code 14 came twice: the list keeps both entries while the lookup
  // has three codes filled.
  EXPECT_EQ(TAnim::animList.size(), 4u);
  int animated = 0;
  for (TAnim* anim : tileAnims) animated += anim != nullptr;
  EXPECT_EQ(animated, 3);
  EXPECT_EQ(LogCount("Reading tile animation data..."), 1);
  // Every line is echoed to the log with two spaces in front, ignored ones included.
  EXPECT_EQ(LogCount("  ; a comment"), 1);
  EXPECT_EQ(LogCount("  21,10,4,5,6,7,8"), 1);
  EXPECT_EQ(LogLines().back(), "  Done");
}

// Runs TAnim::Init and gives the status it ended the program with.
int InitEndStatus() {
  try {
    TAnim::Init();
  } catch (const plat::TProgramEnded& ended) {
    return ended.status;
  }
  // Init came back normally. No test expects -1 as an end status, so it can stand for success.
  return -1;
}

// Each of these rows alone refuses the table, as a missing file does: the
// values they would leave behind are no animation the drawing can show.
TEST_F(TileAnimsTest, AnUnusableRowRefusesTheTable) {
  const char* const rows[] = {
      "169,10,1,0",     // no such map code
      "22,10,0",        // no frames
      "22,10,-1,1",     // a negative frame count
      "22,10,126,1",    // more frames than the value table holds
      "23,10,4,1,2,3",  // fewer frames than its count
      "24,10",          // no frame count at all
  };
  for (const char* row : rows) {
    SCOPED_TRACE(row);
    Table(std::string(GOOD_ROWS) + row + "\r\n");
    EXPECT_FALSE(ReadTileAnims(folder / "Gfx/tileData.ini"));
    EXPECT_EQ(LogLines().back(), "  Not a usable tile animation");
  }
  // The same kind of table through Init: the refusal becomes status 1 and a message box.
  Table(std::string(GOOD_ROWS) + "169,10,1,0\r\n");
  EXPECT_EQ(InitEndStatus(), 1);
  EXPECT_EQ(backend->messageBoxes.at(0).second, "Failed to initialise tile animations");
}

TEST_F(TileAnimsTest, AnimationsStepByTheirDelayAndLoop) {
  Table(std::string(GOOD_ROWS) + "35,0,2,3,4\r\n");
  ASSERT_TRUE(ReadTileAnims(folder / "Gfx/tileData.ini"));
  const TAnim& gloop = *tileAnims[GLOOP];
  std::vector<int> shown;
  for (int tick = 0; tick < 45; ++tick) {
    // The frame is noted before the step, so tick 0 shows the first one. With a delay of 10, ticks
    // 0 to 9 show 5, ticks 10 to 19 show 6, and tick 40 is back at 5.
    shown.push_back(gloop.anim[gloop.frame]);
    TAnim::Update();
  }
  for (int tick = 0; tick < 45; ++tick)
    EXPECT_EQ(shown[tick], 5 + (tick / 10) % 4) << "tick " << tick;
  // A delay of 0 never counts down: the first frame stays.
  EXPECT_EQ(tileAnims[35]->frame, 0);
}

TEST_F(TileAnimsTest, DrawShowsTheCurrentFrameWhereAsked) {
  Table(GOOD_ROWS);
  ASSERT_TRUE(ReadTileAnims(folder / "Gfx/tileData.ini"));
  // Ten updates use up the delay of 10 once, moving from frame 8 to frame 9.
  for (int i = 0; i < 10; ++i) TAnim::Update();
  // Draw uses the alpha the caller has set and passes the position on unchanged, even left of the
  // screen.
  plat::SetAlpha(0.5f);
  tileAnims[PAD_TARGET]->Draw(-64, 128);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].image, imgAnimTiles);
  EXPECT_EQ(Calls()[0].frame, 9);
  EXPECT_EQ(Calls()[0].x, -64);
  EXPECT_EQ(Calls()[0].y, 128);
  EXPECT_FLOAT_EQ(Calls()[0].state.alpha, 0.5f);
}

TEST_F(TileAnimsTest, EmptyFileGivesOneEmptyLineAndNoAnimation) {
  Table("");
  // An empty file opens and reads without trouble; it is refused because the needed animations are
  // absent.
  EXPECT_FALSE(ReadTileAnims(folder / "Gfx/tileData.ini"));
  EXPECT_TRUE(TAnim::animList.empty());
  EXPECT_EQ(LogCount("  "), 1);
}

TEST_F(TileAnimsTest, TableWithoutGloopOrPadTargetIsRefused) {
  // Each table has one of the two needed rows, so either one missing is enough. Both refusals land
  // in the same log, hence the count of 2.
  for (const char* rows : {"21,10,1,0\r\n", "167,10,1,0\r\n"}) {
    Table(rows);
    EXPECT_FALSE(ReadTileAnims(folder / "Gfx/tileData.ini")) << rows;
  }
  EXPECT_EQ(LogCount("  The gloop or pad-target animation is missing"), 2);
}

TEST_F(TileAnimsTest, MissingTableEndsTheProgramWithThePointerLeftHidden) {
  // The pointer is hidden beforehand to show that the way out does not bring it back.
  plat::HideMouse();
  EXPECT_EQ(InitEndStatus(), 1);
  ASSERT_EQ(backend->messageBoxes.size(), 1u);
  EXPECT_EQ(backend->messageBoxes[0].second, "Failed to initialise tile animations");
  EXPECT_FALSE(backend->pointerVisible);
  // Ending the program closes the log, and the reason must already be in the file by then.
  EXPECT_EQ(logFile, nullptr);
  EXPECT_EQ(LogLines().back(), "  Failed to open tile animation file");
}

TEST_F(TileAnimsTest, TableWithoutTheNeededRowsTakesTheSameRoute) {
  Table("21,10,1,0\r\n");
  EXPECT_EQ(InitEndStatus(), 1);
  ASSERT_EQ(backend->messageBoxes.size(), 1u);
  EXPECT_EQ(backend->messageBoxes[0].second, "Failed to initialise tile animations");
}

TEST_F(TileAnimsTest, InitReadsTheDataFolder) {
  Table(GOOD_ROWS);
  // Init takes no path: it finds the table through pathGameData, which SetUp pointed at the
  // temporary folder.
  EXPECT_EQ(InitEndStatus(), -1);
  EXPECT_NE(tileAnims[PAD_TARGET], nullptr);
  EXPECT_TRUE(backend->messageBoxes.empty());
}

TEST(ShippedTileAnims, EveryRowIsUsableAndFitsTheSheet) {
  const std::string gfx = std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/";
  if (!std::filesystem::exists(gfx + "tileData.ini")) GTEST_SKIP() << "no data built";
  TTempFolder folder;
  logFile = TLogFile::Create(folder / "DebugLog");
  ASSERT_TRUE(ReadTileAnims(gfx + "tileData.ini"));
  // The log is global but its folder is local to this test, so it is closed before the folder
  // goes.
  logFile.reset();
  std::unique_ptr<plat::TPixmap> sheet = plat::LoadPixmap(gfx + "mapAnim.png");
  ASSERT_TRUE(sheet);
  // Cells are 64 x 64 and numbered from 0, so a sheet of 640 x 512 would have 10 * 8 = 80 and
  // allow frames up to 79.
  const int frames = (sheet->width / 64) * (sheet->height / 64);
  for (const auto& anim : TAnim::animList)
    for (int frame : anim->anim) EXPECT_LT(frame, frames) << "code " << anim->obj;
}

}  // namespace
