// Earth quarter frames (Gfx/earth.png) and gloop quarter frames
// (Gfx/gloop.png).
//
// An earth quarter depends on three neighbours around its outer corner: V
// (above or below), H (left or right) and D (diagonal). Every quarter around
// one cell corner is drawn from the same model of the four cells there, so
// adjoining quarters agree on the shape. Earth stops EDGE pixels short of
// open cells, its outer corners are rounded with ROUND and its inner corners
// filled with FILLET; the fillet reaches into the next quarter, which is why
// straight edges come in a solid-diagonal and an open-diagonal version.
#include "terrain.h"

#include <algorithm>
#include <cmath>

#include "output.h"

namespace art {
namespace {

constexpr double EDGE = 5;     // earth's inset from an open neighbour
constexpr double ROUND = 13;   // radius of outer corners
constexpr double FILLET = 11;  // radius of inner corners
constexpr double GLOOP_EDGE = 4;
constexpr double GLOOP_ROUND = 11;

enum TQuarter { kUL, kUR, kLL, kLR };

// Frames of each quarter for the seven neighbour patterns, in the order:
// outer corner, edge towards V (D open), edge towards V (D solid), edge
// towards H (D open), edge towards H (D solid), inner corner, interior.
constexpr int EARTH_FRAMES[4][7] = {{7, 33, 31, 23, 11, 35, 21},
                                    {10, 32, 34, 18, 6, 30, 20},
                                    {25, 3, 1, 17, 29, 5, 15},
                                    {28, 2, 4, 12, 24, 0, 14}};
constexpr int PATTERNS[7][3] = {{0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {1, 0, 0},
                                {1, 0, 1}, {1, 1, 0}, {1, 1, 1}};

// Signed distance of earth at (u, v), measured from the cell corner into the
// cell, for one neighbour pattern.
double EarthDistance(double u, double v, int vSolid, int hSolid, int dSolid) {
  if (!vSolid && !hSolid) return InsideRoundedCorner(u, v, EDGE, ROUND);
  if (!vSolid) return dSolid ? OutsideRoundedNotch(-u, v, EDGE, FILLET) : v - EDGE;
  if (!hSolid) return dSolid ? OutsideRoundedNotch(-v, u, EDGE, FILLET) : u - EDGE;
  if (!dSolid) return OutsideRoundedNotch(u, v, EDGE, FILLET);
  return 100;
}

// Corner-relative coordinates of a point (x, y) of a whole cell for a
// quarter: u runs away from the horizontal neighbour, v from the vertical one.
void CornerCoordinates(TQuarter q, double x, double y, double& u, double& v) {
  u = (q == kUL || q == kLL) ? x : 64 - x;
  v = (q == kUL || q == kUR) ? y : 64 - y;
}

TColour EarthPixel(TQuarter q, const int* pattern, double x, double y) {
  auto sd = [&](double px, double py) {
    double u, v;
    CornerCoordinates(q, px, py, u, v);
    return EarthDistance(u, v, pattern[0], pattern[1], pattern[2]);
  };
  const double d = sd(x, y);
  if (d <= 0) return {0, 0, 0, 0};
  const double gx = sd(x + 0.5, y) - sd(x - 0.5, y), gy = sd(x, y + 0.5) - sd(x, y - 0.5);
  const double len = std::hypot(gx, gy);
  const double nx = len > 0 ? -gx / len : 0, ny = len > 0 ? -gy / len : 0;
  TColour c = ShadeEdge(SoilAt(x, y), d, nx, ny, 7, 0.55);
  c.a = Clamp01(d * 1.5);
  return c;
}

void MakeEarth(const TOutput& out) {
  TSheet sheet(32, 32, 6, 6);
  for (int f = 0; f < 36; ++f) {  // frames no rule picks show plain soil
    static const int SOLID[3] = {1, 1, 1};
    PaintPixels(sheet, f, 4, [&](double x, double y) { return EarthPixel(kUL, SOLID, x, y); });
  }
  for (int q = 0; q < 4; ++q) {
    const double ox = (q == kUR || q == kLR) ? 32 : 0, oy = (q == kLL || q == kLR) ? 32 : 0;
    for (int p = 0; p < 7; ++p) {
      PaintPixels(sheet, EARTH_FRAMES[q][p], 4, [&](double x, double y) {
        return EarthPixel(TQuarter(q), PATTERNS[p], ox + x, oy + y);
      });
    }
  }
  Save(out, sheet, "earth.png");
}

// Gloop frames, each in its own corner-relative frame: 0 inside, 1-4 outer
// corners (TL, TR, BR, BL), 5-8 straight edges (top, right, bottom, left),
// 9-12 inner corners (TL, TR, BR, BL).
double GloopDistance(int frame, double x, double y) {
  const double l = x, r = 32 - x, t = y, b = 32 - y;
  switch (frame) {
    case 1:
      return InsideRoundedCorner(l, t, GLOOP_EDGE, GLOOP_ROUND);
    case 2:
      return InsideRoundedCorner(r, t, GLOOP_EDGE, GLOOP_ROUND);
    case 3:
      return InsideRoundedCorner(r, b, GLOOP_EDGE, GLOOP_ROUND);
    case 4:
      return InsideRoundedCorner(l, b, GLOOP_EDGE, GLOOP_ROUND);
    case 5:
      return t - GLOOP_EDGE;
    case 6:
      return r - GLOOP_EDGE;
    case 7:
      return b - GLOOP_EDGE;
    case 8:
      return l - GLOOP_EDGE;
    case 9:
      return OutsideRoundedNotch(l, t, GLOOP_EDGE, GLOOP_EDGE);
    case 10:
      return OutsideRoundedNotch(r, t, GLOOP_EDGE, GLOOP_EDGE);
    case 11:
      return OutsideRoundedNotch(r, b, GLOOP_EDGE, GLOOP_EDGE);
    case 12:
      return OutsideRoundedNotch(l, b, GLOOP_EDGE, GLOOP_EDGE);
    default:
      return 100;
  }
}

void MakeGloop(const TOutput& out) {
  TSheet sheet(32, 32, 13, 1);
  for (int f = 0; f < 13; ++f) {
    PaintPixels(sheet, f, 4, [&](double x, double y) {
      auto sd = [&](double px, double py) { return GloopDistance(f, px, py); };
      const double d = sd(x, y);
      if (d <= 0) return TColour{0, 0, 0, 0};
      const double gx = sd(x + 0.5, y) - sd(x - 0.5, y), gy = sd(x, y + 0.5) - sd(x, y - 0.5);
      const double len = std::hypot(gx, gy);
      TColour c = GloopAt(x, y, d, len > 0 ? -gx / len : 0, len > 0 ? -gy / len : 0);
      c.a = Clamp01(d * 1.5);
      return c;
    });
  }
  Save(out, sheet, "gloop.png");
}

}  // namespace

double InsideRoundedCorner(double u, double v, double a, double r) {
  const double qx = a + r - u, qy = a + r - v;
  const double outside =
      std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
  return -outside;
}

double OutsideRoundedNotch(double u, double v, double a, double r) {
  const double qx = u - (a - r), qy = v - (a - r);
  return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

TColour SoilAt(double x, double y) {
  static const TNoise coarse(64, 101, 5);
  static const TNoise grain(32, 102, 3);
  struct TPebble {
    double x, y, rx, ry, tone;
  };
  static const std::vector<TPebble> pebbles = [] {
    std::vector<TPebble> list;
    TRandom rng(103);
    for (int i = 0; i < 13; ++i) {
      const double r = rng.Uniform(1.6, 3.6);
      list.push_back({rng.Uniform(0, 64), rng.Uniform(0, 64), r * rng.Uniform(1.0, 1.5), r,
                      rng.Uniform(0, 1)});
    }
    return list;
  }();
  const double n = coarse.At(x, y), g = grain.At(x * 2, y * 2);
  TColour c = Mix(Hex(0x4a2c16), Hex(0x8a5a30), SmoothStep(0.25, 0.8, n));
  c = Mix(c, Hex(0x3a2210), 0.35 * SmoothStep(0.55, 0.9, g));
  for (const TPebble& p : pebbles) {
    for (int wy = -1; wy <= 1; ++wy) {
      for (int wx = -1; wx <= 1; ++wx) {
        const double dx = (x - p.x - wx * 64) / p.rx, dy = (y - p.y - wy * 64) / p.ry;
        const double d = dx * dx + dy * dy;
        if (d < 1) {
          const double light = 0.5 - 0.5 * (dx * -LIGHT_X + dy * -LIGHT_Y) * 0.8;
          TColour stone = Mix(Hex(0x7d6a58), Hex(0xb39e82), p.tone);
          stone = Mix(Darker(stone, 0.45), Lighter(stone, 0.35), light);
          c = Mix(stone, Darker(c, 0.4), SmoothStep(0.75, 1.0, d));
        }
      }
    }
  }
  return c;
}

TColour ShadeEdge(TColour base, double sd, double nx, double ny, double bevel, double strength) {
  const double slope = 1 - SmoothStep(0, bevel, sd);
  const double facing = nx * LIGHT_X + ny * LIGHT_Y;  // +1 facing the light
  TColour c = facing > 0 ? Lighter(base, strength * slope * facing)
                         : Darker(base, -strength * slope * facing);
  return Mix(c, OUTLINE, 1 - SmoothStep(0.4, 1.8, sd));
}

TColour GloopAt(double x, double y, double sd, double nx, double ny) {
  // Slime: deeper green towards the middle, with a mottle that repeats every
  // 32 pixels like the frames themselves, kept faint and without bright
  // spots, so that a wide pool does not show the same blots in every cell.
  static const TNoise mottle(32, 104, 3);
  const double m = mottle.At(x, y);
  TColour base = Mix(Hex(0x58d028), Hex(0x2a8a16), SmoothStep(3, 14, sd) * 0.7 + 0.25 * m);
  base = Mix(base, Hex(0x8ae050), 0.18 * SmoothStep(0.6, 0.85, m));
  TColour c = ShadeEdge(base, sd, nx, ny, 6, 0.6);
  // A wet gleam just inside the lit edges.
  const double facing = nx * LIGHT_X + ny * LIGHT_Y;
  if (facing > 0.3) {
    const double band = SmoothStep(2, 3.5, sd) * (1 - SmoothStep(4, 6, sd));
    c = Mix(c, Hex(0xeaffc8), band * 0.8 * facing);
  }
  return c;
}

void MakeTerrain(const TOutput& out) {
  MakeEarth(out);
  MakeGloop(out);
}

}  // namespace art
