// Images: cutting decoded files into frames, the black mask, alpha masks for
// collisions, handles and frame locks.
#include "platform/image.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

namespace plat {
namespace {

// Gives each pixel one byte, 1 for any alpha above zero: 0x01000000 counts as solid just as
// 0xFF000000 does, so faint edge pixels take part in collisions.
std::vector<uint8_t> AlphaMask(const std::vector<uint32_t>& pixels) {
  std::vector<uint8_t> mask(pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) mask[i] = (pixels[i] >> 24) != 0 ? 1 : 0;
  return mask;
}

// A file without alpha loaded masked: black pixels become fully transparent.
void MaskBlack(TPixmap& pixmap) {
  for (uint32_t& pixel : pixmap.pixels) {
    // The whole word is cleared, alpha included, so 0xFF000000 becomes 0 while the near-black
    // 0xFF000001 stays opaque. This has to happen before AddFrame, which derives the collision
    // mask from the alpha.
    if ((pixel & 0x00ffffff) == 0) pixel = 0;
  }
}

// The image starts without frames; callers add them with AddFrame, each of exactly cellW x cellH
// pixels.
ImageRef NewImage(int cellW, int cellH, int flags, std::string path) {
  auto image = std::make_shared<TImage>();
  image->width = cellW;
  image->height = cellH;
  image->flags = flags;
  image->path = std::move(path);
  return image;
}

void AddFrame(TImage& image, std::vector<uint32_t> pixels) {
  // The mask is built first because the next step moves the pixels away. Pushing to both lists
  // together keeps masks and frames under the same index.
  image.masks.push_back(AlphaMask(pixels));
  image.frames.push_back(std::move(pixels));
}

std::unique_ptr<TPixmap> LoadForImage(const std::string& path, int flags) {
  std::unique_ptr<TPixmap> pixmap = LoadPixmap(path);
  if (pixmap && (flags & MASKEDIMAGE) && !pixmap->hasAlpha) MaskBlack(*pixmap);
  return pixmap;
}

}  // namespace

ImageRef LoadImage(const std::string& path, int flags) {
  std::unique_ptr<TPixmap> pixmap = LoadForImage(path, flags);
  if (!pixmap || pixmap->width <= 0 || pixmap->height <= 0) return nullptr;
  ImageRef image = NewImage(pixmap->width, pixmap->height, flags, path);
  AddFrame(*image, std::move(pixmap->pixels));
  return image;
}

ImageRef LoadAnimImage(const std::string& path, int cellW, int cellH, int first, int count,
                       int flags) {
  if (cellW <= 0 || cellH <= 0 || first < 0 || count <= 0) return nullptr;
  std::unique_ptr<TPixmap> pixmap = LoadForImage(path, flags);
  if (!pixmap) return nullptr;
  // Only whole cells count; a strip at the right or bottom edge narrower
  // than a cell is ignored.
  const int columns = pixmap->width / cellW;
  const int rows = pixmap->height / cellH;
  // Widened to 64 bits so that neither the sum nor the product overflows. A file narrower than one
  // cell has 0 columns and is turned away here, before the loop divides by columns.
  if (int64_t(first) + count > int64_t(columns) * rows) return nullptr;

  ImageRef image = NewImage(cellW, cellH, flags, path);
  image->frames.reserve(count);
  image->masks.reserve(count);
  for (int cell = first; cell < first + count; ++cell) {
    // With 3 columns of 32 pixels, cell 4 lies in column 1 of row 1, so left is 32 and top is
    // cellH.
    const int left = cell % columns * cellW;
    const int top = cell / columns * cellH;
    std::vector<uint32_t> pixels(size_t(cellW) * cellH);
    for (int y = 0; y < cellH; ++y) {
      // Rows in the source are pixmap->width apart, not cellW, so a cell is gathered row by row.
      const uint32_t* from = &pixmap->pixels[size_t(top + y) * pixmap->width + left];
      std::copy(from, from + cellW, pixels.begin() + size_t(y) * cellW);
    }
    AddFrame(*image, std::move(pixels));
  }
  return image;
}

ImageRef CreateImage(int cellW, int cellH, std::vector<std::vector<uint32_t>> frames, int flags) {
  if (cellW <= 0 || cellH <= 0 || frames.empty()) return nullptr;
  // Every frame is checked before any is moved; one of the wrong size rejects the whole image.
  for (const auto& pixels : frames) {
    if (pixels.size() != size_t(cellW) * cellH) return nullptr;
  }
  // Pixels in memory carry their own alpha, so the black mask never applies.
  ImageRef image = NewImage(cellW, cellH, flags, "<memory>");
  for (auto& pixels : frames) AddFrame(*image, std::move(pixels));
  return image;
}

void SetImageHandle(TImage& image, float x, float y) {
  image.handleX = x;
  image.handleY = y;
}

void MidHandleImage(TImage& image) {
  // Float division keeps the half pixel: a cell 15 wide gets its handle at 7.5.
  SetImageHandle(image, image.width / 2.0f, image.height / 2.0f);
}

// The image is held by reference, so it must outlive the lock.
TFrameLock::TFrameLock(const TImage& image, int frame) : image_(image), frame_(frame) {
  assert(frame >= 0 && frame < image.FrameCount());
}

}  // namespace plat
