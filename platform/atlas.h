// How the frames of one image share a texture: each frame sits in a cell of
// a grid with a border of copies of its own edge pixels, so that smooth
// sampling near a frame's edge reads that frame's edge and never a
// neighbour, as if the frame were a texture of its own clamped at its
// edges. Cells are a multiple of 8 texels wide and high, so that the first
// reduced copies of a mip-mapped sheet keep frames apart too. A sheet that
// does not fit the largest texture is spread over several pages.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/image.h"

namespace plat {

constexpr int ATLAS_BORDER = 4;

struct TAtlasLayout {
  int cellW = 0, cellH = 0;   // a frame and its border
  int columns = 0, rows = 0;  // cells per page
  int pageW = 0, pageH = 0;
  int pages = 0;
  struct TSpot {
    int page = 0;
    int x = 0, y = 0;  // the frame's top-left texel in its page
  };
  std::vector<TSpot> spots;  // per frame
};

// The layout of `frames` frames of frameW x frameH in pages of at most
// maxSize x maxSize texels, near square.
TAtlasLayout LayOutAtlas(int frameW, int frameH, int frames, int maxSize);

// One page's texels, 0xAARRGGBB, top row first.
std::vector<uint32_t> AtlasPage(const TImage& image, const TAtlasLayout& layout, int page);

// What a frame covers: the box round its pixels with any alpha, x0..x1 and
// y0..y1 exclusive, empty (x0 == x1) for a wholly transparent frame;
// whether every pixel is fully opaque; and the rectangles to draw where
// transparent pixels leave what is under them: the frame's blocks of
// COVER_BLOCK x COVER_BLOCK pixels that hold any alpha (runs of blocks
// along a row, rows with the same runs joined, cut to the frame's size,
// never overlapping) where that leaves out much more than a few blocks'
// worth of pixels each, else the one box.
constexpr int COVER_BLOCK = 8;
struct TCoverRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator==(const TCoverRect&) const = default;
};
struct TFrameCover {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool opaque = false;
  std::vector<TCoverRect> blocks;
};
TFrameCover CoverOf(const TImage& image, int frame);

}  // namespace plat
