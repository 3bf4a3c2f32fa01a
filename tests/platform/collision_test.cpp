// Pixel-exact collision of two placed frames: position by the handle,
// rotation, scale, and transparent pixels that never touch.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/image.h"

namespace {

using plat::ImageRef;
using plat::TPlacedFrame;

// Asks the predicate about each pixel once, row by row, and stores opaque white or 0. Pixels lie
// row after row, so in a picture 4 wide the pixel (1, 2) lands at index 2 * 4 + 1 = 9.
ImageRef MakeImage(int w, int h, const std::function<bool(int, int)>& visible) {
  std::vector<uint32_t> pixels(size_t(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) pixels[size_t(y) * w + x] = visible(x, y) ? 0xffffffff : 0;
  }
  // The braces make a list holding one frame, so frame 0 is the only valid one. The "frame out of
  // range" case relies on this when it asks for frame 1 of square4.
  return plat::CreateImage(w, h, {pixels});
}

ImageRef Solid(int w, int h) {
  return MakeImage(w, h, [](int, int) { return true; });
}

// Changes the handle of the image it is given and hands the same image back, so it can wrap Solid
// or MakeImage inside a member initializer. The handle belongs to the image and not to a
// placement: a picture needed with both handles has to be made twice, as bar and midBar are.
ImageRef Mid(ImageRef image) {
  plat::MidHandleImage(*image);
  return image;
}

ImageRef Handle(ImageRef image, float x, float y) {
  plat::SetImageHandle(*image, x, y);
  return image;
}

// The test pictures, made once.
struct TPictures {
  ImageRef dot = Solid(1, 1);
  ImageRef square4 = Solid(4, 4);
  ImageRef square64 = Mid(Solid(64, 64));
  // Reaches 5 pixels from its handle to each side. Turned by 45 degrees its tip lies at 5 *
  // sqrt(2), about 7.07, which is why a dot spanning 6..7 touches it and one starting at 7.5 does
  // not.
  ImageRef square10 = Mid(Solid(10, 10));
  // Only the top-left pixel is visible.
  ImageRef corner4 = MakeImage(4, 4, [](int x, int y) { return x == 0 && y == 0; });
  // An 8 x 8 frame one pixel thick around a transparent hole.
  ImageRef ring8 =
      MakeImage(8, 8, [](int x, int y) { return x == 0 || y == 0 || x == 7 || y == 7; });
  // A disc of radius 30 in a 64 x 64 cell, like a monster body.
  ImageRef disc64 = Mid(MakeImage(64, 64, [](int x, int y) {
    // The added 0.5 measures from the pixel's centre to the cell's centre at 32. On the middle
    // rows column 2 gives dx = -29.5 and is visible, while column 1 gives -30.5 and is clear.
    const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
    return dx * dx + dy * dy <= 30.0 * 30.0;
  }));
  ImageRef bar = Solid(8, 2);
  ImageRef midBar = Mid(Solid(8, 2));
  ImageRef square2 = Solid(2, 2);
  ImageRef offset = Handle(Solid(4, 4), 10, 2);
  // Frame 0 is wholly clear and frame 1 wholly opaque, 16 pixels each for 4 x 4. The same
  // placement must therefore give opposite answers depending on the frame number alone.
  ImageRef twoFrames = [] {
    std::vector<uint32_t> clear(16, 0), full(16, 0xffffffff);
    return plat::CreateImage(4, 4, {clear, full});
  }();
};

// The pictures are built on the first call and live until the program ends. That lifetime matters
// because placed frames hold plain pointers to them.
const TPictures& Pictures() {
  static const TPictures pictures;
  return pictures;
}

// The result borrows the image through a raw pointer, so the ImageRef must outlive it. Note the
// order: the frame number comes last here, to let most cases omit it, but fourth in TPlacedFrame,
// ahead of rotation and scale.
TPlacedFrame At(const ImageRef& image, float x, float y, float rotation = 0, float sx = 1,
                float sy = 1, int frame = 0) {
  return {image.get(), x, y, frame, rotation, sx, sy};
}

struct TCase {
  std::string name;
  TPlacedFrame a, b;
  bool collide;
};

// To work out an expected value by hand, take a point relative to the handle, scale it, turn it,
// then add the position. A turn of 90 sends (x, y) to (-y, x), so the 8 x 2 bar covers x from -2
// to 0 and y from 0 to 8: the dot at (-1, 5) touches and the one at (-1, 8) does not. For the
// pulsing discs, radius 30 * 0.75 = 22.5 passes the other disc's left edge at 48 - 30 = 18, while
// 30 * 0.5 = 15 falls short.
std::vector<TCase> Cases() {
  const TPictures& p = Pictures();
  return {
      // Whole pixels, top-left handles.
      {"one pixel overlap at the corner", At(p.square4, 0, 0), At(p.square4, 3, 3), true},
      {"one column overlap", At(p.square4, 0, 0), At(p.square4, 3, -2), true},
      {"adjacent on the right", At(p.square4, 0, 0), At(p.square4, 4, 0), false},
      {"adjacent below", At(p.square4, 0, 0), At(p.square4, 0, 4), false},
      {"adjacent at the corner", At(p.square4, 0, 0), At(p.square4, 4, 4), false},
      {"dot inside", At(p.square4, 0, 0), At(p.dot, 2, 1), true},
      {"dot on the last pixel", At(p.square4, 0, 0), At(p.dot, 3, 3), true},
      {"dot just outside", At(p.square4, 0, 0), At(p.dot, 4, 3), false},
      {"far apart", At(p.square4, 0, 0), At(p.square4, 100, 100), false},
      {"same place", At(p.square4, 7, 7), At(p.square4, 7, 7), true},
      {"half a pixel over", At(p.square4, 0, 0), At(p.square4, 3.5f, 0), true},

      // Transparent pixels never collide.
      {"over the clear part only", At(p.corner4, 0, 0), At(p.square4, 1, 0), false},
      {"clear over clear", At(p.corner4, 0, 0), At(p.corner4, 1, 1), false},
      {"on the visible pixel", At(p.corner4, 0, 0), At(p.square4, -3, -3), true},
      {"inside the hole of a ring", At(p.ring8, 0, 0), At(p.square2, 3, 3), false},
      {"hole edge, clear both sides", At(p.ring8, 0, 0), At(p.square2, 1, 1), false},
      {"on the ring", At(p.ring8, 0, 0), At(p.square2, 0, 3), true},
      {"ring on ring, edges cross", At(p.ring8, 0, 0), At(p.ring8, 7, 3), true},
      {"ring in ring, no pixel shared", At(p.ring8, 0, 0), At(p.square4, 2, 2), false},
      {"a clear frame never collides", At(p.twoFrames, 0, 0, 0, 1, 1, 0), At(p.square4, 0, 0),
       false},
      {"the same image's full frame does", At(p.twoFrames, 0, 0, 0, 1, 1, 1), At(p.square4, 0, 0),
       true},

      // Handles: the frame is placed by its handle.
      {"mid handles, one column shared", At(p.square64, 100, 100), At(p.square64, 163, 100), true},
      {"mid handles, adjacent", At(p.square64, 100, 100), At(p.square64, 164, 100), false},
      {"mid handle reaches up-left", At(p.square64, 32, 32), At(p.dot, 0, 0), true},
      {"mid handle not beyond", At(p.square64, 32, 32), At(p.dot, -1, 0), false},
      {"set handle (10, 2) covers (-10..-7, -2..1)", At(p.offset, 0, 0), At(p.dot, -7, 1), true},
      {"set handle, just right of it", At(p.offset, 0, 0), At(p.dot, -6, 1), false},
      {"set handle, just below it", At(p.offset, 0, 0), At(p.dot, -7, 2), false},

      // Scale round the handle.
      {"half scale shrinks round the mid handle", At(p.square64, 0, 0, 0, 0.5f, 0.5f),
       At(p.square4, 16, 0), false},
      {"half scale still reaches", At(p.square64, 0, 0, 0, 0.5f, 0.5f), At(p.square4, 15, 0), true},
      {"full scale reaches further", At(p.square64, 0, 0), At(p.square4, 31, 0), true},
      {"half-scaled disc, point within", At(p.disc64, 0, 0, 0, 0.5f, 0.5f), At(p.dot, 13, 0), true},
      {"half-scaled disc, point beyond", At(p.disc64, 0, 0, 0, 0.5f, 0.5f), At(p.dot, 16, 0),
       false},
      {"pulsing disc against a disc, apart", At(p.disc64, 0, 0, 0, 0.5f, 0.5f), At(p.disc64, 48, 0),
       false},
      {"pulsing disc against a disc, touching", At(p.disc64, 0, 0, 0, 0.75f, 0.75f),
       At(p.disc64, 48, 0), true},
      {"corner of the cell is clear when scaled", At(p.disc64, 0, 0, 0, 0.5f, 0.5f),
       At(p.dot, 14, 14), false},
      {"x scale only", At(p.square4, 0, 0, 0, 3, 1), At(p.dot, 11, 0), true},
      {"x scale only, y unchanged", At(p.square4, 0, 0, 0, 3, 1), At(p.dot, 0, 4), false},
      {"small frame inside one large scaled pixel", At(p.square2, 0, 0, 0, 10, 10), At(p.dot, 3, 3),
       true},
      {"small frame over a clear large pixel", At(p.corner4, 0, 0, 0, 10, 10), At(p.dot, 13, 3),
       false},
      {"zero scale shows nothing", At(p.square4, 0, 0, 0, 0, 1), At(p.square4, 0, 0), false},
      {"mirrored by a negative scale", At(p.corner4, 0, 0, 0, -1, 1), At(p.dot, -1, 0), true},
      {"mirrored, old side empty", At(p.corner4, 0, 0, 0, -1, 1), At(p.dot, 0, 0), false},

      // Rotation in degrees, clockwise on screen, round the handle.
      {"bar unrotated lies along x", At(p.bar, 0, 0), At(p.dot, 5, 0), true},
      {"bar turned 90 leaves x", At(p.bar, 0, 0, 90), At(p.dot, 5, 0), false},
      {"bar turned 90 hangs down left of the handle", At(p.bar, 0, 0, 90), At(p.dot, -1, 5), true},
      {"bar turned 90 ends at 8", At(p.bar, 0, 0, 90), At(p.dot, -1, 8), false},
      {"bar turned -90 stands up", At(p.bar, 0, 0, -90), At(p.dot, 1, -6), true},
      {"bar turned 450 as 90", At(p.bar, 0, 0, 450), At(p.dot, -2, 7), true},
      {"bar turned 180 points left", At(p.bar, 0, 0, 180), At(p.dot, -8, -2), true},
      {"mid bar turned 90 round its centre", At(p.midBar, 10, 10, 90), At(p.dot, 10, 13), true},
      {"mid bar turned 90, old span clear", At(p.midBar, 10, 10, 90), At(p.dot, 13, 10), false},
      {"mid bar unrotated, old span", At(p.midBar, 10, 10), At(p.dot, 13, 10), true},
      {"square turned 45, tip reached", At(p.square10, 0, 0, 45), At(p.dot, 6, -0.5f), true},
      {"square turned 45, past the tip", At(p.square10, 0, 0, 45), At(p.dot, 7.5f, -0.5f), false},
      {"square turned 45 clears its old corner", At(p.square10, 0, 0, 45), At(p.dot, 4.5f, 4.5f),
       false},
      {"square unrotated has that corner", At(p.square10, 0, 0), At(p.dot, 4.5f, 4.5f), true},
      {"bar turned 30 points down-right", At(p.bar, 0, 0, 30), At(p.dot, 4, 2.5f), true},
      {"bar turned 30 not up-right", At(p.bar, 0, 0, 30), At(p.dot, 4, -3.5f), false},
      // The scale works along the frame's own axes, before it is turned.
      {"stretched along its length, then turned 90", At(p.bar, 0, 0, 90, 2, 1), At(p.dot, -1, 15),
       true},
      {"stretched, turned, not widened", At(p.bar, 0, 0, 90, 2, 1), At(p.dot, -3, 3), false},
      {"turned and scaled", At(p.bar, 0, 0, 90, 2, 2), At(p.dot, -3, 15), true},
      {"turned and scaled, beyond", At(p.bar, 0, 0, 90, 2, 2), At(p.dot, -3, 16), false},

      // Nothing to test against.
      {"no image", TPlacedFrame{}, At(p.square4, 0, 0), false},
      {"frame out of range", At(p.square4, 0, 0, 0, 1, 1, 1), At(p.square4, 0, 0), false},
      {"negative frame", At(p.square4, 0, 0, 0, 1, 1, -1), At(p.square4, 0, 0), false},
  };
}

// A case holds a single expected value because collision must not depend on which frame is passed
// first. A new row is therefore checked in both orders without being written twice.
TEST(ImagesCollide, TableOfPlacedFramesInBothOrders) {
  for (const TCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::ImagesCollide(c.a, c.b), c.collide) << "a against b";
    EXPECT_EQ(plat::ImagesCollide(c.b, c.a), c.collide) << "b against a";
  }
}

// Sweeping one unscaled frame past another one pixel at a time: the two
// collide exactly at the offsets where some visible pixel is shared.
TEST(ImagesCollide, SweepMatchesPixelByPixelOverlap) {
  const TPictures& p = Pictures();
  const ImageRef& a = p.ring8;
  const ImageRef& b = p.disc64;  // mid handle (32, 32)
  int hits = 0;
  // Steps of 3 give 27 offsets on each axis, from -40 to 38, or 729 placements. At dx = -40 the
  // disc's cell ends at column -9, clear of the ring; at 38 it starts at column 6 and overlaps the
  // ring's cell.
  for (int dy = -40; dy <= 40; dy += 3) {
    for (int dx = -40; dx <= 40; dx += 3) {
      bool expected = false;
      // Both loops stop at the first shared pixel. They have to, since the body assigns the flag
      // afresh for each pixel and a later miss would overwrite the hit.
      for (int y = 0; y < 8 && !expected; ++y) {
        for (int x = 0; x < 8 && !expected; ++x) {
          // Turns a ring pixel, which is also its screen position, into a disc pixel by
          // subtracting the disc's position and adding its handle. With dx = 30, ring column 5
          // meets disc column 5 - 30 + 32 = 7.
          const int bx = x - dx + 32, by = y - dy + 32;
          // The range tests come before the disc's Visible call, so it is asked only about pixels
          // inside the 64 x 64 cell.
          expected = a->Visible(0, x, y) && bx >= 0 && by >= 0 && bx < 64 && by < 64 &&
                     b->Visible(0, bx, by);
        }
      }
      hits += expected;
      EXPECT_EQ(plat::ImagesCollide(At(a, 0, 0), At(b, float(dx), float(dy))), expected)
          << dx << ", " << dy;
    }
  }
  EXPECT_GT(hits, 100);  // the sweep crossed the disc, not only its clear corners
}

}  // namespace
