#include "platform/atlas.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

int RoundUp8(int value) {
  return (value + 7) / 8 * 8;
}

}  // namespace

TAtlasLayout LayOutAtlas(int frameW, int frameH, int frames, int maxSize) {
  TAtlasLayout layout;
  if (frameW <= 0 || frameH <= 0 || frames <= 0) return layout;
  layout.cellW = RoundUp8(frameW + 2 * ATLAS_BORDER);
  layout.cellH = RoundUp8(frameH + 2 * ATLAS_BORDER);
  // A frame too big for a padded cell gets the bare border; one too big
  // for any texture is left to the driver to refuse.
  if (layout.cellW > maxSize) layout.cellW = frameW + 2 * ATLAS_BORDER;
  if (layout.cellH > maxSize) layout.cellH = frameH + 2 * ATLAS_BORDER;
  const int maxColumns = std::max(1, maxSize / layout.cellW);
  const int maxRows = std::max(1, maxSize / layout.cellH);
  layout.columns = std::clamp(int(std::ceil(std::sqrt(double(frames)))), 1, maxColumns);
  layout.rows = std::min((frames + layout.columns - 1) / layout.columns, maxRows);
  const int perPage = layout.columns * layout.rows;
  layout.pages = (frames + perPage - 1) / perPage;
  layout.pageW = layout.columns * layout.cellW;
  layout.pageH = layout.rows * layout.cellH;
  layout.spots.resize(size_t(frames));
  for (int frame = 0; frame < frames; ++frame) {
    const int inPage = frame % perPage;
    auto& spot = layout.spots[size_t(frame)];
    spot.page = frame / perPage;
    spot.x = inPage % layout.columns * layout.cellW + ATLAS_BORDER;
    spot.y = inPage / layout.columns * layout.cellH + ATLAS_BORDER;
  }
  return layout;
}

std::vector<uint32_t> AtlasPage(const TImage& image, const TAtlasLayout& layout, int page) {
  std::vector<uint32_t> texels(size_t(layout.pageW) * layout.pageH, 0);
  const int w = image.width, h = image.height;
  for (size_t frame = 0; frame < layout.spots.size(); ++frame) {
    const auto& spot = layout.spots[frame];
    if (spot.page != page) continue;
    const std::vector<uint32_t>& pixels = image.frames[frame];
    // Every texel of the cell shows the frame pixel nearest to it.
    const int left = spot.x - ATLAS_BORDER, top = spot.y - ATLAS_BORDER;
    for (int cy = 0; cy < layout.cellH; ++cy) {
      const int fy = std::clamp(cy - ATLAS_BORDER, 0, h - 1);
      const uint32_t* from = &pixels[size_t(fy) * w];
      uint32_t* to = &texels[size_t(top + cy) * layout.pageW + left];
      for (int cx = 0; cx < layout.cellW; ++cx)
        to[cx] = from[std::clamp(cx - ATLAS_BORDER, 0, w - 1)];
    }
  }
  return texels;
}

namespace {

// The runs of blocks with any alpha in each row of blocks, rows with the
// same runs as the row above joined to it.
std::vector<TCoverRect> BlocksOf(const TImage& image, int frame) {
  const std::vector<uint32_t>& pixels = image.frames[size_t(frame)];
  std::vector<TCoverRect> rects;
  size_t lastRow = 0;  // where the rects of the row of blocks above begin
  for (int by = 0; by < image.height; by += COVER_BLOCK) {
    const int y1 = std::min(image.height, by + COVER_BLOCK);
    std::vector<TCoverRect> row;
    for (int bx = 0; bx < image.width; bx += COVER_BLOCK) {
      const int x1 = std::min(image.width, bx + COVER_BLOCK);
      bool any = false;
      for (int y = by; y < y1 && !any; ++y)
        for (int x = bx; x < x1 && !any; ++x) any = pixels[size_t(y) * image.width + x] >> 24 != 0;
      if (!any) continue;
      if (!row.empty() && row.back().x1 == bx) {
        row.back().x1 = x1;
      } else {
        row.push_back({bx, by, x1, y1});
      }
    }
    // The same runs as the row above: that row grows down instead.
    const bool same =
        !row.empty() && rects.size() - lastRow == row.size() &&
        std::equal(row.begin(), row.end(), rects.begin() + long(lastRow),
                   [by](const TCoverRect& now, const TCoverRect& above) {
                     return now.x0 == above.x0 && now.x1 == above.x1 && above.y1 == by;
                   });
    if (same) {
      for (size_t i = lastRow; i < rects.size(); ++i) rects[i].y1 = y1;
    } else {
      lastRow = rects.size();
      rects.insert(rects.end(), row.begin(), row.end());
    }
  }
  return rects;
}

}  // namespace

TFrameCover CoverOf(const TImage& image, int frame) {
  const std::vector<uint32_t>& pixels = image.frames[size_t(frame)];
  TFrameCover cover;
  cover.x0 = image.width;
  cover.y0 = image.height;
  cover.opaque = true;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint32_t alpha = pixels[size_t(y) * image.width + x] >> 24;
      if (alpha != 0xFF) cover.opaque = false;
      if (alpha == 0) continue;
      cover.x0 = std::min(cover.x0, x);
      cover.y0 = std::min(cover.y0, y);
      cover.x1 = std::max(cover.x1, x + 1);
      cover.y1 = std::max(cover.y1, y + 1);
    }
  }
  if (cover.x1 == 0) {
    cover.x0 = cover.y0 = 0;
    return cover;
  }
  // Each rectangle costs the driver about as much as this many pixels.
  constexpr int PIXELS_PER_RECT = 256;
  cover.blocks = BlocksOf(image, frame);
  long blockArea = 0;
  for (const TCoverRect& rect : cover.blocks)
    blockArea += long(rect.x1 - rect.x0) * (rect.y1 - rect.y0);
  const long boxArea = long(cover.x1 - cover.x0) * (cover.y1 - cover.y0);
  if (boxArea - blockArea <= long(PIXELS_PER_RECT) * long(cover.blocks.size() - 1))
    cover.blocks = {{cover.x0, cover.y0, cover.x1, cover.y1}};
  return cover;
}

}  // namespace plat
