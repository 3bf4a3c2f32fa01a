// Images: frames decoded from PNG files into RGBA pixels, with a handle, and
// the pixel-exact collision test of two placed frames.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// Loading flags.
enum : int {
  FILTEREDIMAGE = 1,  // smoothly sampled when drawn scaled or rotated
  MASKEDIMAGE = 2,    // in a file without alpha, black becomes transparent
  MIPMAPPEDIMAGE = 4  // reduced copies kept for drawing at smaller scale
};
constexpr int DEFAULT_IMAGE_FLAGS = FILTEREDIMAGE | MASKEDIMAGE;

// A whole file's pixels, 0xAARRGGBB, row by row from the top left.
struct TPixmap {
  int width = 0;
  int height = 0;
  bool hasAlpha = false;  // the file carried its own alpha channel
  std::vector<uint32_t> pixels;
  uint32_t Pixel(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

// Reads a PNG file as a pixel map; null when missing or unreadable.
std::unique_ptr<TPixmap> LoadPixmap(const std::string& path);

class TImage {
 public:
  int width = 0;   // cell width
  int height = 0;  // cell height
  int flags = 0;
  float handleX = 0;
  float handleY = 0;
  std::string path;  // the file it came from, for logs and recorded draws
  // One pixel map per frame, each width x height, 0xAARRGGBB.
  std::vector<std::vector<uint32_t>> frames;
  // Alpha coverage per frame, 1 bit per pixel (alpha not 0), for collisions.
  std::vector<std::vector<uint8_t>> masks;

  // Backend data (a texture on the real screen); released with the image.
  std::shared_ptr<void> backendData;
  uint32_t backendGeneration = 0;  // the surface the data belongs to

  int FrameCount() const { return int(frames.size()); }
  uint32_t Pixel(int frame, int x, int y) const { return frames[frame][size_t(y) * width + x]; }
  bool Visible(int frame, int x, int y) const { return masks[frame][size_t(y) * width + x] != 0; }
};
using ImageRef = std::shared_ptr<TImage>;

// Loads a whole file as one frame; null when missing or unreadable.
ImageRef LoadImage(const std::string& path, int flags = DEFAULT_IMAGE_FLAGS);

// Loads a file as a sheet of cellW x cellH cells cut left to right, then top
// to bottom, from the top-left corner; frames first .. first+count-1. Null
// when the file holds fewer whole cells than asked for.
ImageRef LoadAnimImage(const std::string& path, int cellW, int cellH, int first, int count,
                       int flags = DEFAULT_IMAGE_FLAGS);

// Builds an image from pixels already in memory (tests, generated pictures).
ImageRef CreateImage(int cellW, int cellH, std::vector<std::vector<uint32_t>> frames,
                     int flags = DEFAULT_IMAGE_FLAGS);

void SetImageHandle(TImage& image, float x, float y);
void MidHandleImage(TImage& image);  // handle at the centre of a cell

// Read access to one frame's pixels. The lock is released when it goes out
// of scope; pixels read as 0xAARRGGBB.
class TFrameLock {
 public:
  TFrameLock(const TImage& image, int frame);
  int Width() const { return image_.width; }
  int Height() const { return image_.height; }
  uint32_t ReadPixel(int x, int y) const { return image_.Pixel(frame_, x, y); }
  int ReadAlpha(int x, int y) const { return int(ReadPixel(x, y) >> 24); }

 private:
  const TImage& image_;
  int frame_;
};

// One frame placed for a collision test: drawn at (x, y) by its handle,
// rotated by `rotation` degrees and scaled by scaleX, scaleY round the handle.
struct TPlacedFrame {
  const TImage* image = nullptr;
  float x = 0;
  float y = 0;
  int frame = 0;
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;
};

// True when a visible pixel (alpha not 0) of one placed frame covers a
// visible pixel of the other. Computed on the CPU from the alpha masks.
bool ImagesCollide(const TPlacedFrame& a, const TPlacedFrame& b);

}  // namespace plat
