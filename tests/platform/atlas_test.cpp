// The layout of an image's frames in shared textures and the bordered
// pages made from it, and what each frame covers.
#include "platform/atlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// A sheet whose pixel (x, y) of frame f reads f << 16 | y << 8 | x, opaque.
plat::ImageRef Numbered(int w, int h, int frames) {
  std::vector<std::vector<uint32_t>> cells;
  for (int f = 0; f < frames; ++f) {
    std::vector<uint32_t> pixels(size_t(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = 0xFF000000u | f << 16 | y << 8 | x;
    cells.push_back(pixels);
  }
  return plat::CreateImage(w, h, cells);
}

TEST(AtlasTest, LayoutsKeepCellsAlignedInsideThePagesAndApart) {
  struct TCase {
    int w, h, frames, maxSize;
    int cellW, cellH, columns, rows, pages;
  } cases[] = {
      {64, 64, 190, 4096, 72, 72, 14, 14, 1},  // the tile sheet: near square
      {64, 64, 190, 512, 72, 72, 7, 7, 4},     // a small texture limit: pages
      {1024, 768, 1, 4096, 1032, 776, 1, 1, 1}, {5, 3, 3, 4096, 16, 16, 2, 2, 1},
      {60, 60, 4, 64, 68, 68, 1, 1, 4},  // no room for the rounding: the bare border
  };
  for (const TCase& c : cases) {
    const plat::TAtlasLayout layout = plat::LayOutAtlas(c.w, c.h, c.frames, c.maxSize);
    SCOPED_TRACE(testing::Message()
                 << c.w << "x" << c.h << " x " << c.frames << " in " << c.maxSize);
    EXPECT_EQ(layout.cellW, c.cellW);
    EXPECT_EQ(layout.cellH, c.cellH);
    EXPECT_EQ(layout.columns, c.columns);
    EXPECT_EQ(layout.rows, c.rows);
    EXPECT_EQ(layout.pages, c.pages);
    ASSERT_EQ(layout.spots.size(), size_t(c.frames));
    for (int f = 0; f < c.frames; ++f) {
      const auto& spot = layout.spots[size_t(f)];
      // Each frame inside its own cell with the border round it.
      EXPECT_EQ((spot.x - plat::ATLAS_BORDER) % layout.cellW, 0);
      EXPECT_EQ((spot.y - plat::ATLAS_BORDER) % layout.cellH, 0);
      EXPECT_LE(spot.x + c.w + plat::ATLAS_BORDER, layout.pageW);
      EXPECT_LE(spot.y + c.h + plat::ATLAS_BORDER, layout.pageH);
      EXPECT_LT(spot.page, layout.pages);
      for (int g = 0; g < f; ++g) {
        const auto& other = layout.spots[size_t(g)];
        EXPECT_FALSE(other.page == spot.page && other.x == spot.x && other.y == spot.y);
      }
    }
  }
}

TEST(AtlasTest, PagesHoldEachFrameWithItsEdgesCopiedIntoItsBorder) {
  const plat::ImageRef image = Numbered(5, 3, 7);
  const plat::TAtlasLayout layout = plat::LayOutAtlas(5, 3, 7, 4096);
  const std::vector<uint32_t> page = plat::AtlasPage(*image, layout, 0);
  ASSERT_EQ(page.size(), size_t(layout.pageW) * layout.pageH);
  for (int f = 0; f < 7; ++f) {
    const auto& spot = layout.spots[size_t(f)];
    const int left = spot.x - plat::ATLAS_BORDER, top = spot.y - plat::ATLAS_BORDER;
    for (int cy = 0; cy < layout.cellH; ++cy)
      for (int cx = 0; cx < layout.cellW; ++cx) {
        const int fx = std::clamp(left + cx - spot.x, 0, 4),
                  fy = std::clamp(top + cy - spot.y, 0, 2);
        ASSERT_EQ(page[size_t(top + cy) * layout.pageW + left + cx], image->Pixel(f, fx, fy))
            << "frame " << f << " cell texel " << cx << ", " << cy;
      }
  }
}

TEST(AtlasTest, CoverIsTheBoxOfPixelsWithAlpha) {
  std::vector<uint32_t> blank(8 * 8, 0);
  std::vector<uint32_t> some = blank;
  some[2 * 8 + 3] = 0x10FFFFFFu;  // (3, 2), faint
  some[5 * 8 + 6] = 0xFF000000u;  // (6, 5)
  std::vector<uint32_t> full(8 * 8, 0xFF102030u);
  const plat::ImageRef image = plat::CreateImage(8, 8, {blank, some, full});
  const plat::TFrameCover none = plat::CoverOf(*image, 0);
  EXPECT_EQ(none.x0, none.x1);
  EXPECT_FALSE(none.opaque);
  const plat::TFrameCover part = plat::CoverOf(*image, 1);
  EXPECT_EQ((std::vector<int>{part.x0, part.y0, part.x1, part.y1}), (std::vector<int>{3, 2, 7, 6}));
  EXPECT_FALSE(part.opaque);
  const plat::TFrameCover whole = plat::CoverOf(*image, 2);
  EXPECT_EQ((std::vector<int>{whole.x0, whole.y0, whole.x1, whole.y1}),
            (std::vector<int>{0, 0, 8, 8}));
  EXPECT_TRUE(whole.opaque);
  EXPECT_TRUE(none.blocks.empty());
  EXPECT_EQ(part.blocks, (std::vector<plat::TCoverRect>{{3, 2, 7, 6}}));  // small: the box
  EXPECT_EQ(whole.blocks, (std::vector<plat::TCoverRect>{{0, 0, 8, 8}}));
}

// A large frame with a few specks is drawn block by block: runs of blocks
// along a row, rows with the same runs as the row above joined to it, cut
// to the frame's edge; a frame mostly covered is drawn as its box.
TEST(AtlasTest, SparseFramesAreDrawnByTheirBlocksWithAlpha) {
  const int w = 100, h = 60;
  std::vector<uint32_t> specks(size_t(w) * h, 0);
  for (auto [x, y] : {std::pair{3, 3},
                      {12, 4},  // blocks (0, 0) and (1, 0): one run
                      {12, 9},  // block (1, 1): below one of them
                      {13, 12},
                      {11, 14},  // block (1, 1) again
                      {60, 1},
                      {99, 59}})  // alone; the last cut to the edge
    specks[size_t(y) * w + x] = 0x80FFFFFFu;
  std::vector<uint32_t> ring(size_t(w) * h, 0xFF000000u);
  for (int y = 20; y < 40; ++y)
    for (int x = 30; x < 70; ++x) ring[size_t(y) * w + x] = 0;  // a hole of 40 x 20
  std::vector<uint32_t> bars(size_t(w) * h, 0);
  for (int y = 0; y < h; ++y) bars[size_t(y) * w + 2] = bars[size_t(y) * w + 93] = 0xFFFFFFFFu;
  const plat::ImageRef image = plat::CreateImage(w, h, {specks, ring, bars});
  const plat::TFrameCover sparse = plat::CoverOf(*image, 0);
  EXPECT_EQ(sparse.blocks, (std::vector<plat::TCoverRect>{
                               {0, 0, 16, 8}, {56, 0, 64, 8}, {8, 8, 16, 16}, {96, 56, 100, 60}}));
  const plat::TFrameCover dense = plat::CoverOf(*image, 1);
  EXPECT_EQ(dense.blocks, (std::vector<plat::TCoverRect>{{0, 0, 100, 60}}));
  const plat::TFrameCover tall = plat::CoverOf(*image, 2);
  EXPECT_EQ(tall.blocks, (std::vector<plat::TCoverRect>{{0, 0, 8, 60}, {88, 0, 96, 60}}));
}

}  // namespace
