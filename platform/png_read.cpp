// Decoding PNG files with libpng into 8-bit RGBA pixel maps, whatever the
// file's colour type and bit depth.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace plat {
namespace {

// Pictures larger than this are refused rather than allocated.
constexpr png_uint_32 MAX_SIDE = 16384;

// libpng reports errors by calling this and expects it not to return; we
// jump back to the decoder without printing anything, and the load fails.
void PngError(png_structp png, png_const_charp message) {
  (void)message;
  png_longjmp(png, 1);
}

void PngWarning(png_structp png, png_const_charp message) {
  (void)png, (void)message;
}

struct TFileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Decodes the open file into `out`. Everything with a destructor lives in
// the caller so that a jump back from libpng skips none (`rows` is filled
// here but owned by the caller).
bool DecodePng(png_structp png, png_infop info, TPixmap& out, std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;

  png_set_user_limits(png, MAX_SIDE, MAX_SIDE);
  png_set_sig_bytes(png, 8);
  png_read_info(png, info);

  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const int colorType = png_get_color_type(png, info);
  const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  out.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || hasTrns;

  // Everything to 8-bit RGBA: palette and low-depth grey expanded, tRNS made
  // an alpha channel, 16-bit samples scaled down, grey copied to RGB, and an
  // opaque alpha added where the file has none.
  png_set_expand(png);
  png_set_scale_16(png);
  if ((colorType & PNG_COLOR_MASK_COLOR) == 0) png_set_gray_to_rgb(png);
  if (!out.hasAlpha) png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_channels(png, info) != 4 || png_get_bit_depth(png, info) != 8 ||
      png_get_rowbytes(png, info) != size_t(width) * 4) {
    return false;
  }

  out.width = int(width);
  out.height = int(height);
  out.pixels.resize(size_t(width) * height);
  rows.resize(height);
  for (png_uint_32 y = 0; y < height; ++y) {
    rows[y] = reinterpret_cast<png_bytep>(out.pixels.data() + size_t(y) * width);
  }
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

// The decoder leaves R, G, B, A bytes in each pixel's place; turn them into
// 0xAARRGGBB words.
void BytesToArgb(std::vector<uint32_t>& pixels) {
  for (uint32_t& pixel : pixels) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&pixel);
    pixel = uint32_t(bytes[3]) << 24 | uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 |
            uint32_t(bytes[2]);
  }
}

}  // namespace

std::unique_ptr<TPixmap> LoadPixmap(const std::string& path) {
  std::unique_ptr<FILE, TFileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return nullptr;
  png_byte signature[8];
  if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
      png_sig_cmp(signature, 0, sizeof signature) != 0) {
    return nullptr;
  }

  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  png_init_io(png, file.get());

  auto pixmap = std::make_unique<TPixmap>();
  std::vector<png_bytep> rows;
  const bool ok = DecodePng(png, info, *pixmap, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) return nullptr;
  BytesToArgb(pixmap->pixels);
  return pixmap;
}

}  // namespace plat
