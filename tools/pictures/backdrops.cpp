// Seamless backdrops: the four cave backdrops behind the tiles, the dust that
// drifts over the cave, and the stone behind the title and loading screens.
#include <cmath>

#include "output.h"

namespace art {
namespace {

struct TBackdrop {
  uint32_t dark, mid, light;
  uint32_t seed;
  double strata;  // strength of horizontal layering
};

// Rock: fractal noise, lit from the top left through its slope, with ridged
// cracks and optional layering. Kept dark and soft so the cave stands out.
// The layers bend and pinch with a noise of their own, two spacings mixed,
// so that they never read as rows repeating down the screen.
TColour RockAt(const TBackdrop& b, const TNoise& n, const TNoise& cracks, const TNoise& warp,
               double x, double y) {
  const double h = n.At(x, y);
  const double dx = n.At(x + 1, y) - n.At(x - 1, y), dy = n.At(x, y + 1) - n.At(x, y - 1);
  const double light = Clamp01(0.5 - 9 * (dx * -LIGHT_X + dy * -LIGHT_Y));
  const double bend = 2.2 * (warp.At(x, y) - 0.5);  // in layers
  const double layer = 0.5 + 0.3 * std::sin(2 * M_PI * (3 * y / 256 + bend)) +
                       0.2 * std::sin(2 * M_PI * (5 * y / 256 + 1.7 * bend + 0.3));
  TColour c = Mix(Hex(b.dark), Hex(b.mid), SmoothStep(0.2, 0.8, h + b.strata * (layer - 0.5)));
  c = Mix(c, Hex(b.light), 0.55 * light * light);
  const double ridge = 1 - std::fabs(2 * cracks.At(x, y) - 1);
  c = Mix(c, Hex(b.dark), 0.7 * SmoothStep(0.9, 0.98, ridge));
  return Mix(c, Darker(c, 1.0), 0.25 * (1 - light));
}

void MakeBackgrounds(const TOutput& out) {
  const TBackdrop kinds[4] = {{0x141a26, 0x2a3446, 0x4a5a72, 201, 0.35},   // slate
                              {0x140f0e, 0x2a211e, 0x463830, 202, 0.4},    // clay strata
                              {0x1a1026, 0x33224a, 0x5a4078, 203, 0.2},    // amethyst
                              {0x0f1a14, 0x223a2a, 0x3e6248, 204, 0.25}};  // moss
  TSheet sheet(256, 256, 4, 1);
  for (int f = 0; f < 4; ++f) {
    const TNoise n(256, kinds[f].seed, 6), cracks(256, kinds[f].seed + 50, 4);
    const TNoise warp(256, kinds[f].seed + 90, 3);
    PaintPixels(sheet, f, 1,
                [&](double x, double y) { return RockAt(kinds[f], n, cracks, warp, x, y); });
  }
  // A few embedded crystals glint in the amethyst cave, moss tufts on the
  // green one; both wrap round the tile edges.
  TRandom rng(205);
  for (int i = 0; i < 14; ++i) {
    const double x = rng.Uniform(0, 256), y = rng.Uniform(0, 256), s = rng.Uniform(3, 7);
    const double rot = rng.Uniform(-0.6, 0.6);
    sheet.Cell(2, [&](cairo_t* cr) {
      for (int wy = -1; wy <= 1; ++wy)
        for (int wx = -1; wx <= 1; ++wx) {
          cairo_save(cr);
          cairo_translate(cr, x + wx * 256, y + wy * 256);
          cairo_rotate(cr, rot);
          cairo_move_to(cr, 0, -s * 1.8);
          cairo_line_to(cr, s * 0.7, 0);
          cairo_line_to(cr, 0, s * 1.2);
          cairo_line_to(cr, -s * 0.7, 0);
          cairo_close_path(cr);
          FillShaded(cr, Hex(0x6a4a9a, 0.7), 0, 0.5);
          cairo_restore(cr);
        }
    });
  }
  Save(out, sheet, "backgrounds.png");
}

void MakeDust(const TOutput& out) {
  TSheet sheet(512, 512, 1, 1);
  TRandom rng(206);
  sheet.Cell(0, [&](cairo_t* cr) {
    for (int i = 0; i < 70; ++i) {
      const double x = rng.Uniform(0, 512), y = rng.Uniform(0, 512);
      const double r = rng.Uniform(0.8, 2.6), a = rng.Uniform(0.12, 0.4);
      for (int wy = -1; wy <= 1; ++wy)
        for (int wx = -1; wx <= 1; ++wx) {
          const double cx = x + wx * 512, cy = y + wy * 512;
          cairo_arc(cr, cx, cy, r * 2, 0, 2 * M_PI);
          FillGradient(cr, RadialGradient(cx, cy, 0, cx, cy, r * 2,
                                          {{0, {1, 0.96, 0.88, a}}, {1, {1, 0.96, 0.88, 0}}}));
        }
    }
  });
  Save(out, sheet, "dust.png");
}

// Cobbled sandstone, mid-toned so that both the white status text and the
// black footer of the loading screen read on it. Cells of a wrapped Voronoi
// pattern, each stone with its own tone and a bevel towards its joints.
void MakeTitleBack(const TOutput& out) {
  constexpr int SIZE = 256;
  struct TSite {
    double x, y, tone;
  };
  std::vector<TSite> sites;
  TRandom rng(207);
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 6; ++i)
      sites.push_back({(i + rng.Uniform(0.15, 0.85)) * SIZE / 6.0,
                       (j + rng.Uniform(0.15, 0.85)) * SIZE / 6.0, rng.Uniform(0, 1)});
  const TNoise grain(256, 208, 5);
  TSheet sheet(SIZE, SIZE, 1, 1);
  PaintPixels(sheet, 0, 2, [&](double x, double y) {
    double d1 = 1e9, d2 = 1e9;
    const TSite* nearest = nullptr;
    double nearX = 0, nearY = 0;  // the nearest site's copy, wrapped next to (x, y)
    for (const TSite& s : sites)
      for (int wy = -1; wy <= 1; ++wy)
        for (int wx = -1; wx <= 1; ++wx) {
          const double sx = s.x + wx * SIZE, sy = s.y + wy * SIZE;
          const double d = std::hypot(x - sx, y - sy);
          if (d < d1) {
            d2 = d1;
            d1 = d;
            nearest = &s;
            nearX = sx;
            nearY = sy;
          } else if (d < d2) {
            d2 = d;
          }
        }
    const double edge = (d2 - d1) / 2;  // distance to the joint
    const double g = grain.At(x, y);
    TColour c = Mix(Hex(0x8a6e54), Hex(0xb0926e), nearest->tone * 0.7 + g * 0.3);
    // Bevel: lighter on the side of a stone facing the light.
    const double vx = x - nearX, vy = y - nearY, vl = std::hypot(vx, vy) + 1e-6;
    const double facing = -(vx / vl * LIGHT_X + vy / vl * LIGHT_Y);
    const double rim = 1 - SmoothStep(1.5, 7, edge);
    c = facing < 0 ? Lighter(c, 0.25 * rim * -facing) : Darker(c, 0.35 * rim * facing);
    return Mix(Hex(0x3a2a20), c, SmoothStep(0.6, 2.0, edge));
  });
  Save(out, sheet, "titleBack.png");
}

}  // namespace

void MakeBackdrops(const TOutput& out) {
  MakeBackgrounds(out);
  MakeDust(out);
  MakeTitleBack(out);
}

}  // namespace art
