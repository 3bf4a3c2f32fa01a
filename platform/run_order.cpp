/*
 * Assigns a frame's boxes to runs, filing each box with its run number under the 64-pixel cells it
 * reaches. A new box is compared only with boxes in those cells, not the whole frame. Reset must
 * precede the first Place, which needs at least one cell.
 */
#include "platform/run_order.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

bool Overlap(const TBox& a, const TBox& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

}  // namespace

void TRunOrder::Reset(int width, int height) {
  // Rounds up so a partial cell counts: 65 pixels give (65 + 63) / 64 = 2 columns.
  const int columns = std::max(1, (width + CELL - 1) / CELL);
  const int rows = std::max(1, (height + CELL - 1) / CELL);
  if (columns != columns_ || rows != rows_) {
    columns_ = columns;
    rows_ = rows;
    cells_.assign(size_t(columns) * rows, {});
  } else {
    for (auto& cell : cells_) cell.clear();
  }
  runKinds_.clear();
  latest_.clear();
}

// Boxes reaching beyond the frame are filed under its edge cells, so any
// two overlapping boxes share a cell.
void TRunOrder::CellsOf(const TBox& box, int& cx0, int& cy0, int& cx1, int& cy1) const {
  auto cell = [](float v, int count) {
    return std::clamp(int(std::floor(v / float(CELL))), 0, count - 1);
  };
  cx0 = cell(box.x0, columns_);
  cy0 = cell(box.y0, rows_);
  cx1 = cell(box.x1, columns_);
  cy1 = cell(box.y1, rows_);
}

bool TRunOrder::OverlapsAfter(const TBox& box, int run) const {
  int cx0, cy0, cx1, cy1;
  CellsOf(box, cx0, cy0, cx1, cy1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx)
      for (const TEntry& entry : cells_[size_t(cy) * columns_ + cx])
        if (entry.run > run && Overlap(entry.box, box)) return true;
  return false;
}

int TRunOrder::Place(int kind, const TBox& box) {
  if (kind >= int(latest_.size())) latest_.resize(size_t(kind) + 1, -1);
  int run = latest_[size_t(kind)];
  // With kind 0 in run 0 and kind 1 in run 1, a kind 0 box overlapping run 1's box opens run 2.
  if (run < 0 || OverlapsAfter(box, run)) {
    run = RunCount();
    runKinds_.push_back(kind);
    latest_[size_t(kind)] = run;
  }
  int cx0, cy0, cx1, cy1;
  // Filed even when joining an old run, or later boxes of other kinds would miss it.
  CellsOf(box, cx0, cy0, cx1, cy1);
  for (int cy = cy0; cy <= cy1; ++cy)
    for (int cx = cx0; cx <= cx1; ++cx) cells_[size_t(cy) * columns_ + cx].push_back({run, box});
  return run;
}

}  // namespace plat
