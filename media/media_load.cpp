/*
 * Loads the game's pictures and fonts from tables whose rows name a file, its global and its cell
 * layout. LoadMedia loads the title pictures first, because the intro draws them, then the fonts,
 * whose glyph widths it measures, and last the sheets. Fonts and sheets are checked after their
 * group has been tried, and a missing one ends the program. The bar total is set before any step
 * is taken, and it includes the sounds that LoadAudio loads.
 */
#include "media/media_load.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <span>
#include <string>

#include "media/assets.h"
#include "media/intro.h"
#include "media/loading_screen.h"
#include "media/media_failure.h"
#include "platform/platform.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"

namespace {

// Must equal the number of rows LoadAudio walks through. With 3 fonts, 3 sized sheets and 21 other
// sheets the total is 27 + 20 = 47 steps, and the loading screen shows "Starting..." only when the
// progress equals that total.
constexpr int SOUND_STEPS = 20;

// TopLeft leaves the handle as the platform loaded it; Custom takes handleX and handleY from the
// row.
enum class THandle { TopLeft, Mid, Custom };

// One row of the loading table: a sheet of count cells, or a single picture
// when count is 0.
struct TImageRow {
  const char* file;
  plat::ImageRef* global;
  int cellW, cellH, count;
  THandle handle;
  float handleX = 0, handleY = 0;
  int flags = plat::DEFAULT_IMAGE_FLAGS;
};

// The title and intro pictures, loaded before the intro; not tested.
const TImageRow TITLE_ROWS[] = {
    {"title.png", &imgTitle, 0, 0, 0, THandle::Mid},
    {"titleBack.png", &imgTitleBack, 0, 0, 0, THandle::Mid},
    {"kvnLogoIntro.png", &imgLogoLarge, 0, 0, 0, THandle::Mid},
    {"progressBar.png", &imgProgress, 0, 0, 0, THandle::TopLeft},
    {"presents.png", &imgPresents, 0, 0, 0, THandle::Mid},
};

struct TFontRow {
  const char* file;
  plat::ImageRef* global;
  int cell;
  // A view of the global width array. Its size is also the number of frames requested from the
  // font file, so the two cannot drift apart.
  std::span<int> widths;
  int spaceWidth;
};

const TFontRow FONT_ROWS[] = {
    {"fontMain.png", &imgFontSmall, 24, fontWidthSmall, 8},
    {"fontRock.png", &imgFontLarge, 32, fontWidthLarge, 10},
    {"fontLargeRock.png", &imgFontRock, 64, fontWidthRock, 20},
};

// Sheets of 64 x 64 cells whose frame count is read from the file's size.
const TImageRow SIZED_ROWS[] = {
    {"nubb.png", &imgNubb, 64, 64, 0, THandle::Mid},
    {"nasties.png", &imgNasties, 64, 64, 0, THandle::Mid},
    {"mapAnim.png", &imgAnimTiles, 64, 64, 0, THandle::Mid},
};

// The Custom handles lie at the middle of the cell's top edge: 32 of 64 pixels, and 24 of 48. A
// count must not exceed the cells in its file, as LoadRow passes it on unchanged.
const TImageRow SHEET_ROWS[] = {
    {"earth.png", &imgEarth, 32, 32, 36, THandle::Mid},
    {"map64.png", &imgTiles, 64, 64, 190, THandle::Mid, 0, 0,
     plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE},
    {"borders.png", &imgBorders, 16, 16, 36, THandle::TopLeft},
    {"explosion.png", &imgExplosion, 64, 64, 10, THandle::Mid},
    {"guiButtons.png", &imgGUIButtons, 24, 24, 13, THandle::TopLeft},
    {"gameIcons.png", &imgGameIcons, 64, 64, 7, THandle::Custom, 32, 0},
    {"bubbles.png", &imgBubbles, 64, 64, 3, THandle::Mid},
    {"bar.png", &imgProgressBars, 48, 8, 3, THandle::Custom, 24, 0},
    {"gameOver.png", &imgGameOver, 0, 0, 0, THandle::Mid},
    {"timeOut.png", &imgTimeOut, 0, 0, 0, THandle::Mid},
    {"ouch.png", &imgOuch, 0, 0, 0, THandle::Mid},
    {"theEnd.png", &imgTheEnd, 0, 0, 0, THandle::Mid},
    {"gameLogo.png", &imgGameLogo, 0, 0, 0, THandle::TopLeft},
    {"kvnLogo.png", &imgLogoSmall, 0, 0, 0, THandle::TopLeft},
    {"backgrounds.png", &imgBacks, 256, 256, 4, THandle::Mid},
    {"gameBorder.png", &imgGameBorder, 128, 128, 9, THandle::TopLeft},
    {"scores.png", &imgScores, 64, 64, 6, THandle::Mid},
    {"gems.png", &imgGems, 64, 64, 6, THandle::Mid},
    {"shimmer.png", &imgShimmer, 64, 64, 21, THandle::Mid},
    {"dust.png", &imgDust, 0, 0, 0, THandle::Mid},
    {"gloop.png", &imgGloop, 32, 32, 13, THandle::Mid},
};

// One loading-bar step per font and per sheet; the title pictures load
// before the bar is shown.
constexpr int IMAGE_STEPS = int(std::size(FONT_ROWS) + std::size(SIZED_ROWS) + std::size(SHEET_ROWS));

std::string GfxPath(const char* file) {
  return pathGameData + "Gfx/" + file;
}

// Loads a row into its global, replacing what it held; an image that failed
// to load gets no handle.
void LoadRow(const TImageRow& row, int count) {
  // A count of 0 selects the single-picture loader, which ignores the cell size.
  plat::ImageRef image = count == 0 ? plat::LoadImage(GfxPath(row.file), row.flags)
                                    : plat::LoadAnimImage(GfxPath(row.file), row.cellW, row.cellH,
                                                          0, count, row.flags);
  if (image) {
    if (row.handle == THandle::Mid) plat::MidHandleImage(*image);
    if (row.handle == THandle::Custom) plat::SetImageHandle(*image, row.handleX, row.handleY);
  }
  *row.global = std::move(image);
}

// A sheet whose frame count is the number of whole cells the file holds.
// When the file cannot be read, the global keeps what it held and no step
// follows.
void LoadSizedRow(const TImageRow& row, int show) {
  // The file is opened here only for its size; LoadRow then loads it again as frames. Whole-number
  // division drops partial cells: a 650 x 128 sheet of 64 x 64 cells gives 10 * 2 = 20 frames.
  std::unique_ptr<plat::TPixmap> pixmap = plat::LoadPixmap(GfxPath(row.file));
  if (!pixmap) return;
  LoadRow(row, (pixmap->width / row.cellW) * (pixmap->height / row.cellH));
  UpdateLoadingBar(show, 0);
}

}  // namespace

// Finds each glyph's width by scanning its columns from the right until one holds a pixel that is
// not fully transparent. If the last such column is x = 13, the width is 14, which keeps any blank
// columns on the left. A glyph with no visible pixel gets 0.
void MeasureGlyphWidths(const plat::TImage& font, std::span<int> widths, int spaceWidth) {
  // The smaller count keeps both the frame lock and the array index in range; widths beyond the
  // font's frames stay as they were.
  const int glyphs = std::min(int(widths.size()), font.FrameCount());
  for (int g = 1; g < glyphs; ++g) {
    plat::TFrameLock lock(font, g);
    int width = 0;
    // The break below leaves only the column's loop; the test for width == 0 ends this one.
    for (int x = lock.Width() - 1; x >= 0 && width == 0; --x) {
      for (int y = 0; y < lock.Height(); ++y) {
        if (lock.ReadAlpha(x, y) != 0) {
          width = x + 1;
          break;
        }
      }
    }
    widths[g] = width;
  }
  // The space has no pixels to measure, so the loop starts at 1 and the caller's width is used
  // here.
  if (!widths.empty()) widths[0] = spaceWidth;
}

// A reload shows no bar and plays no intro, and on failure it saves the configuration before the
// program ends.
int LoadMedia(int reload) {
  const int show = reload ? 0 : 1;
  const bool afterStartUp = reload != 0;
  filesToLoad = IMAGE_STEPS + SOUND_STEPS + (musicCache ? 1 : 0);
  if (!reload && fullscreen) plat::HideMouse();

  for (const TImageRow& row : TITLE_ROWS) LoadRow(row, 0);
  if (!reload) Intro();

  for (const TFontRow& font : FONT_ROWS) {
    *font.global =
        plat::LoadAnimImage(GfxPath(font.file), font.cell, font.cell, 0, int(font.widths.size()));
    UpdateLoadingBar(show, 0);
  }
  // This check must come before the measuring below, which dereferences every font.
  for (const TFontRow& font : FONT_ROWS) {
    if (!*font.global) MediaFailure("Failed to load fonts", afterStartUp);
  }
  for (const TFontRow& font : FONT_ROWS) {
    MeasureGlyphWidths(**font.global, font.widths, font.spaceWidth);
  }

  for (const TImageRow& row : SIZED_ROWS) LoadSizedRow(row, show);
  for (const TImageRow& row : SHEET_ROWS) {
    LoadRow(row, row.count);
    UpdateLoadingBar(show, 0);
  }
  for (std::span<const TImageRow> rows :
       {std::span<const TImageRow>(SIZED_ROWS), std::span<const TImageRow>(SHEET_ROWS)}) {
    for (const TImageRow& row : rows) {
      // LoadRow stores even a failed result, so a sheet that loaded before a reload but fails now
      // is caught here.
      if (!*row.global) MediaFailure("Failed to load graphics", afterStartUp);
    }
  }
  WriteLog("  Success");
  return 0;
}
