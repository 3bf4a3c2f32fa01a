// Pixel-exact collision of two placed frames, on the CPU from the alpha
// masks, so that it gives the same answer on the screen and headless.
//
// A frame placed at (x, y) maps its local pixel space to the screen as
//   screen = (x, y) + R(rotation) * S(scaleX, scaleY) * (local - handle),
// where pixel (i, j) covers [i, i+1) x [j, j+1) and R turns clockwise on a
// screen whose y axis points down. Two frames collide when the centre of a
// visible pixel of one falls inside a visible pixel of the other; both
// frames are sampled this way, so the answer does not depend on the order
// of the two arguments or on which of them is drawn larger.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "platform/image.h"

namespace plat {
namespace {

struct TVec {
  double x, y;
};

// An affine map p -> m * p + t, with m = [a b; c d].
struct TAffine {
  double a, b, c, d;
  double tx, ty;
  TVec Apply(TVec p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
};

TAffine Compose(const TAffine& outer, const TAffine& inner) {
  return {outer.a * inner.a + outer.b * inner.c,
          outer.a * inner.b + outer.b * inner.d,
          outer.c * inner.a + outer.d * inner.c,
          outer.c * inner.b + outer.d * inner.d,
          outer.a * inner.tx + outer.b * inner.ty + outer.tx,
          outer.c * inner.tx + outer.d * inner.ty + outer.ty};
}

// Cosine and sine of an angle in degrees, exact at quarter turns so that a
// frame turned by 90 degrees lands on the pixel grid.
void CosSin(double degrees, double& cosine, double& sine) {
  double turn = std::fmod(degrees, 360.0);
  if (turn < 0) turn += 360.0;
  if (turn == 0) {
    cosine = 1, sine = 0;
  } else if (turn == 90) {
    cosine = 0, sine = 1;
  } else if (turn == 180) {
    cosine = -1, sine = 0;
  } else if (turn == 270) {
    cosine = 0, sine = -1;
  } else {
    const double radians = turn * (std::numbers::pi / 180.0);
    cosine = std::cos(radians);
    sine = std::sin(radians);
  }
}

struct TPlaced {
  const uint8_t* mask = nullptr;
  int width = 0, height = 0;
  TAffine toScreen{};
  TAffine fromScreen{};
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // bounding box on screen
};

// False when the frame cannot show a pixel (no such frame, no mask, a scale
// of zero or a position that is not a number).
bool Place(const TPlacedFrame& placed, TPlaced& out) {
  const TImage* image = placed.image;
  if (!image || placed.frame < 0 || placed.frame >= image->FrameCount()) return false;
  if (placed.frame >= int(image->masks.size())) return false;
  const auto& mask = image->masks[placed.frame];
  if (image->width <= 0 || image->height <= 0 ||
      mask.size() != size_t(image->width) * image->height) {
    return false;
  }
  const double sx = placed.scaleX, sy = placed.scaleY;
  if (!std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) < 1e-9 || std::fabs(sy) < 1e-9 ||
      !std::isfinite(placed.x) || !std::isfinite(placed.y) || !std::isfinite(placed.rotation)) {
    return false;
  }
  out.mask = mask.data();
  out.width = image->width;
  out.height = image->height;

  double c, s;
  CosSin(placed.rotation, c, s);
  const double hx = image->handleX, hy = image->handleY;
  TAffine& to = out.toScreen;
  to = {c * sx, -s * sy, s * sx, c * sy, 0, 0};
  to.tx = placed.x - (to.a * hx + to.b * hy);
  to.ty = placed.y - (to.c * hx + to.d * hy);
  // Inverse: S^-1 * R^-1 * (screen - position) + handle.
  TAffine& from = out.fromScreen;
  from = {c / sx, s / sx, -s / sy, c / sy, 0, 0};
  from.tx = hx - (from.a * placed.x + from.b * placed.y);
  from.ty = hy - (from.c * placed.x + from.d * placed.y);

  const TVec corners[4] = {{0, 0},
                           {double(out.width), 0},
                           {0, double(out.height)},
                           {double(out.width), double(out.height)}};
  out.minX = out.maxX = to.Apply(corners[0]).x;
  out.minY = out.maxY = to.Apply(corners[0]).y;
  for (const TVec& corner : corners) {
    const TVec p = to.Apply(corner);
    out.minX = std::min(out.minX, p.x), out.maxX = std::max(out.maxX, p.x);
    out.minY = std::min(out.minY, p.y), out.maxY = std::max(out.maxY, p.y);
  }
  return true;
}

// Narrows the columns [lo, hi] of a row so that start + i * step stays
// within [0, limit), with a column to spare on each side (the caller still
// tests every point exactly).
bool ClipSpan(double start, double step, double limit, int& lo, int& hi) {
  if (std::fabs(step) < 1e-12) return start >= 0 && start < limit;
  double t1 = -start / step, t2 = (limit - start) / step;
  if (t1 > t2) std::swap(t1, t2);
  if (t2 < lo - 1.0 || t1 > hi + 1.0) return false;
  lo = int(std::max(double(lo), std::floor(t1) - 1));
  hi = int(std::min(double(hi), std::ceil(t2) + 1));
  return lo <= hi;
}

// True when the centre of a visible pixel of `from` inside the box lies in a
// visible pixel of `to`.
bool SampleInto(const TPlaced& from, const TPlaced& to, double minX, double minY, double maxX,
                double maxY) {
  // The pixels of `from` that can reach the overlap box.
  const TVec box[4] = {{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}};
  double u0 = 1e300, u1 = -1e300, v0 = 1e300, v1 = -1e300;
  for (const TVec& corner : box) {
    const TVec p = from.fromScreen.Apply(corner);
    u0 = std::min(u0, p.x), u1 = std::max(u1, p.x);
    v0 = std::min(v0, p.y), v1 = std::max(v1, p.y);
  }
  const int i0 = std::max(0, int(std::floor(u0 - 0.5)));
  const int i1 = std::min(from.width - 1, int(std::ceil(u1 - 0.5)));
  const int j0 = std::max(0, int(std::floor(v0 - 0.5)));
  const int j1 = std::min(from.height - 1, int(std::ceil(v1 - 0.5)));
  if (i0 > i1 || j0 > j1) return false;

  const TAffine map = Compose(to.fromScreen, from.toScreen);
  const double limitU = to.width, limitV = to.height;
  for (int j = j0; j <= j1; ++j) {
    const TVec rowStart = map.Apply({0.5, j + 0.5});
    int lo = i0, hi = i1;
    if (!ClipSpan(rowStart.x, map.a, limitU, lo, hi)) continue;
    if (!ClipSpan(rowStart.y, map.c, limitV, lo, hi)) continue;
    const uint8_t* fromRow = from.mask + size_t(j) * from.width;
    for (int i = lo; i <= hi; ++i) {
      if (!fromRow[i]) continue;
      const double u = rowStart.x + i * map.a;
      const double v = rowStart.y + i * map.c;
      if (u < 0 || v < 0 || u >= limitU || v >= limitV) continue;
      if (to.mask[size_t(int(v)) * to.width + int(u)]) return true;
    }
  }
  return false;
}

// A shift by whole pixels with no turn or scale between the two frames puts
// the pixel centres of one on those of the other, so one pass suffices.
bool GridAligned(const TPlaced& a, const TPlaced& b) {
  const TAffine map = Compose(b.fromScreen, a.toScreen);
  return map.a == 1 && map.b == 0 && map.c == 0 && map.d == 1 && map.tx == std::floor(map.tx) &&
         map.ty == std::floor(map.ty);
}

}  // namespace

bool ImagesCollide(const TPlacedFrame& a, const TPlacedFrame& b) {
  TPlaced pa, pb;
  if (!Place(a, pa) || !Place(b, pb)) return false;
  const double minX = std::max(pa.minX, pb.minX), maxX = std::min(pa.maxX, pb.maxX);
  const double minY = std::max(pa.minY, pb.minY), maxY = std::min(pa.maxY, pb.maxY);
  if (minX >= maxX || minY >= maxY) return false;
  if (SampleInto(pa, pb, minX, minY, maxX, maxY)) return true;
  if (GridAligned(pa, pb)) return false;
  return SampleInto(pb, pa, minX, minY, maxX, maxY);
}

}  // namespace plat
