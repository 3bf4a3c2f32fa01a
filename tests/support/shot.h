// A frame read back from a window, with the pixel counts that window tests
// check it by.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

struct TShot {
  std::vector<uint32_t> pixels;
  int width = 0, height = 0;
  uint32_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  // Pixels of the rectangle close to the colour.
  int Near(int x0, int y0, int w, int h, int red, int green, int blue, int tolerance = 40) const {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t p = At(x, y);
        const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
        count += std::abs(r - red) <= tolerance && std::abs(g - green) <= tolerance &&
                 std::abs(b - blue) <= tolerance;
      }
    return count;
  }
  // Pixels whose red, green and blue add up to more than `above` (0..765).
  int Lit(int x0, int y0, int w, int h, int above = 300) const {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t p = At(x, y);
        count += int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF) > above;
      }
    return count;
  }
  // Pixels brighter than a light grey: text and lit pictures.
  int Bright(int x0, int y0, int w, int h) const { return Lit(x0, y0, w, h, 600); }
  // The mean of red + green + blue over the rectangle, 0..765.
  double Mean(int x0, int y0, int w, int h) const {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const uint32_t p = At(x, y);
        sum += int(p >> 16 & 0xFF) + int(p >> 8 & 0xFF) + int(p & 0xFF);
      }
    return sum / double(w * h);
  }
};
