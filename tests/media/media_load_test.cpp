// Image and font loading: the real pictures, glyph widths, frame counts from
// the file's size, handles and flags, the fatal routes and the reload.
#include "media/media_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>

#include "media_test_base.h"
#include "startup/paths.h"
#include "ui/profile.h"

namespace {

namespace fs = std::filesystem;
using media_fixture::WritePng;

// The tests here share one pattern: write the generated media, spoil or remove one file, call
// LoadMedia with 0 for a first load or 1 for a reload, then read the image globals, the log and
// the recorded frames.
class MediaLoadTest : public TMediaTest {
 protected:
  // Call this before replacing or removing a single file, since it writes the full set again and
  // would undo the change.
  void WriteFixture() { media_fixture::WriteMedia(data); }
  std::string Gfx(const std::string& file) { return data + "Gfx/" + file; }
  // Skips the intro: its pictures are left out of the fixture.
  void DropIntroPictures() { fs::remove(Gfx("kvnLogoIntro.png")); }
};

// An independent reading of a font file: the rightmost column with alpha in
// each cell, cells taken row by row.
std::vector<int> WidthsFromFile(const std::string& path, int cell, int count) {
  // A file that can't be read gives all zeros rather than a failure here, so callers need a check
  // of their own that some width is above 0.
  std::unique_ptr<plat::TPixmap> pixmap = plat::LoadPixmap(path);
  std::vector<int> widths(count, 0);
  if (!pixmap) return widths;
  const int columns = pixmap->width / cell;
  for (int g = 0; g < count; ++g) {
    // Example with 10 columns of 24 pixels: glyph 12 is in column 2 of row 1, so its cell starts
    // at (48, 24).
    const int left = g % columns * cell, top = g / columns * cell;
    // A width is a count of columns, hence x + 1: a glyph visible only in column 0 is 1 wide, and
    // an empty one stays 0.
    for (int x = 0; x < cell; ++x)
      for (int y = 0; y < cell; ++y)
        if (pixmap->Pixel(left + x, top + y) >> 24 != 0) widths[g] = std::max(widths[g], x + 1);
  }
  return widths;
}

TEST_F(MediaLoadTest, RealPicturesLoadWithTheirFramesHandlesAndGlyphWidths) {
  // Has to run before LoadMedia, because on success it points pathGameData at the generated
  // folder.
  if (!UseRealData()) GTEST_SKIP() << "the data folder is not generated yet";
  OpenLog();
  LoadMedia(0);
  for (plat::ImageRef* image : media_fixture::ImageGlobals()) EXPECT_TRUE(*image);
  EXPECT_EQ(Log().back(), "  Success");
  // One step for each of the 32 pictures except the five intro and title ones: 3 fonts and 24
  // others.
  EXPECT_FLOAT_EQ(loadingProgress, 27);

  struct TExpect {
    const plat::ImageRef& image;
    int cellW, cellH, frames;
    float handleX, handleY;
  };
  // A handle of half the cell centres the picture, as 32, 32 does for 64 x 64. The game icons and
  // progress bars are centred across only and hang from their top edge; fonts and borders are
  // placed by the top-left corner.
  const TExpect expected[] = {
      {imgFontSmall, 24, 24, 95, 0, 0},   {imgFontLarge, 32, 32, 59, 0, 0},
      {imgFontRock, 64, 64, 59, 0, 0},    {imgEarth, 32, 32, 36, 16, 16},
      {imgTiles, 64, 64, 190, 32, 32},    {imgBorders, 16, 16, 36, 0, 0},
      {imgExplosion, 64, 64, 10, 32, 32}, {imgGUIButtons, 24, 24, 13, 0, 0},
      {imgGameIcons, 64, 64, 7, 32, 0},   {imgBubbles, 64, 64, 3, 32, 32},
      {imgProgressBars, 48, 8, 3, 24, 0}, {imgBacks, 256, 256, 4, 128, 128},
      {imgGameBorder, 128, 128, 9, 0, 0}, {imgScores, 64, 64, 6, 32, 32},
      {imgGems, 64, 64, 6, 32, 32},       {imgShimmer, 64, 64, 21, 32, 32},
      {imgGloop, 32, 32, 13, 16, 16},
  };
  for (const TExpect& e : expected) {
    SCOPED_TRACE(e.image->path);
    EXPECT_EQ(e.image->width, e.cellW);
    EXPECT_EQ(e.image->height, e.cellH);
    EXPECT_EQ(e.image->FrameCount(), e.frames);
    EXPECT_EQ(e.image->handleX, e.handleX);
    EXPECT_EQ(e.image->handleY, e.handleY);
  }
  // Single pictures: centred but for the bar picture and the two logos of
  // the title screen.
  for (const plat::ImageRef* image : {&imgTitle, &imgTitleBack, &imgLogoLarge, &imgPresents,
                                      &imgGameOver, &imgTimeOut, &imgOuch, &imgTheEnd, &imgDust}) {
    EXPECT_EQ((*image)->handleX, float((*image)->width) / 2) << (*image)->path;
    EXPECT_EQ((*image)->handleY, float((*image)->height) / 2) << (*image)->path;
  }
  for (const plat::ImageRef* image : {&imgProgress, &imgGameLogo, &imgLogoSmall})
    EXPECT_EQ((*image)->handleX + (*image)->handleY, 0) << (*image)->path;
  // The tiles alone are mip-mapped and unmasked.
  EXPECT_EQ(imgTiles->flags, plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE);
  EXPECT_EQ(imgEarth->flags, plat::FILTEREDIMAGE | plat::MASKEDIMAGE);

  // The frame counts of the three sheets sized by their files.
  for (const plat::ImageRef* image : {&imgNubb, &imgNasties, &imgAnimTiles}) {
    std::unique_ptr<plat::TPixmap> pixmap = plat::LoadPixmap((*image)->path);
    ASSERT_TRUE(pixmap);
    // Worked out from the file itself, so the test holds for whatever sheet size the generators
    // produce: whole columns times whole rows of 64-pixel cells.
    EXPECT_EQ((*image)->FrameCount(), (pixmap->width / 64) * (pixmap->height / 64));
    EXPECT_EQ((*image)->handleX, 32);
  }

  struct TFont {
    const char* file;
    int cell;
    // A span, because the width arrays differ in length: 95 glyphs for the small font and 59 for
    // the other two.
    std::span<const int> widths;
    int space;
  };
  for (const TFont& font :
       {TFont{"fontMain.png", 24, fontWidthSmall, 8}, TFont{"fontRock.png", 32, fontWidthLarge, 10},
        TFont{"fontLargeRock.png", 64, fontWidthRock, 20}}) {
    SCOPED_TRACE(font.file);
    std::vector<int> fromFile =
        WidthsFromFile(pathGameData + "Gfx/" + font.file, font.cell, int(font.widths.size()));
    // The space has a fixed width instead of a measured one, so the comparison with the file
    // starts at glyph 1.
    EXPECT_EQ(font.widths[0], font.space);
    EXPECT_EQ(std::vector<int>(font.widths.begin() + 1, font.widths.end()),
              std::vector<int>(fromFile.begin() + 1, fromFile.end()));
    // "A" is drawn in every font.
    EXPECT_GT(font.widths['A' - 32], 0);
  }
}

// Synthetic fonts of 10 cells a row: glyph 1 is empty, glyph 2 touches the
// last column in its bottom row only, glyph 3 has colour without alpha in
// the last column and one visible pixel in column 0, and every other glyph
// g has its rightmost visible column at g mod cell. The space cell is full.
struct TFontCase {
  const char* file;
  int cell, glyphs, space;
  // Just one of the two pointers is set in each case; the arrays have different types, and the
  // test picks whichever isn't null.
  const std::array<int, FONT_GLYPHS_SMALL>* small;
  const std::array<int, FONT_GLYPHS_LARGE>* large;
};

class GlyphWidthTest : public MediaLoadTest, public ::testing::WithParamInterface<TFontCase> {};

// The glyphs probe the edges of the measurement: glyph 2 fails a scan that stops before the last
// row or column, and glyph 3 fails one that looks at colour instead of alpha or ignores an alpha
// as low as 1.
uint32_t SyntheticGlyphPixel(int g, int x, int y, int cell) {
  switch (g) {
    case 0:
      return 0xFFFFFFFFu;
    case 1:
      return 0;
    case 2:
      return x == cell - 1 && y == cell - 1 ? 0xFFFFFFFFu : 0;
    case 3:
      if (x == cell - 1) return 0x00FFFFFFu;
      return x == 0 && y == 5 ? 0x01000000u : 0;
    default:
      return x == g % cell ? 0xFFFFFFFFu : 0;
  }
}

// Must stay in step with SyntheticGlyphPixel. In a 24-pixel cell, glyph 30 is drawn in column 6
// and so is 7 wide. Glyph 0 has no case because the caller starts at 1.
int SyntheticWidth(int g, int cell) {
  switch (g) {
    case 1:
      return 0;
    case 2:
      return cell;
    case 3:
      return 1;
    default:
      return g % cell + 1;
  }
}

TEST_P(GlyphWidthTest, WidthReachesJustPastTheRightmostVisibleColumn) {
  const TFontCase& c = GetParam();
  WriteFixture();
  DropIntroPictures();
  // Rounded up so that the last, partly used row exists: 95 glyphs need 10 rows and 59 need 6.
  const int columns = 10, rows = (c.glyphs + columns - 1) / columns;
  ASSERT_TRUE(WritePng(Gfx(c.file), columns * c.cell, rows * c.cell, [&](int x, int y) {
    // Turns a sheet pixel into a glyph and a place in its cell: with 24-pixel cells, (50, 30) is
    // glyph 12 at (2, 6).
    return SyntheticGlyphPixel(y / c.cell * columns + x / c.cell, x % c.cell, y % c.cell, c.cell);
  }));
  LoadMedia(0);
  std::vector<int> widths = c.small ? std::vector<int>(c.small->begin(), c.small->end())
                                    : std::vector<int>(c.large->begin(), c.large->end());
  ASSERT_EQ(int(widths.size()), c.glyphs);
  // The synthetic space fills its whole cell, so a loader that measured it would give the cell
  // size here instead.
  EXPECT_EQ(widths[0], c.space);
  for (int g = 1; g < c.glyphs; ++g) EXPECT_EQ(widths[g], SyntheticWidth(g, c.cell)) << g;
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, GlyphWidthTest,
    ::testing::Values(TFontCase{"fontMain.png", 24, 95, 8, &fontWidthSmall, nullptr},
                      TFontCase{"fontRock.png", 32, 59, 10, nullptr, &fontWidthLarge},
                      TFontCase{"fontLargeRock.png", 64, 59, 20, nullptr, &fontWidthRock}),
    [](const ::testing::TestParamInfo<TFontCase>& info) {
      // The cell sizes 24, 32 and 64 differ, which gives each case the unique name that GoogleTest
      // requires.
      return std::to_string(info.param.cell);
    });

TEST_F(MediaLoadTest, SheetsSizedByTheirFileTakeEveryWholeCell) {
  WriteFixture();
  DropIntroPictures();
  ASSERT_TRUE(WritePng(Gfx("nubb.png"), 512, 320, 0xFF808080u));
  ASSERT_TRUE(WritePng(Gfx("nasties.png"), 600, 64, 0xFF808080u));  // 24 pixels left over
  ASSERT_TRUE(WritePng(Gfx("mapAnim.png"), 64, 640, 0xFF808080u));
  LoadMedia(0);
  // 8 columns by 5 rows; the next two are 9 whole cells across 600 pixels, and a single column of
  // 10.
  EXPECT_EQ(imgNubb->FrameCount(), 40);
  EXPECT_EQ(imgNasties->FrameCount(), 9);
  EXPECT_EQ(imgAnimTiles->FrameCount(), 10);
}

TEST_F(MediaLoadTest, TilesWithTooFewCellsEndTheProgramAfterEveryRowWasTried) {
  WriteFixture();
  DropIntroPictures();
  ASSERT_TRUE(WritePng(Gfx("map64.png"), 16 * 64, 11 * 64, 0xFF808080u));  // 176 cells
  OpenLog();
  // EndStatus turns the program's end into a return value, so the state left behind can still be
  // checked below. The log must already be open, as ExpectFatal looks for its file.
  ExpectFatal(EndStatus([] { LoadMedia(0); }), "Failed to load graphics");
  EXPECT_FALSE(imgTiles);
  EXPECT_TRUE(imgGloop);  // the last row was still loaded
  // The rejected tiles still took their step, unlike a missing monster sheet, which takes none.
  EXPECT_FLOAT_EQ(loadingProgress, 27);
  const std::vector<std::string> log = Log();
  EXPECT_EQ(std::find(log.begin(), log.end(), "  Success"), log.end());
}

TEST_F(MediaLoadTest, AMissingFontEndsTheProgramOnceAllThreeWereTried) {
  WriteFixture();
  DropIntroPictures();
  fs::remove(Gfx("fontRock.png"));
  OpenLog();
  ExpectFatal(EndStatus([] { LoadMedia(0); }), "Failed to load fonts");
  // fontRock.png fills imgFontLarge, while imgFontRock comes from fontLargeRock.png, the font
  // after the missing one. Its presence shows that loading went on past the failure.
  EXPECT_TRUE(imgFontRock);
  EXPECT_FLOAT_EQ(loadingProgress, 3);
  EXPECT_FALSE(imgNubb);  // nothing after the fonts
  // A failed first load saves no configuration; only a failed reload does.
  EXPECT_FALSE(fs::exists(pathCommonData + "config.ini"));
}

TEST_F(MediaLoadTest, FirstLoadWithoutTheMonstersTakesNoStepForThemAndFails) {
  WriteFixture();
  DropIntroPictures();
  fs::remove(Gfx("nasties.png"));
  OpenLog();
  ExpectFatal(EndStatus([] { LoadMedia(0); }), "Failed to load graphics");
  // One short of the full 27: the missing sheet is passed over without a step, and the rows after
  // it still load.
  EXPECT_FLOAT_EQ(loadingProgress, 26);
  EXPECT_TRUE(imgGloop);
}

TEST_F(MediaLoadTest, MissingTitlePicturesAreNoFailure) {
  WriteFixture();
  for (const char* file :
       {"title.png", "titleBack.png", "kvnLogoIntro.png", "progressBar.png", "presents.png"})
    fs::remove(Gfx(file));
  LoadMedia(0);
  EXPECT_FALSE(imgTitle);
  EXPECT_TRUE(imgGloop);
  // Loading frames are recognised by their text, so they are counted even with the title pictures
  // gone.
  EXPECT_EQ(LoadingFrames(), 27);
  EXPECT_TRUE(backend->messageBoxes.empty());
}

TEST_F(MediaLoadTest, ReloadWithoutTheMonsterSheetKeepsTheOldFrames) {
  WriteFixture();
  DropIntroPictures();
  LoadMedia(0);
  // Kept from the first load, to tell afterwards which globals the reload replaced.
  const plat::ImageRef monsters = imgNasties;
  const plat::ImageRef tiles = imgTiles;
  const size_t frames = backend->frames.size();
  const std::vector<std::string> pointer = backend->pointerLog;

  fs::remove(Gfx("nasties.png"));
  LoadMedia(1);
  EXPECT_EQ(imgNasties, monsters);
  EXPECT_NE(imgTiles, tiles);  // every other file is loaded again
  // The inequality above would also hold for an empty reference, so this confirms that new tiles
  // were really loaded.
  EXPECT_TRUE(imgTiles);
  // No intro, no loading screen, no step, the pointer left alone.
  EXPECT_EQ(backend->frames.size(), frames);
  // Still the total of the first load; a reload that took steps would have pushed it past 27.
  EXPECT_FLOAT_EQ(loadingProgress, 27);
  EXPECT_EQ(backend->pointerLog, pointer);
  EXPECT_TRUE(backend->messageBoxes.empty());
}

TEST_F(MediaLoadTest, FailedReloadSavesTheConfigurationAndProfilesBeforeEnding) {
  WriteFixture();
  DropIntroPictures();
  TProfile::Init();  // the run's profile, named in the saved file
  LoadMedia(0);
  // Shows that the file found later was written by the failed reload and not by the first load.
  ASSERT_FALSE(fs::exists(pathCommonData + "config.ini"));
  fs::remove(Gfx("map64.png"));
  OpenLog();
  ExpectFatal(EndStatus([] { LoadMedia(1); }), "Failed to load graphics");
  const std::vector<std::string> config = FileLines(pathCommonData + "config.ini");
  ASSERT_FALSE(config.empty());
  EXPECT_EQ(config.at(0), "[qmth_prefs]");
  EXPECT_NE(std::find(config.begin(), config.end(), "Anna"), config.end());
}

TEST_F(MediaLoadTest, FirstLoadInFullScreenHidesThePointerBeforeAnythingIsShown) {
  WriteFixture();
  fullscreen = 1;
  // Drops the calls recorded during set-up, so that the first entry comes from LoadMedia.
  backend->pointerLog.clear();
  LoadMedia(0);
  ASSERT_FALSE(backend->pointerLog.empty());
  EXPECT_EQ(backend->pointerLog.front(), "hide");
  EXPECT_FALSE(backend->pointerVisible);
}

TEST_F(MediaLoadTest, TheIntroPlaysBetweenTheTitlePicturesAndTheFonts) {
  WriteFixture();
  OpenLog();
  LoadMedia(0);
  const std::vector<std::string> log = Log();
  auto intro = std::find(log.begin(), log.end(), "  Playing intro sequence...");
  ASSERT_NE(intro, log.end());
  EXPECT_EQ(*(intro + 1), "    Done");
  EXPECT_EQ(*(intro + 2), "  Success");
  // Fatal on failure because the next lines index the frames: 0 to 899 are the intro, and 900 to
  // 926 are the loading screen, one for each step.
  ASSERT_EQ(backend->frames.size(), 900u + 27u);
  EXPECT_FALSE(IsLoadingFrame(backend->frames[899]));
  EXPECT_TRUE(IsLoadingFrame(backend->frames[900]));
}

}  // namespace
