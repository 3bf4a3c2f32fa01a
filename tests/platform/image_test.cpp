// Loading PNG files: colour types and bit depths, the black mask, cutting a
// sheet into cells, handles and reading pixels through a frame lock.
#include "platform/image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

using plat::DEFAULT_IMAGE_FLAGS;
using plat::FILTEREDIMAGE;
using plat::MASKEDIMAGE;
using plat::MIPMAPPEDIMAGE;

// Colours are 0xAARRGGBB, the layout in which Pixel and ReadPixel hand them back. All five are
// fully opaque.
constexpr uint32_t RED = 0xffff0000;
constexpr uint32_t GREEN = 0xff00ff00;
constexpr uint32_t BLUE = 0xff0000ff;
constexpr uint32_t BLACK = 0xff000000;
constexpr uint32_t WHITE = 0xffffffff;

// How a fixture file is stored.
struct TPngFormat {
  // The cases fill this struct by position, as in {type, depth, interlaced, colour}, so the order
  // of the fields matters, and fields left out keep their defaults. No transparent colour is -1
  // and not 0, because 0 is black, a colour that could be marked.
  int colorType = PNG_COLOR_TYPE_RGB;
  int bitDepth = 8;
  bool interlaced = false;
  // RGB and grey files: this colour (0xRRGGBB) is marked transparent by a
  // tRNS chunk. Palette files get a tRNS chunk when a pixel is not opaque.
  int transparentColour = -1;
};

// The libpng calls of the writer; nothing here has a destructor, so an
// error's jump back skips none.
bool EncodePng(png_structp png, png_infop info, FILE* file, int width, int height,
               const TPngFormat& format, std::vector<png_color>& palette,
               std::vector<png_byte>& paletteAlpha, std::vector<png_bytep>& rows) {
  // An error inside libpng jumps back to this point, where setjmp then returns nonzero and the
  // function gives up with false. The caller still owns png, info and file and releases them in
  // either case.
  if (setjmp(png_jmpbuf(png))) return false;
  const int type = format.colorType, depth = format.bitDepth;
  png_init_io(png, file);
  // The header has to be set first, since the palette and transparency calls below depend on it.
  // Everything set before png_write_info goes out ahead of the picture data, where PNG requires
  // PLTE and tRNS to be.
  png_set_IHDR(png, info, width, height, depth, type,
               format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color_16 trans{};
  if (type == PNG_COLOR_TYPE_PALETTE) {
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    // A palette whose entries are all opaque gets no tRNS chunk, so the file reads back as one
    // without alpha. The palette8 case relies on this when it expects hasAlpha to be false.
    bool anyTransparent = false;
    for (png_byte a : paletteAlpha) anyTransparent |= a != 255;
    if (anyTransparent) {
      png_set_tRNS(png, info, paletteAlpha.data(), int(paletteAlpha.size()), nullptr);
    }
  } else if (format.transparentColour >= 0) {
    const unsigned c = unsigned(format.transparentColour);
    // The marked colour is compared with whole samples, so in 16-bit files it needs the same
    // widening as the pixels: 0x7f * 257 = 0x7f7f. Any other factor would match no pixel.
    const unsigned scale = depth == 16 ? 257 : 1;
    trans.red = png_uint_16(((c >> 16) & 0xff) * scale);
    trans.green = png_uint_16(((c >> 8) & 0xff) * scale);
    trans.blue = png_uint_16((c & 0xff) * scale);
    // Grey files use only this field. It comes from red, just as WritePngFile takes grey samples
    // from the red channel.
    trans.gray = trans.red;
    png_set_tRNS(png, info, nullptr, 0, &trans);
  }
  png_write_info(png, info);
  // The rows stay complete and in normal order for interlaced files too; libpng picks the pixels
  // of each Adam7 pass out of them.
  if (format.interlaced) png_set_interlace_handling(png);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

// Writes 0xAARRGGBB pixels in the given format (dropping alpha, taking grey
// from the red channel, building a palette, widening samples to 16 bits).
bool WritePngFile(const std::string& path, int width, int height,
                  const std::vector<uint32_t>& pixels, const TPngFormat& format) {
  const int type = format.colorType;
  const int depth = format.bitDepth;
  const bool alpha = (type & PNG_COLOR_MASK_ALPHA) != 0;
  const bool colour = (type & PNG_COLOR_MASK_COLOR) != 0;

  std::vector<png_color> palette;
  std::vector<png_byte> paletteAlpha;
  // Maps a whole pixel, alpha included, to its palette entry, in order of first appearance. The
  // same colour with two alphas takes two entries, as BLACK and 0x80000000 do. The number of
  // distinct pixels must fit the bit depth: at most 2 for depth 1 and 16 for depth 4.
  std::map<uint32_t, int> paletteIndex;
  if (type == PNG_COLOR_TYPE_PALETTE) {
    for (uint32_t pixel : pixels) {
      if (paletteIndex.count(pixel)) continue;
      paletteIndex[pixel] = int(palette.size());
      palette.push_back({png_byte(pixel >> 16), png_byte(pixel >> 8), png_byte(pixel)});
      paletteAlpha.push_back(png_byte(pixel >> 24));
    }
  }

  // Samples of one row, widened to 16 bits where asked, then packed.
  std::vector<std::vector<png_byte>> rows(height);
  for (int y = 0; y < height; ++y) {
    std::vector<unsigned> samples;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[size_t(y) * width + x];
      const unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      // This check must come before colour is used: the palette type also has the colour bit set,
      // and its pixels would otherwise be written as three samples. Every pixel was entered in the
      // map above, so the lookup adds nothing new.
      if (type == PNG_COLOR_TYPE_PALETTE) {
        samples.push_back(paletteIndex[p]);
        continue;
      }
      // PNG stores the samples of a pixel as red, green, blue or as a single grey, with alpha
      // last.
      std::vector<unsigned> channels =
          colour ? std::vector<unsigned>{r, g, b} : std::vector<unsigned>{r};
      if (alpha) channels.push_back(a);
      for (unsigned c : channels) {
        // Multiplying by 257 repeats the byte, so 0x12 becomes 0x1212 and 0xff becomes the full
        // 0xffff. Depths below 8 keep only the top bits: at depth 1, 255 >> 7 = 1 for white and 0
        // for black.
        samples.push_back(depth == 16 ? c * 257 : depth < 8 ? c >> (8 - depth) : c);
      }
    }
    std::vector<png_byte>& row = rows[y];
    if (depth == 16) {
      // PNG stores 16-bit samples with the high byte first.
      for (unsigned s : samples) row.push_back(png_byte(s >> 8)), row.push_back(png_byte(s));
    } else {
      int bits = 0;
      for (unsigned s : samples) {
        // A new byte starts after every 8 bits, and samples fill it from the high bits down. At
        // depth 4 the samples 3 and 10 are shifted by 4 and 0 and give 0x3a. At depth 8 the shift
        // is 0 and each sample gets its own byte. Each row begins on a fresh byte, as PNG demands,
        // and unused bits at its end stay 0.
        if (bits % 8 == 0) row.push_back(0);
        row.back() |= png_byte(s << (8 - depth - bits % 8));
        bits += depth;
      }
    }
  }
  std::vector<png_bytep> rowPointers;
  // These pointers lead into the row buffers, so no row may grow from here until the file is
  // written.
  for (auto& row : rows) rowPointers.push_back(row.data());

  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const bool ok =
      EncodePng(png, info, file, width, height, format, palette, paletteAlpha, rowPointers);
  // Runs after success and failure alike, since EncodePng reports errors by its return value and
  // never releases anything itself.
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
  return ok;
}

// Fixture files go to a folder of this process's own, so test programs run
// side by side never share one; it is removed when the program ends.
class TFixtureFolder {
 public:
  // The path ends in a slash, so TempPath can simply append a file name.
  TFixtureFolder()
      : path_(testing::TempDir() + "quarmoth_image_" + std::to_string(getpid()) + "/") {
    std::filesystem::create_directories(path_);
  }
  // The overload with an error code reports trouble through it and does not throw for file system
  // errors. An exception leaving a destructor would end the program.
  ~TFixtureFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::string TempPath(const std::string& name) {
  // Created at the first call and shared by all tests of the run, so two fixtures of the same name
  // overwrite each other. Names must differ unless the content is the same.
  static const TFixtureFolder folder;
  return folder.Path() + name + ".png";
}

// Returns the path even when writing failed. The failure is recorded here and the test goes on, so
// callers still have to check what they load.
std::string WriteFixture(const std::string& name, int width, int height,
                         const std::vector<uint32_t>& pixels, TPngFormat format = {}) {
  const std::string path = TempPath(name);
  EXPECT_TRUE(WritePngFile(path, width, height, pixels, format)) << path;
  return path;
}

// --- decoding ---------------------------------------------------------------

struct TDecodeCase {
  const char* name;
  TPngFormat format;
  std::vector<uint32_t> written;   // 4 x 2 pixels
  std::vector<uint32_t> expected;  // as decoded
  // The expected hasAlpha, which is true for files with an alpha channel or a tRNS chunk. The same
  // property decides further down whether black may be masked.
  bool hasAlpha;
};

std::vector<TDecodeCase> DecodeCases() {
  // Values such as 0xff123456 have three different channels, so red and blue swapped in decoding
  // would fail.
  const std::vector<uint32_t> colours = {RED,        GREEN,      BLUE,       BLACK,
                                         0xff123456, 0xff808080, 0xfffedcba, WHITE};
  const std::vector<uint32_t> greys = {BLACK,      0xff111111, 0xff222222, 0xff7f7f7f,
                                       0xff808080, 0xffaaaaaa, 0xfffefefe, WHITE};
  // These have to come back exactly as written, so colour under a low alpha may be neither
  // multiplied by it nor cleared: 0x01020304 stays as it is. The eight values are all different,
  // which still fits the 16 entries of the 4-bit palette case.
  const std::vector<uint32_t> translucent = {0x80ff0000, 0x00000000, 0x01020304, BLACK,
                                             0xff123456, 0x7f808080, 0xfefedcba, WHITE};
  const std::vector<uint32_t> greyAlpha = {0x80000000, 0x00111111, 0xff222222, 0x017f7f7f,
                                           0xff808080, 0x40aaaaaa, 0xfffefefe, WHITE};
  // Only two colours, because this list also serves the 1-bit grey and palette cases.
  const std::vector<uint32_t> blackWhite = {BLACK, WHITE, WHITE, BLACK, WHITE, BLACK, BLACK, WHITE};
  // tRNS on an RGB file: the marked colour reads back with alpha 0.
  std::vector<uint32_t> rgbKeyed = colours;
  // Entry 0 is RED, the colour that the rgb_trns cases mark as 0xff0000; only its alpha changes.
  // This index and the 3 for 0x7f7f7f below must follow if the lists are reordered.
  rgbKeyed[0] = 0x00ff0000;
  std::vector<uint32_t> greyKeyed = greys;
  greyKeyed[3] = 0x007f7f7f;
  return {
      {"rgb8", {PNG_COLOR_TYPE_RGB, 8}, colours, colours, false},
      {"rgb16", {PNG_COLOR_TYPE_RGB, 16}, colours, colours, false},
      {"rgba8", {PNG_COLOR_TYPE_RGBA, 8}, translucent, translucent, true},
      {"rgba16", {PNG_COLOR_TYPE_RGBA, 16}, translucent, translucent, true},
      {"grey8", {PNG_COLOR_TYPE_GRAY, 8}, greys, greys, false},
      {"grey16", {PNG_COLOR_TYPE_GRAY, 16}, greys, greys, false},
      {"grey1", {PNG_COLOR_TYPE_GRAY, 1}, blackWhite, blackWhite, false},
      {"greyalpha8", {PNG_COLOR_TYPE_GRAY_ALPHA, 8}, greyAlpha, greyAlpha, true},
      {"greyalpha16", {PNG_COLOR_TYPE_GRAY_ALPHA, 16}, greyAlpha, greyAlpha, true},
      {"palette8", {PNG_COLOR_TYPE_PALETTE, 8}, colours, colours, false},
      {"palette4_trns", {PNG_COLOR_TYPE_PALETTE, 4}, translucent, translucent, true},
      {"palette1", {PNG_COLOR_TYPE_PALETTE, 1}, blackWhite, blackWhite, false},
      {"rgb8_trns", {PNG_COLOR_TYPE_RGB, 8, false, 0xff0000}, colours, rgbKeyed, true},
      {"rgb16_trns", {PNG_COLOR_TYPE_RGB, 16, false, 0xff0000}, colours, rgbKeyed, true},
      {"grey8_trns", {PNG_COLOR_TYPE_GRAY, 8, false, 0x7f7f7f}, greys, greyKeyed, true},
      {"rgba8_interlaced", {PNG_COLOR_TYPE_RGBA, 8, true}, translucent, translucent, true},
      {"palette8_interlaced", {PNG_COLOR_TYPE_PALETTE, 8, true}, colours, colours, false},
  };
}

TEST(LoadPixmap, DecodesEveryColourTypeToRgba) {
  for (const TDecodeCase& c : DecodeCases()) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFixture(c.name, 4, 2, c.written, c.format);
    auto pixmap = plat::LoadPixmap(path);
    // The pointer is used right after this, so a failed load has to stop the test and not just be
    // noted.
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(pixmap->width, 4);
    EXPECT_EQ(pixmap->height, 2);
    EXPECT_EQ(pixmap->hasAlpha, c.hasAlpha);
    ASSERT_EQ(pixmap->pixels.size(), 8u);
    for (int i = 0; i < 8; ++i) {
      // Turns a running index into a position in the 4 x 2 picture: i = 6 is x 2, y 1.
      EXPECT_EQ(pixmap->Pixel(i % 4, i / 4), c.expected[i]) << "pixel " << i;
    }
  }
}

TEST(LoadPixmap, UnreadableFilesGiveNothing) {
  const std::string good = WriteFixture("good", 4, 2, std::vector<uint32_t>(8, RED));
  std::ifstream in(good, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The cases below cut at byte 24 and 20 bytes before the end. On a shorter file substr would
  // throw or the subtraction would wrap around.
  ASSERT_GT(bytes.size(), 40u);

  struct TCase {
    const char* name;
    std::string content;
  };
  // A PNG starts with an 8-byte signature, then 8 bytes of length and type for the header chunk,
  // so bytes 16 to 23 hold width and height; filling them with 0xff gives an impossible size and
  // breaks the checksum. Dropping the last 20 bytes removes the 12-byte end chunk and 8 bytes of
  // the chunk before it, which leaves the picture data incomplete.
  const std::vector<TCase> cases = {
      {"empty", ""},
      {"text", "this is not a picture at all\n"},
      {"signature_only", bytes.substr(0, 8)},
      {"truncated", bytes.substr(0, bytes.size() - 20)},
      {"corrupt_header", bytes.substr(0, 16) + std::string(8, '\xff') + bytes.substr(24)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = TempPath(std::string("bad_") + c.name);
    // The temporary stream is closed at the end of this statement, so the content is on file
    // before the loads below open it.
    std::ofstream(path, std::ios::binary) << c.content;
    EXPECT_FALSE(plat::LoadPixmap(path));
    EXPECT_FALSE(plat::LoadImage(path));
    EXPECT_FALSE(plat::LoadAnimImage(path, 2, 2, 0, 1));
  }
  const std::string missing = TempPath("does_not_exist");
  // Clears away a possible leftover. The result is ignored because normally there is nothing to
  // remove.
  std::remove(missing.c_str());
  EXPECT_FALSE(plat::LoadPixmap(missing));
  EXPECT_FALSE(plat::LoadImage(missing));
  EXPECT_FALSE(plat::LoadAnimImage(missing, 2, 2, 0, 1));
}

// --- masking ----------------------------------------------------------------

struct TMaskCase {
  const char* name;
  TPngFormat format;
  // The flags passed to LoadImage, which the image must also report back unchanged.
  int flags;
  std::vector<uint32_t> written;
  std::vector<uint32_t> expected;
};

TEST(LoadImage, BlackBecomesTransparentOnlyInMaskedFilesWithoutAlpha) {
  // Files without alpha store the last two as opaque white and black.
  const std::vector<uint32_t> row = {BLACK, 0xff010000, RED, 0x00ffffff, 0x80000000};
  const std::vector<uint32_t> opaque = {BLACK, 0xff010000, RED, WHITE, BLACK};
  // Only exact black is masked: 0xff010000 stays although it is almost black. The last pixel was
  // written as 0x80000000, loses its alpha in an RGB file, becomes opaque black there and is
  // masked like the first. A masked pixel becomes 0 as a whole.
  const std::vector<uint32_t> masked = {0, 0xff010000, RED, WHITE, 0};
  // Naming only the colour type leaves the depth at 8. In grey_masked each pixel is reduced to its
  // red channel, so 0xff010000 turns into 0xff010101 and RED into WHITE. The palette_masked case
  // writes the opaque row, because the other row would bring a tRNS chunk and with it an alpha of
  // the file's own, which switches masking off.
  const std::vector<TMaskCase> cases = {
      {"rgb_masked", {PNG_COLOR_TYPE_RGB}, MASKEDIMAGE, row, masked},
      {"rgb_default", {PNG_COLOR_TYPE_RGB}, DEFAULT_IMAGE_FLAGS, row, masked},
      {"rgb_unmasked", {PNG_COLOR_TYPE_RGB}, FILTEREDIMAGE | MIPMAPPEDIMAGE, row, opaque},
      {"rgb_no_flags", {PNG_COLOR_TYPE_RGB}, 0, row, opaque},
      {"grey_masked", {PNG_COLOR_TYPE_GRAY}, MASKEDIMAGE, row, {0, 0xff010101, WHITE, WHITE, 0}},
      {"palette_masked", {PNG_COLOR_TYPE_PALETTE}, MASKEDIMAGE, opaque, masked},
      // Every colour is its own palette entry, written with its alpha as tRNS.
      {"palette_trns_masked", {PNG_COLOR_TYPE_PALETTE}, MASKEDIMAGE, row, row},
      {"rgba_masked", {PNG_COLOR_TYPE_RGBA}, MASKEDIMAGE, row, row},
      {"rgba_unmasked", {PNG_COLOR_TYPE_RGBA}, 0, row, row},
      // A tRNS chunk counts as the file's own alpha: black stays.
      {"rgb_trns_masked",
       {PNG_COLOR_TYPE_RGB, 8, false, 0xff0000},
       MASKEDIMAGE,
       row,
       {BLACK, 0xff010000, 0x00ff0000, WHITE, BLACK}},
  };
  for (const TMaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteFixture(std::string("mask_") + c.name, 5, 1, c.written, c.format);
    plat::ImageRef image = plat::LoadImage(path, c.flags);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->flags, c.flags);
    EXPECT_EQ(image->path, path);
    // Frame and mask 0 are read below, so their presence is settled first.
    ASSERT_EQ(image->FrameCount(), 1);
    ASSERT_EQ(image->masks.size(), 1u);
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(image->Pixel(0, x, 0), c.expected[x]) << "x " << x;
      // A pixel is visible as soon as its alpha is not 0: 0x80000000 counts as visible although it
      // is black, while 0x00ffffff does not.
      EXPECT_EQ(image->Visible(0, x, 0), (c.expected[x] >> 24) != 0) << "x " << x;
    }
  }
}

// --- sheets -----------------------------------------------------------------

// Every pixel of a sheet names its own position, so a cut frame shows where
// it came from. Never black, so masking cannot change it.
uint32_t SheetPixel(int x, int y) {
  // x starts at bit 12 and y at bit 1, and bit 0 is always set so that even position 0, 0 is not
  // black. SheetPixel(64, 0) is 0xff040001. Positions stay distinct while x is below 4096 and y
  // below 2048; larger values would run into the neighbouring bits.
  return 0xff000000 | uint32_t(x) << 12 | uint32_t(y) << 1 | 1;
}

std::string WriteSheet(int width, int height) {
  std::vector<uint32_t> pixels(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) pixels[size_t(y) * width + x] = SheetPixel(x, y);
  }
  // The name holds the size and the content depends on nothing else, so cases that ask for the
  // same size again merely rewrite an identical file.
  return WriteFixture("sheet_" + std::to_string(width) + "x" + std::to_string(height), width,
                      height, pixels);
}

struct TSheetCase {
  const char* name;
  int sheetW, sheetH;
  int cellW, cellH, first, count;
  bool loads;
  int columns;  // whole cells per row of the sheet, when it loads
};

TEST(LoadAnimImage, CutsWholeCellsLeftToRightThenTopToBottom) {
  // A load succeeds only if first + count fits the number of whole cells. 600 x 128 in cells of 64
  // has 600 / 64 = 9 columns and 2 rows, 18 cells, so 10 + 8 loads and 10 + 9 does not. 100 x 35
  // in cells of 48 x 8 has 2 columns and 4 rows, 8 cells. Leftover pixels at the right and bottom
  // belong to no cell.
  const std::vector<TSheetCase> cases = {
      {"600 wide has 9 columns", 600, 128, 64, 64, 0, 18, true, 9},
      {"one cell too many", 600, 128, 64, 64, 0, 19, false, 0},
      {"first offset onto second row", 600, 128, 64, 64, 10, 8, true, 9},
      {"first offset one too many", 600, 128, 64, 64, 10, 9, false, 0},
      {"last cell alone", 600, 128, 64, 64, 17, 1, true, 9},
      {"512 x 320 gives 40", 512, 320, 64, 64, 0, 40, true, 8},
      {"512 x 320 not 41", 512, 320, 64, 64, 0, 41, false, 0},
      {"ragged bottom ignored", 128, 100, 64, 64, 0, 2, true, 2},
      {"ragged bottom row not a cell", 128, 100, 64, 64, 0, 3, false, 0},
      {"oblong cells", 100, 35, 48, 8, 0, 8, true, 2},
      {"oblong cells too many", 100, 35, 48, 8, 0, 9, false, 0},
      {"cell wider than the file", 63, 64, 64, 64, 0, 1, false, 0},
      {"whole file as one cell", 64, 64, 64, 64, 0, 1, true, 1},
      {"no frames asked", 128, 64, 64, 64, 0, 0, false, 0},
      {"negative first", 128, 64, 64, 64, -1, 1, false, 0},
      {"zero cell width", 128, 64, 0, 64, 0, 1, false, 0},
  };
  for (const TSheetCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = WriteSheet(c.sheetW, c.sheetH);
    plat::ImageRef image = plat::LoadAnimImage(path, c.cellW, c.cellH, c.first, c.count);
    ASSERT_EQ(bool(image), c.loads);
    // Refused cases end here. They have no image to look at and list 0 columns, which the division
    // below could not take.
    if (!image) continue;
    EXPECT_EQ(image->width, c.cellW);
    EXPECT_EQ(image->height, c.cellH);
    ASSERT_EQ(image->FrameCount(), c.count);
    ASSERT_EQ(int(image->masks.size()), c.count);
    for (int f = 0; f < c.count; ++f) {
      const int cell = c.first + f;
      // Cells are numbered along each row first. With 9 columns, cell 10 lies at left = 10 % 9 *
      // 64 = 64 and top = 10 / 9 * 64 = 64.
      const int left = cell % c.columns * c.cellW, top = cell / c.columns * c.cellH;
      ASSERT_EQ(image->frames[f].size(), size_t(c.cellW) * c.cellH);
      // Mismatches are added up and checked once per frame, so a wrong cut gives one message and
      // not thousands. A pixel that is both wrong and invisible counts twice.
      int wrong = 0;
      for (int y = 0; y < c.cellH; ++y) {
        for (int x = 0; x < c.cellW; ++x) {
          wrong += image->Pixel(f, x, y) != SheetPixel(left + x, top + y);
          wrong += !image->Visible(f, x, y);
        }
      }
      EXPECT_EQ(wrong, 0) << "frame " << f << " should be cell " << cell;
    }
  }
}

TEST(LoadImage, WholeFileIsOneFrame) {
  const std::string path = WriteSheet(600, 128);
  plat::ImageRef image = plat::LoadImage(path, MIPMAPPEDIMAGE);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 600);
  EXPECT_EQ(image->height, 128);
  EXPECT_EQ(image->flags, MIPMAPPEDIMAGE);
  ASSERT_EQ(image->FrameCount(), 1);
  // Column 599 lies beyond the 576 pixels that nine whole cells would cover, so this shows that a
  // plain load does not trim the file to cells.
  EXPECT_EQ(image->Pixel(0, 599, 127), SheetPixel(599, 127));
  EXPECT_EQ(image->Pixel(0, 0, 0), SheetPixel(0, 0));

  auto pixmap = plat::LoadPixmap(path);
  ASSERT_TRUE(pixmap);
  // Both divisions drop their remainder before the multiplication: 9 * 2 = 18 cells.
  EXPECT_EQ(pixmap->width / 64 * (pixmap->height / 64), 18);
}

TEST(CreateImage, BuildsMasksFromAlphaAndRejectsWrongSizes) {
  // Covers the edges of the visibility rule: opaque black, white with alpha 0, and black with the
  // faintest alpha, 1, which still counts as visible.
  const std::vector<uint32_t> frame0 = {BLACK, 0x00ffffff, 0x01000000, RED};
  const std::vector<uint32_t> frame1 = {0, 0, 0, WHITE};
  plat::ImageRef image = plat::CreateImage(2, 2, {frame0, frame1});
  ASSERT_TRUE(image);
  ASSERT_EQ(image->FrameCount(), 2);
  // Pixels in memory are taken as they are: opaque black stays visible.
  const bool visible0[] = {true, false, true, true};
  const bool visible1[] = {false, false, false, true};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(image->Pixel(0, i % 2, i / 2), frame0[i]);
    EXPECT_EQ(image->Visible(0, i % 2, i / 2), visible0[i]) << i;
    EXPECT_EQ(image->Visible(1, i % 2, i / 2), visible1[i]) << i;
  }
  // Each call breaks one rule: a second frame with 1 pixel where 2 x 2 needs 4, no frames at all,
  // and a width of 0. In the last one the empty frame does hold 0 * 2 pixels, so the size itself
  // has to be refused.
  EXPECT_FALSE(plat::CreateImage(2, 2, {frame0, {RED}}));
  EXPECT_FALSE(plat::CreateImage(2, 2, {}));
  EXPECT_FALSE(plat::CreateImage(0, 2, {{}}));
}

// --- handles ----------------------------------------------------------------

TEST(ImageHandle, TopLeftUntilSetAndMidIsHalfTheCell) {
  struct TCase {
    const char* name;
    int sheetW, sheetH, cellW, cellH;
    // The step under test, run on the freshly loaded image. Plain functions such as MidHandleImage
    // fit as they are, and those with more arguments are wrapped in a lambda.
    std::function<void(plat::TImage&)> set;
    float x, y;
  };
  // The sheets are larger than their cells, so a middle taken from the sheet would show: 600 x 128
  // would give 300, 64 and not 32, 32. Half of 33 is 16.5, so the handle has to keep fractions.
  const std::vector<TCase> cases = {
      {"new image", 600, 128, 64, 64, [](plat::TImage&) {}, 0, 0},
      {"mid of a 64 cell, not of the sheet", 600, 128, 64, 64, plat::MidHandleImage, 32, 32},
      {"mid of an oblong cell", 144, 24, 48, 8, plat::MidHandleImage, 24, 4},
      {"mid of an odd cell", 66, 17, 33, 17, plat::MidHandleImage, 16.5f, 8.5f},
      {"set", 448, 64, 64, 64, [](plat::TImage& i) { plat::SetImageHandle(i, 32, 0); }, 32, 0},
      {"set after mid", 144, 24, 48, 8,
       [](plat::TImage& i) {
         plat::MidHandleImage(i);
         // Setting replaces the earlier handle of 24, 4 and does not add to it, which would give
         // 48, 4.
         plat::SetImageHandle(i, 24, 0);
       },
       24, 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ImageRef image =
        plat::LoadAnimImage(WriteSheet(c.sheetW, c.sheetH), c.cellW, c.cellH, 0, 1);
    ASSERT_TRUE(image);
    c.set(*image);
    EXPECT_FLOAT_EQ(image->handleX, c.x);
    EXPECT_FLOAT_EQ(image->handleY, c.y);
  }
}

// --- frame locks ------------------------------------------------------------

// The width of a glyph as the font loader measures it: from the left edge
// to just past the rightmost column holding a pixel with alpha.
int GlyphWidth(const plat::TImage& font, int glyph) {
  plat::TFrameLock lock(font, glyph);
  // Going from right to left, the first column with any alpha settles the width, so gaps inside a
  // glyph do not matter. A glyph drawn in columns 2 to 9 of a 24-pixel cell stops at x = 9 and
  // returns 10; a blank cell runs through and returns 0.
  for (int x = lock.Width() - 1; x >= 0; --x) {
    for (int y = 0; y < lock.Height(); ++y) {
      if (lock.ReadAlpha(x, y) != 0) return x + 1;
    }
  }
  return 0;
}

TEST(FrameLock, GlyphWidthsFromAMaskedFontSheet) {
  struct TGlyph {
    int left, right, top, bottom;  // drawn rectangle, inclusive; left > right for none
    int width;
  };
  const std::vector<TGlyph> glyphs = {
      {0, -1, 0, -1, 0},     // blank cell (the space)
      {2, 9, 3, 20, 10},     // ordinary glyph
      {0, 23, 0, 23, 24},    // reaches the last column: the full cell
      {12, 15, 0, 0, 16},    // blank columns at the left count
      {5, 5, 23, 23, 6},     // a single pixel in the bottom row
      {23, 23, 11, 11, 24},  // a single pixel in the last column
      {0, 0, 0, 0, 1},       // a single pixel in the first column
  };
  const int cell = 24, count = int(glyphs.size());
  // One row of cells, 24 * 7 = 168 pixels wide, on opaque black. The file has no alpha of its own,
  // so loading with the default flags turns that black transparent and leaves just the glyphs.
  std::vector<uint32_t> pixels(size_t(cell) * count * cell, BLACK);
  for (int g = 0; g < count; ++g) {
    // The blank glyph has its bottom above its top, so this loop does not run for it and the cell
    // stays empty.
    for (int y = glyphs[g].top; y <= glyphs[g].bottom; ++y) {
      for (int x = glyphs[g].left; x <= glyphs[g].right; ++x) {
        // y * 168 skips whole sheet rows, g * 24 moves to the glyph's cell and x is the column
        // within it.
        pixels[size_t(y) * cell * count + g * cell + x] = 0xffc0c0c0;
      }
    }
  }
  const std::string path = WriteFixture("font", cell * count, cell, pixels);
  plat::ImageRef font = plat::LoadAnimImage(path, cell, cell, 0, count);
  ASSERT_TRUE(font);
  for (int g = 0; g < count; ++g) EXPECT_EQ(GlyphWidth(*font, g), glyphs[g].width) << g;

  // Unmasked, the black background is opaque and every glyph is full width.
  plat::ImageRef unmasked = plat::LoadAnimImage(path, cell, cell, 0, count, FILTEREDIMAGE);
  ASSERT_TRUE(unmasked);
  for (int g = 0; g < count; ++g) EXPECT_EQ(GlyphWidth(*unmasked, g), cell) << g;
}

TEST(FrameLock, ReadsPixelsAndAlphaOfTheLockedFrame) {
  // Two 2 x 1 cells with their own alpha; the faintest alpha still counts.
  const std::vector<uint32_t> pixels = {0x01102030, 0x00ffffff, 0x80405060, BLACK};
  // The file has its own alpha, so the default flags leave the black pixel in the second cell
  // opaque; its alpha is read as 0xff below.
  const std::string path = WriteFixture("lock", 4, 1, pixels, {PNG_COLOR_TYPE_RGBA});
  plat::ImageRef image = plat::LoadAnimImage(path, 2, 1, 0, 2);
  ASSERT_TRUE(image);
  {
    plat::TFrameLock lock(*image, 0);
    EXPECT_EQ(lock.Width(), 2);
    EXPECT_EQ(lock.Height(), 1);
    EXPECT_EQ(lock.ReadPixel(0, 0), 0x01102030u);
    EXPECT_EQ(lock.ReadAlpha(0, 0), 1);
    EXPECT_EQ(lock.ReadAlpha(1, 0), 0);
  }
  // Position 0, 0 now means the third pixel of the file: a lock counts from the corner of its own
  // frame and not from that of the sheet.
  plat::TFrameLock lock(*image, 1);
  EXPECT_EQ(lock.ReadPixel(0, 0), 0x80405060u);
  EXPECT_EQ(lock.ReadAlpha(0, 0), 0x80);
  EXPECT_EQ(lock.ReadAlpha(1, 0), 0xff);
  // GlyphWidth takes its own lock while the one above is still held, so locks on the same image
  // have to be able to overlap. An alpha of 1 is enough for a width of 1 in frame 0.
  EXPECT_EQ(GlyphWidth(*image, 0), 1);
  EXPECT_EQ(GlyphWidth(*image, 1), 2);
}

}  // namespace
