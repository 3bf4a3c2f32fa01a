#include "platform/coverage.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// The bits first..last (0..63, both included) of a word.
uint64_t Bits(int first, int last) {
  const uint64_t upTo = last == 63 ? ~0ull : (1ull << (last + 1)) - 1;
  return upTo & ~((1ull << first) - 1);
}

// A coordinate kept near the frame, so that it converts to int safely.
float Near(float v, int size) {
  return std::clamp(v, -2.0f, float(size) + 2.0f);
}

}  // namespace

void TCoverage::Reset(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  words_ = (width_ + 63) / 64;
  bits_.assign(size_t(words_) * height_, 0);
}

void TCoverage::Mark(const TBox& box) {
  // Centres strictly inside: x + 0.5 > x0 and x + 0.5 < x1.
  const int x0 = std::max(0, int(std::floor(Near(box.x0, width_) - 0.5f)) + 1);
  const int y0 = std::max(0, int(std::floor(Near(box.y0, height_) - 0.5f)) + 1);
  const int x1 = std::min(width_ - 1, int(std::ceil(Near(box.x1, width_) - 0.5f)) - 1);
  const int y1 = std::min(height_ - 1, int(std::ceil(Near(box.y1, height_) - 0.5f)) - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int y = y0; y <= y1; ++y) {
    uint64_t* row = &bits_[size_t(y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w)
      row[w] |= Bits(w == x0 / 64 ? x0 % 64 : 0, w == x1 / 64 ? x1 % 64 : 63);
  }
}

bool TCoverage::Covers(const TBox& box) const {
  // Centres inside or on the edge: x + 0.5 >= x0 and x + 0.5 <= x1.
  const int x0 = std::max(0, int(std::ceil(Near(box.x0, width_) - 0.5f)));
  const int y0 = std::max(0, int(std::ceil(Near(box.y0, height_) - 0.5f)));
  const int x1 = std::min(width_ - 1, int(std::floor(Near(box.x1, width_) - 0.5f)));
  const int y1 = std::min(height_ - 1, int(std::floor(Near(box.y1, height_) - 0.5f)));
  if (x0 > x1 || y0 > y1) return true;
  for (int y = y0; y <= y1; ++y) {
    const uint64_t* row = &bits_[size_t(y) * words_];
    for (int w = x0 / 64; w <= x1 / 64; ++w) {
      const uint64_t want = Bits(w == x0 / 64 ? x0 % 64 : 0, w == x1 / 64 ? x1 % 64 : 63);
      if ((row[w] & want) != want) return false;
    }
  }
  return true;
}

}  // namespace plat
