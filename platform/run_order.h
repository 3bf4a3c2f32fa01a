// The order in which a frame's quads reach the driver. A quad joins the
// latest run of quads drawn the same way (same texture, sampling, blending
// and clip) as long as nothing drawn since that run overlaps it; otherwise
// it starts a new run at the end. Quads that overlap therefore keep their
// order, and the frame comes out exactly as if every quad were drawn one by
// one, in far fewer calls when pictures of several sheets are interleaved
// side by side (tiles, earth, gems, text).
#pragma once

#include <cstddef>
#include <vector>

namespace plat {

// A box in frame pixels. Boxes overlap only where they share an open area:
// two boxes that merely touch do not, as the driver gives a pixel centre on
// a shared edge to one of them alone. A quad that is not an upright
// rectangle is given a box slightly larger than its corners' bounds.
struct TBox {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class TRunOrder {
 public:
  // A new frame of width x height pixels with no runs.
  void Reset(int width, int height);
  // The run a quad of way `kind` (a small number the caller gives each way
  // of drawing) within `box` goes into: an existing run or, when the index
  // equals RunCount() before the call, a new one.
  int Place(int kind, const TBox& box);
  int RunCount() const { return int(runKinds_.size()); }
  int KindOf(int run) const { return runKinds_[std::size_t(run)]; }

 private:
  static constexpr int CELL = 64;  // the side of the cells boxes are filed under
  struct TEntry {
    int run;
    TBox box;
  };
  bool OverlapsAfter(const TBox& box, int run) const;
  void CellsOf(const TBox& box, int& cx0, int& cy0, int& cx1, int& cy1) const;

  int columns_ = 0, rows_ = 0;
  std::vector<std::vector<TEntry>> cells_;
  std::vector<int> runKinds_;
  std::vector<int> latest_;  // per kind: its latest run, or -1
};

}  // namespace plat
