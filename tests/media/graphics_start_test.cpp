// Opening the screen: window and full screen, the fallbacks for a mode the
// display lacks or refuses, the one-shot fit to the desktop, the pointer,
// and the end of the program when no screen opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "loop/input.h"
#include "media_test_base.h"

namespace {

namespace fs = std::filesystem;

class GraphicsStartTest : public TMediaTest {
 protected:
  void SetUp() override {
    TMediaTest::SetUp();
    // Each test starts with no screen open, so what it sees comes from its own StartGraphics. The
    // pointer log is cleared afterwards to drop entries made until then.
    plat::EndGraphics();
    backend->pointerLog.clear();
    SetDesktop({1920, 1080, 32, 60});
    backend->modes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}};
  }
  void SetDesktop(const plat::TDisplayMode& mode) {
    backend->desktop = mode;
    deskWidth = mode.width;
    deskHeight = mode.height;
    deskDepth = mode.depth;
    deskHertz = mode.hertz;
    deskAspect = float(mode.width) / float(mode.height);
  }
  // Builds the mode table as start-up does, then asks for a mode.
  void Choose(int fullScreen, const TModeRow& mode) {
    // The flag goes first because StoreGraphicsModes picks a starting mode by it. That pick is
    // then overwritten with the mode the test wants, and gfxCurMode becomes -1 if the table has no
    // such row.
    fullscreen = fullScreen;
    StoreGraphicsModes();
    scrWidth = mode[0];
    scrHeight = mode[1];
    scrDepth = mode[2];
    scrHertz = mode[3];
    gfxCurMode = FindGraphicsMode(mode[0], mode[1], mode[2], mode[3]);
  }
  TModeRow Screen() const { return {scrWidth, scrHeight, scrDepth, scrHertz}; }
  // What the backend was really asked to open. It can differ from Screen(), for a window is opened
  // with depth 0 while scrDepth keeps its bits.
  TModeRow Opened() const {
    const plat::TDisplayMode& m = backend->openedMode;
    return {m.width, m.height, m.depth, m.hertz};
  }
  bool PointerLogged(const std::string& entry) const {
    return std::find(backend->pointerLog.begin(), backend->pointerLog.end(), entry) !=
           backend->pointerLog.end();
  }
};

TEST_F(GraphicsStartTest, WindowOpensWithDepthZeroAndTakesThePointerWhereItIs) {
  Choose(0, {1280, 1024, 32, 60});
  plat::input::MoveMouse(300, 200);
  OpenLog();
  // Set to another blend mode on purpose, so the check for ALPHABLEND below proves that
  // StartGraphics changes it.
  plat::SetBlend(plat::SOLIDBLEND);
  StartGraphics();
  EXPECT_TRUE(plat::GraphicsOpen());
  EXPECT_EQ(Opened(), (TModeRow{1280, 1024, 0, 60}));
  EXPECT_EQ(Log().back(), "  1280x1024x32 - Windowed");
  EXPECT_EQ(mx, 300);
  EXPECT_EQ(my, 200);
  EXPECT_TRUE(backend->pointerVisible);
  EXPECT_EQ(plat::GetBlend(), plat::ALPHABLEND);
  EXPECT_EQ(screenOpenings, 1);
}

TEST_F(GraphicsStartTest, ModeTheDisplayLacksFallsBackWithoutTouchingTheRow) {
  // A window: 1024 x 768 with 16 bits and 60 Hz stored.
  Choose(0, {1280, 1024, 32, 60});
  // The list shrinks after the table was built, so the table still has a row for 1280 x 1024 that
  // the display no longer offers.
  backend->modes = {{1024, 768, 32, 60}};
  OpenLog();
  StartGraphics();
  EXPECT_EQ(Screen(), (TModeRow{1024, 768, 16, 60}));
  EXPECT_EQ(Opened(), (TModeRow{1024, 768, 0, 60}));
  // The row number still points at 1280 x 1024 although 1024 x 768 was opened, so after this
  // fallback gfxCurMode and the scr values disagree.
  EXPECT_EQ(gfxCurMode, 1);
  EXPECT_EQ(Log().back(), "  1024x768x16 - Windowed");

  // Full screen: the desktop's mode.
  backend->modes = {{1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1080, 32, 60}};
  Choose(1, {1280, 1024, 32, 60});
  backend->modes = {{1024, 768, 32, 60}, {1920, 1080, 32, 60}};
  StartGraphics();
  EXPECT_EQ(Screen(), (TModeRow{1920, 1080, 32, 60}));
  EXPECT_EQ(Opened(), (TModeRow{1920, 1080, 32, 60}));
  // The desktop's mode is row 2 of the table, yet the row asked for, 1, stays selected here too.
  EXPECT_EQ(gfxCurMode, 1);
}

struct TPointerCase {
  int customCursors;
  bool visible;
};

class FullScreenPointerTest : public GraphicsStartTest,
                              public ::testing::WithParamInterface<TPointerCase> {};

// In full screen the pointer is moved to the middle, 1280 / 2 = 640 and 1024 / 2 = 512, unlike in
// a window, where its place is kept.
TEST_P(FullScreenPointerTest, PointerIsCentredAndHiddenForTheGamesOwn) {
  Choose(1, {1280, 1024, 32, 60});
  customCursors = GetParam().customCursors;
  OpenLog();
  StartGraphics();
  EXPECT_EQ(Opened(), (TModeRow{1280, 1024, 32, 60}));
  EXPECT_EQ(Log().back(), "  1280x1024x32 @ 60hz - Fullscreen");
  EXPECT_EQ(mx, 640);
  EXPECT_EQ(my, 512);
  EXPECT_TRUE(PointerLogged("move 640 512"));
  EXPECT_EQ(backend->pointerVisible, GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(CustomCursors, FullScreenPointerTest,
                         ::testing::Values(TPointerCase{1, false}, TPointerCase{0, true}));

TEST_F(GraphicsStartTest, FirstFullScreenWithAutoResizeFitsTheDesktopOnce) {
  Choose(1, {1280, 1024, 32, 60});
  // A one-time request: the first full-screen opening takes the desktop's mode and sets this back
  // to 0.
  autoResize = 1;
  StartGraphics();
  EXPECT_EQ(Screen(), (TModeRow{1920, 1080, 32, 60}));
  EXPECT_EQ(gfxCurMode, 2);
  EXPECT_EQ(autoResize, 0);

  // The next full-screen opening keeps the chosen mode.
  scrWidth = 1280;
  scrHeight = 1024;
  gfxCurMode = 1;
  // Were autoResize still set, this opening would go to 1920 x 1080 again.
  StartGraphics();
  EXPECT_EQ(Opened(), (TModeRow{1280, 1024, 32, 60}));
  EXPECT_EQ(gfxCurMode, 1);
}

TEST_F(GraphicsStartTest, DesktopModeOutsideTheTableLeavesTheNearestRowSelected) {
  // The desktop's 50 Hz is below what the table keeps.
  SetDesktop({1920, 1080, 32, 50});
  backend->modes = {
      {1024, 768, 32, 60}, {1280, 1024, 32, 60}, {1920, 1200, 32, 60}, {1920, 1080, 32, 50}};
  Choose(1, {1280, 1024, 32, 60});
  autoResize = 1;
  StartGraphics();
  // The 50 Hz mode has no row, but the display lists it, so it can still be opened.
  EXPECT_EQ(Opened(), (TModeRow{1920, 1080, 32, 50}));
  ASSERT_EQ(gfxCurMode, 2);
  // 1920 x 1200 has the desktop's width and is only 120 lines off, which makes it the nearest of
  // the three rows kept.
  EXPECT_EQ(gfxModes[gfxCurMode], (TModeRow{1920, 1200, 32, 60}));
}

TEST_F(GraphicsStartTest, NearestRowPrefersSizeThenDepthThenRate) {
  // The rows are planted directly, already in sorted order, so the search is tested apart from the
  // filter.
  gfxModes = {{1024, 768, 16, 60}, {1024, 768, 32, 60}, {1024, 768, 32, 75}, {1280, 1024, 32, 60}};
  gfxCntModes = 4;
  // 72 Hz is 3 away from 75 and 12 away from 60, so row 2 wins over row 1.
  EXPECT_EQ(NearestGraphicsMode(1024, 768, 32, 72), 2);
  EXPECT_EQ(NearestGraphicsMode(1024, 768, 24, 60), 0);  // no depth matches: first of the size
  EXPECT_EQ(NearestGraphicsMode(1200, 1000, 32, 60), 3);
  // Both nearest sizes are 1024 x 768. Depth 32 rules out row 0, and the equal rate picks row 1
  // over row 2.
  EXPECT_EQ(NearestGraphicsMode(800, 600, 32, 60), 1);
  gfxCntModes = 0;
  EXPECT_EQ(NearestGraphicsMode(1024, 768, 32, 60), -1);
}

TEST_F(GraphicsStartTest, FullScreenThatCannotBeSetOpensTheSameSizeInAWindow) {
  Choose(1, {1280, 1024, 32, 60});
  backend->refuseFullscreen = true;
  OpenLog();
  StartGraphics();
  EXPECT_TRUE(plat::GraphicsOpen());
  EXPECT_EQ(Opened(), (TModeRow{1280, 1024, 0, 60}));
  // The flag follows what was opened, so code that reads it later sees a window.
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(Log().back(), "  1280x1024x32 - Windowed");
  EXPECT_TRUE(backend->pointerVisible);
}

TEST_F(GraphicsStartTest, NoScreenAtAllTakesTheRendererRoute) {
  Choose(1, {1280, 1024, 32, 60});
  backend->refuseOpen = true;
  OpenLog();
  ExpectFatal(EndStatus([] { StartGraphics(); }), "No suitable graphics driver available!");
  // No screen has opened before in this test, so the failure belongs to start-up and the settings
  // are not saved.
  EXPECT_FALSE(fs::exists(pathCommonData + "config.ini"));
}

TEST_F(GraphicsStartTest, NoScreenAfterADisplayChangeSavesTheSettingsFirst) {
  Choose(0, {1280, 1024, 32, 60});
  // This opening must succeed before the backend starts to refuse. It is what makes the next
  // failure a display change, with settings worth saving.
  StartGraphics();
  backend->refuseOpen = true;
  OpenLog();
  ExpectFatal(EndStatus([] { StartGraphics(); }), "No suitable graphics driver available!");
  EXPECT_EQ(FileLines(pathCommonData + "config.ini").at(0), "[qmth_prefs]");
}

}  // namespace
