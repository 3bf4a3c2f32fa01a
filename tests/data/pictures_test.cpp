// The generated pictures, fonts and animation tables, loaded the way the game
// loads them: every image holds the cells it is drawn from, every glyph has a
// width, and every frame the two animation tables name exists in its sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/image.h"
#include "startup/anims.h"
#include "startup/config_paras.h"

namespace {

const std::string GFX = std::string(QUARMOTH_BINARY_DIR) + "/data/Gfx/";

struct TSheetSpec {
  const char* file;
  int cellW, cellH;
  int frames;  // 0: a single picture; -1: as many 64 x 64 cells as the file holds
};

const TSheetSpec SHEETS[] = {
    {"title.png", 0, 0, 0},          {"titleBack.png", 0, 0, 0},
    {"kvnLogoIntro.png", 0, 0, 0},   {"progressBar.png", 0, 0, 0},
    {"presents.png", 0, 0, 0},       {"fontMain.png", 24, 24, 95},
    {"fontRock.png", 32, 32, 59},    {"fontLargeRock.png", 64, 64, 59},
    {"nubb.png", 64, 64, -1},        {"nasties.png", 64, 64, -1},
    {"mapAnim.png", 64, 64, -1},     {"earth.png", 32, 32, 36},
    {"map64.png", 64, 64, 190},      {"borders.png", 16, 16, 36},
    {"explosion.png", 64, 64, 10},   {"guiButtons.png", 24, 24, 13},
    {"gameIcons.png", 64, 64, 7},    {"bubbles.png", 64, 64, 3},
    {"bar.png", 48, 8, 3},           {"gameOver.png", 0, 0, 0},
    {"timeOut.png", 0, 0, 0},        {"ouch.png", 0, 0, 0},
    {"theEnd.png", 0, 0, 0},         {"gameLogo.png", 0, 0, 0},
    {"kvnLogo.png", 0, 0, 0},        {"backgrounds.png", 256, 256, 4},
    {"gameBorder.png", 128, 128, 9}, {"scores.png", 64, 64, 6},
    {"gems.png", 64, 64, 6},         {"shimmer.png", 64, 64, 21},
    {"dust.png", 0, 0, 0},           {"gloop.png", 32, 32, 13},
};

// Frames in a sheet loaded as 64 x 64 cells, counted the way the game counts
// them: whole cells across times whole cells down.
int CellsInFile(const std::string& file) {
  auto pixmap = plat::LoadPixmap(GFX + file);
  return pixmap ? (pixmap->width / 64) * (pixmap->height / 64) : 0;
}

bool FrameHasInk(const plat::TImage& image, int frame) {
  plat::TFrameLock lock(image, frame);
  for (int y = 0; y < lock.Height(); ++y)
    for (int x = 0; x < lock.Width(); ++x)
      if (lock.ReadAlpha(x, y) != 0) return true;
  return false;
}

class SheetTest : public testing::TestWithParam<TSheetSpec> {};

TEST_P(SheetTest, LoadsWithItsCellsAndFrames) {
  const TSheetSpec& spec = GetParam();
  const int flags = std::string(spec.file) == "map64.png"
                        ? plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE
                        : plat::DEFAULT_IMAGE_FLAGS;
  if (spec.frames == 0) {
    plat::ImageRef image = plat::LoadImage(GFX + spec.file, flags);
    ASSERT_TRUE(image) << spec.file;
    EXPECT_EQ(image->FrameCount(), 1);
    EXPECT_GT(image->width, 0);
    EXPECT_TRUE(FrameHasInk(*image, 0)) << spec.file << " is blank";
    return;
  }
  const int frames = spec.frames > 0 ? spec.frames : CellsInFile(spec.file);
  ASSERT_GT(frames, 0) << spec.file;
  plat::ImageRef image =
      plat::LoadAnimImage(GFX + spec.file, spec.cellW, spec.cellH, 0, frames, flags);
  ASSERT_TRUE(image) << spec.file << " holds fewer than " << frames << " cells";
  EXPECT_EQ(image->width, spec.cellW);
  EXPECT_EQ(image->height, spec.cellH);
  EXPECT_EQ(image->FrameCount(), frames);
}

INSTANTIATE_TEST_SUITE_P(Gfx, SheetTest, testing::ValuesIn(SHEETS),
                         [](const testing::TestParamInfo<TSheetSpec>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

TEST(TileSheetTest, CarriesItsOwnAlphaBecauseItIsLoadedUnmasked) {
  auto pixmap = plat::LoadPixmap(GFX + "map64.png");
  ASSERT_TRUE(pixmap);
  EXPECT_TRUE(pixmap->hasAlpha);
  // Frame 0 is the blank tile of empty cells: fully transparent.
  plat::ImageRef tiles = plat::LoadAnimImage(GFX + "map64.png", 64, 64, 0, 190,
                                             plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE);
  ASSERT_TRUE(tiles);
  EXPECT_FALSE(FrameHasInk(*tiles, 0));
  // The frames the drawing code names directly are all drawn: pad symbols,
  // pointer and steering arrows, boulder shading, stars, monster marker.
  for (int frame :
       {163, 164, 165, 166, 167, 168, 169, 170, 171, 173, 174, 175, 176, 177, 178, 179}) {
    EXPECT_TRUE(FrameHasInk(*tiles, frame)) << "map64 frame " << frame;
  }
}

// Luminance 0..255 of a straight ARGB pixel.
double Luma(uint32_t p) {
  return 0.2126 * double(p >> 16 & 255) + 0.7152 * double(p >> 8 & 255) + 0.0722 * double(p & 255);
}

// The dark pixels of a frame (outlines, holes, marks): what is left of a
// picture for a player who cannot tell its colours apart.
std::vector<bool> DarkShape(const plat::TImage& image, int frame) {
  plat::TFrameLock lock(image, frame);
  std::vector<bool> dark;
  for (int y = 0; y < lock.Height(); ++y)
    for (int x = 0; x < lock.Width(); ++x) {
      const uint32_t p = lock.ReadPixel(x, y);
      dark.push_back((p >> 24) > 128 && Luma(p) < 40);
    }
  return dark;
}

// The four keys, and the four safes they open, tell their colour by a mark
// too: their dark shapes differ from one another, not only their colours.
TEST(TileSheetTest, KeysAndSafesCarryAMarkOfTheirColour) {
  plat::ImageRef tiles = plat::LoadAnimImage(GFX + "map64.png", 64, 64, 0, 190,
                                             plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE);
  ASSERT_TRUE(tiles);
  for (int first : {4, 8}) {  // the safes, then the keys
    for (int a = 0; a < 4; ++a)
      for (int b = a + 1; b < 4; ++b) {
        const std::vector<bool> one = DarkShape(*tiles, first + a),
                                two = DarkShape(*tiles, first + b);
        int differ = 0;
        for (size_t i = 0; i < one.size(); ++i) differ += one[i] != two[i];
        EXPECT_GE(differ, 25) << "frames " << first + a << " and " << first + b;
      }
  }
}

// The open time door leaves the middle of its cell clear: the game draws the
// door's last seconds there.
TEST(TileSheetTest, OpenTimeDoorLeavesRoomForItsCount) {
  plat::ImageRef tiles = plat::LoadAnimImage(GFX + "map64.png", 64, 64, 0, 190,
                                             plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE);
  ASSERT_TRUE(tiles);
  plat::TFrameLock lock(*tiles, 13);
  for (int y = 25; y < 42; ++y)
    for (int x = 24; x < 40; ++x) ASSERT_EQ(lock.ReadAlpha(x, y), 0) << x << ", " << y;
}

// Every score picture's number stands as tall as the others and no larger
// reward is dimmer than a smaller one.
TEST(ScorePicturesTest, LargerRewardsAreNotSmallerOrDimmer) {
  plat::ImageRef scores = plat::LoadAnimImage(GFX + "scores.png", 64, 64, 0, 6);
  ASSERT_TRUE(scores);
  int lastHeight = 0;
  double lastLight = 0;
  for (int f = 0; f < 5; ++f) {  // +50 to +5000; the last is the bonus star
    plat::TFrameLock lock(*scores, f);
    int top = 64, bottom = -1;
    double light = 0;
    int lit = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) {
        const uint32_t p = lock.ReadPixel(x, y);
        if ((p >> 24) < 128) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        if (Luma(p) > 60) light += Luma(p), ++lit;  // the face, not the outline
      }
    ASSERT_GT(lit, 0) << "frame " << f;
    const int height = bottom - top + 1;
    light /= lit;
    EXPECT_GE(height, lastHeight - 1) << "frame " << f;
    if (f > 0) {
      EXPECT_GE(light, lastLight * 0.85) << "frame " << f;
    }
    lastHeight = height;
    lastLight = light;
  }
}

// The cave backdrops: no layering that repeats down the screen at a regular
// spacing (the rows' mean brightness does not correlate with itself at any
// shift), and dug-out space dark enough for the earth to stand out on it.
TEST(BackdropTest, NoRegularBandsAndEarthStandsOut) {
  plat::ImageRef backs = plat::LoadAnimImage(GFX + "backgrounds.png", 256, 256, 0, 4);
  plat::ImageRef earth = plat::LoadAnimImage(GFX + "earth.png", 32, 32, 0, 36);
  ASSERT_TRUE(backs);
  ASSERT_TRUE(earth);
  // Mean colour of a frame, red, green, blue.
  auto meanColour = [](const plat::TImage& image, int frame) {
    plat::TFrameLock lock(image, frame);
    std::vector<double> rgb(3, 0.0);
    const double n = double(lock.Width()) * lock.Height();
    for (int y = 0; y < lock.Height(); ++y)
      for (int x = 0; x < lock.Width(); ++x)
        for (int k = 0; k < 3; ++k)
          rgb[k] += double(lock.ReadPixel(x, y) >> (16 - 8 * k) & 255) / n;
    return rgb;
  };
  const std::vector<double> soil = meanColour(*earth, 0);
  for (int f = 0; f < 4; ++f) {
    plat::TFrameLock lock(*backs, f);
    std::vector<double> rows(256, 0.0);
    double mean = 0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) rows[y] += Luma(lock.ReadPixel(x, y)) / 256;
      mean += rows[y] / 256;
    }
    double variance = 0;
    for (double& r : rows) variance += (r - mean) * (r - mean), r -= mean;
    ASSERT_GT(variance, 0);
    // Past the shift where the rows stop resembling their neighbours, a
    // regular layering shows as the rows resembling those one band away.
    bool apart = false;
    for (int shift = 1; shift <= 128; ++shift) {
      double c = 0;
      for (int y = 0; y < 256; ++y) c += rows[y] * rows[(y + shift) % 256];
      c /= variance;
      if (c < 0) apart = true;
      if (apart) {
        EXPECT_LT(c, 0.35) << "backdrop " << f << " bands every " << shift << " rows";
      }
    }
    // Earth is lighter than the dug-out space behind it and of another
    // colour: their mean colours lie well apart.
    const std::vector<double> back = meanColour(*backs, f);
    const double apartBy = std::hypot(soil[0] - back[0], soil[1] - back[1], soil[2] - back[2]);
    EXPECT_GE(apartBy, 72) << "backdrop " << f << " against the earth";
  }
}

struct TFontSpec {
  const char* file;
  int cell;
  int glyphs;
};

void PrintTo(const TFontSpec& spec, std::ostream* out) {
  *out << spec.file;
}

class FontTest : public testing::TestWithParam<TFontSpec> {};

// Measured as the game measures: rightmost column with a visible pixel, + 1.
int GlyphWidth(const plat::TImage& font, int glyph) {
  plat::TFrameLock lock(font, glyph);
  for (int x = lock.Width() - 1; x >= 0; --x)
    for (int y = 0; y < lock.Height(); ++y)
      if (lock.ReadAlpha(x, y) != 0) return x + 1;
  return 0;
}

bool RowHasInk(const plat::TImage& image, int frame, int y) {
  plat::TFrameLock lock(image, frame);
  for (int x = 0; x < lock.Width(); ++x)
    if (lock.ReadAlpha(x, y) != 0) return true;
  return false;
}

TEST_P(FontTest, EveryPrintableGlyphHasAWidthInsideItsCell) {
  const TFontSpec& spec = GetParam();
  plat::ImageRef font = plat::LoadAnimImage(GFX + spec.file, spec.cell, spec.cell, 0, spec.glyphs);
  ASSERT_TRUE(font);
  for (int g = 1; g < spec.glyphs; ++g) {
    const int width = GlyphWidth(*font, g);
    EXPECT_GT(width, 0) << spec.file << " glyph '" << char(32 + g) << "'";
    // A glyph reaching the last column, the first row or the last row was
    // cut off by its cell: a descender, a tail or a shadow is missing.
    EXPECT_LT(width, spec.cell) << spec.file << " glyph '" << char(32 + g) << "'";
    EXPECT_FALSE(RowHasInk(*font, g, 0)) << spec.file << " glyph '" << char(32 + g) << "'";
    EXPECT_FALSE(RowHasInk(*font, g, spec.cell - 1))
        << spec.file << " glyph '" << char(32 + g) << "'";
  }
  EXPECT_FALSE(FrameHasInk(*font, 0)) << "the space is blank";
}

// The game tints the fonts by multiplying them with yellow, white and pale
// label colours; a grey face would come out olive. The face (what is not the
// dark outline or shadow, counting the blend at its edge) is light.
TEST_P(FontTest, FaceIsLightEnoughToTakeATint) {
  const TFontSpec& spec = GetParam();
  plat::ImageRef font = plat::LoadAnimImage(GFX + spec.file, spec.cell, spec.cell, 0, spec.glyphs);
  ASSERT_TRUE(font);
  std::vector<int> face;
  for (int g = 1; g < spec.glyphs; ++g) {
    plat::TFrameLock lock(*font, g);
    for (int y = 0; y < lock.Height(); ++y)
      for (int x = 0; x < lock.Width(); ++x) {
        const uint32_t p = lock.ReadPixel(x, y);
        if ((p >> 24) != 255) continue;
        const int dimmest = std::min({int(p >> 16 & 255), int(p >> 8 & 255), int(p & 255)});
        if (dimmest >= 80) face.push_back(dimmest);
      }
  }
  ASSERT_FALSE(face.empty());
  std::sort(face.begin(), face.end());
  // A grey base (a median near 150) is what turned the yellow titles olive.
  EXPECT_GE(face[face.size() / 2], 175) << spec.file;
}

INSTANTIATE_TEST_SUITE_P(Gfx, FontTest,
                         testing::Values(TFontSpec{"fontMain.png", 24, 95},
                                         TFontSpec{"fontRock.png", 32, 59},
                                         TFontSpec{"fontLargeRock.png", 64, 59}),
                         [](const testing::TestParamInfo<TFontSpec>& info) {
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// The drawing layer's own font: each glyph in its cell with room to spare,
// descenders below the baseline, and the white ink ringed in translucent
// black, so white text reads over the brightest picture and black text keeps
// its shape.
TEST(BuiltinFontTest, GlyphsKeepTheirDescendersAndOutlineInsideTheCell) {
  const plat::TImage& font = *plat::BuiltinFontImage();
  ASSERT_EQ(font.FrameCount(), 95);
  auto isInk = [&](int g, int x, int y) { return (font.Pixel(g, x, y) & 0xFFFFFFu) != 0; };
  auto lowestInk = [&](char c) {
    for (int y = font.height - 1; y >= 0; --y)
      for (int x = 0; x < font.width; ++x)
        if (isInk(c - 32, x, y)) return y;
    return -1;
  };
  for (int g = 1; g < 95; ++g) {
    SCOPED_TRACE(std::string("glyph '") + char(32 + g) + "'");
    EXPECT_TRUE(FrameHasInk(font, g));
    EXPECT_FALSE(RowHasInk(font, g, 0));
    EXPECT_FALSE(RowHasInk(font, g, font.height - 1));
    EXPECT_LT(GlyphWidth(font, g), font.width);
    // Every neighbour of the ink is ink or a black at least half opaque.
    for (int y = 1; y + 1 < font.height; ++y)
      for (int x = 1; x + 1 < font.width; ++x) {
        if (!isInk(g, x, y)) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const uint32_t p = font.Pixel(g, x + dx, y + dy);
            EXPECT_TRUE(isInk(g, x + dx, y + dy) || ((p & 0xFFFFFFu) == 0 && (p >> 24) >= 128))
                << x + dx << ", " << y + dy;
          }
      }
  }
  const int baseline = lowestInk('o');
  for (char c : {'H', 'x', 'a', '0'}) EXPECT_EQ(lowestInk(c), baseline) << c;
  for (char c : {'g', 'j', 'p', 'q', 'y', ',', ';'}) EXPECT_GT(lowestInk(c), baseline + 1) << c;
}

// Frames of one animation row (column 1 up to the end mark).
std::vector<int> RowFrames(const int* row, int columns) {
  std::vector<int> frames;
  for (int c = 1; c < columns && row[c] >= 0; ++c) frames.push_back(row[c]);
  return frames;
}

TEST(AnimationTableTest, CharacterRowsNameFramesOfTheirSheets) {
  ASSERT_TRUE(ReadCharacterAnims(GFX + "animData.ini"));
  const int nubbFrames = CellsInFile("nubb.png");
  const int nastyFrames = CellsInFile("nasties.png");
  for (int r = 0; r < NUBB_ANIMS; ++r) {
    EXPECT_GE(nubbAnims[r][0], 0) << "player row " << r;
    const std::vector<int> frames = RowFrames(nubbAnims[r], NUBB_ANIM_COLUMNS);
    EXPECT_FALSE(frames.empty()) << "player row " << r;
    for (int f : frames) EXPECT_LT(f, nubbFrames) << "player row " << r;
  }
  EXPECT_GE(nubbCollisionImage, 0);
  EXPECT_LT(nubbCollisionImage, nubbFrames);
  // Monsters walk with a row per direction; every row ticks at least once
  // per frame, or it would stand on its first frame.
  EXPECT_EQ(monsterType, mTypeAnimated);
  EXPECT_GE(imgEye, 0);
  EXPECT_LT(imgEye + 1, nastyFrames);
  for (int r = 0; r < MONSTER_ANIMS; ++r) {
    EXPECT_GE(monsterAnims[r][0], 1) << "monster row " << r;
    const std::vector<int> frames = RowFrames(monsterAnims[r], MONSTER_ANIM_COLUMNS);
    EXPECT_FALSE(frames.empty()) << "monster row " << r;
    for (int f : frames) EXPECT_LT(f, nastyFrames) << "monster row " << r;
  }
  // The pulsators animate frames rather than pulse in size.
  EXPECT_NE(monsterAnims[mAnimPulsator][2], -2);
  // Frame 0 stands for every monster in touch tests: it must have a body.
  plat::ImageRef nasties = plat::LoadAnimImage(GFX + "nasties.png", 64, 64, 0, nastyFrames);
  ASSERT_TRUE(nasties);
  EXPECT_TRUE(FrameHasInk(*nasties, 0));
}

TEST(AnimationTableTest, TileRowsNameFramesOfTheAnimatedTiles) {
  std::ifstream file(GFX + "tileData.ini", std::ios::binary);
  ASSERT_TRUE(file);
  const int sheetFrames = CellsInFile("mapAnim.png");
  std::vector<bool> animated(169, false);
  std::string line;
  while (std::getline(file, line)) {
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "lines end with CR LF";
    if (line[0] < '0' || line[0] > '9') continue;
    GetConfigParas(line);
    const int code = tempVars[0], delay = tempVars[1], count = tempVars[2];
    ASSERT_GE(code, 0);
    ASSERT_LE(code, 168);
    EXPECT_GE(delay, 1) << "code " << code << " would never leave its first frame";
    ASSERT_GE(count, 1);
    ASSERT_LE(count, 125);
    for (int i = 0; i < count; ++i) {
      EXPECT_GE(tempVars[3 + i], 0) << "code " << code;
      EXPECT_LT(tempVars[3 + i], sheetFrames) << "code " << code;
    }
    animated[code] = true;
  }
  // Gloop and pad targets are drawn through their animations without a test;
  // the live exit switch has no picture but its animation.
  EXPECT_TRUE(animated[21]) << "GLOOP";
  EXPECT_TRUE(animated[167]) << "PAD_TARGET";
  EXPECT_TRUE(animated[35]) << "EXIT_SWITCH_ACTIVE";
}

}  // namespace
