// Which pixels of a frame are already settled by opaque pictures drawn
// later: the frame's quads are walked from the last drawn to the first,
// each opaque upright quad marks the pixels it certainly overwrites, and a
// quad whose every pixel is marked cannot show and need not be drawn.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/run_order.h"

namespace plat {

class TCoverage {
 public:
  // A frame of width x height pixels with nothing marked.
  void Reset(int width, int height);
  // Marks the pixels whose centres lie inside the box.
  void Mark(const TBox& box);
  // Whether every pixel a quad within the box may touch (its centre inside
  // the box or on its edge) is marked; a box with no pixel of the frame is.
  bool Covers(const TBox& box) const;

 private:
  int width_ = 0, height_ = 0, words_ = 0;  // words_ per row
  std::vector<uint64_t> bits_;
};

}  // namespace plat
