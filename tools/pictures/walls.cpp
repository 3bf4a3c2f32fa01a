// Wall families. Each family is one material; its shapes share consecutive
// frames. The tops show how boulders roll off them:
//   0 block            1 slope, high at the right (rolls left)
//   2 slope, high at the left (rolls right)     3 upper half slab
//   4 pillar           5 lower half slab        6 overhang, filled top right
//   7 overhang, filled top left                 8 keystone block
//   9 dome (round)     10 orb on a plinth (round)
//   11 quarter round, high at the left (rolls right)
//   12 bolted block    13 quarter round, high at the right (rolls left)
//   14 stalactite      15 arch
// The ten-shape family (set 1) uses shapes 0 1 2 3 4 9 10 11 8 13.
#include <cmath>
#include <memory>

#include "output.h"
#include "tiles.h"

namespace art {
namespace {

enum TMaterial { kGranite, kTimber, kSandstone, kMossy, kSteel, kCopper, kIce, kAmethyst };

TColour MaterialAt(int material, double x, double y) {
  static const TNoise noise(64, 301, 5);
  static const TNoise fine(32, 302, 3);
  const double n = noise.At(x, y), f = fine.At(x * 2, y * 2);
  switch (material) {
    case kGranite: {  // blue-grey blocks, two courses of bricks per cell
      TColour c = Mix(Hex(0x56627a), Hex(0x8692aa), n * 0.7 + f * 0.3);
      const double row = std::fmod(y, 32), col = std::fmod(x + (y < 32 ? 0 : 16), 32);
      const double joint = std::min({row, 32 - row, col, 32 - col});
      return Mix(Hex(0x2e3444), c, SmoothStep(0.8, 2.2, joint));
    }
    case kTimber: {  // planks with grain and pegs
      const double plank = std::fmod(y, 16);
      const double grain = 0.5 + 0.5 * std::sin(x * 0.35 + 6 * n + y * 0.05);
      TColour c = Mix(Hex(0x7a4a22), Hex(0xb07a40), 0.6 * grain + 0.4 * f);
      c = Mix(Hex(0x3c2210), c, SmoothStep(0.6, 1.8, std::min(plank, 16 - plank)));
      const double peg = std::hypot(std::fmod(x + 56, 48) - 4, plank - 8);
      return peg < 1.8 ? Hex(0x4a3a30) : c;
    }
    case kSandstone: {  // warm layered stone
      const double layer = 0.5 + 0.5 * std::sin(y * 0.55 + 3 * n);
      TColour c = Mix(Hex(0xb0804c), Hex(0xe0b47a), 0.5 * layer + 0.5 * f);
      return Mix(c, Hex(0x8a5a34), 0.3 * SmoothStep(0.6, 0.9, n));
    }
    case kMossy: {  // grey-green stone with moss
      TColour c = Mix(Hex(0x5a6458), Hex(0x8a9484), n * 0.7 + f * 0.3);
      const double row = std::fmod(y + 8, 32), col = std::fmod(x + (y < 24 ? 8 : 24), 32);
      c = Mix(Hex(0x2c3428), c, SmoothStep(0.8, 2.2, std::min({row, 32 - row, col, 32 - col})));
      const double moss =
          SmoothStep(0.55, 0.7, noise.At(x * 1.5 + 20, y * 1.5) + 0.25 * (1 - y / 64));
      return Mix(c, Mix(Hex(0x3e7a2a), Hex(0x6ab040), f), moss * 0.85);
    }
    case kSteel: {  // brushed plate
      TColour c = Mix(Hex(0x6a7680), Hex(0xa8b4be), 0.75 * fine.At(x * 0.25, y * 4) + 0.25 * n);
      return c;
    }
    case kCopper: {
      TColour c = Mix(Hex(0x8a4a24), Hex(0xd08a50), 0.75 * fine.At(x * 0.25, y * 4) + 0.25 * n);
      return Mix(c, Hex(0x4aa08a), 0.7 * SmoothStep(0.62, 0.78, noise.At(x + 30, y + 10)));
    }
    case kIce:
    case kAmethyst: {  // crystal facets: bands of flat shading
      const double facet = std::floor((x * 0.7 + y * 0.4 + 14 * n) / 11);
      const double tone = std::fmod(facet * 0.37, 1.0);
      const TColour lo = material == kIce ? Hex(0x4a8ac0) : Hex(0x6a3a9a);
      const TColour hi = material == kIce ? Hex(0xc8ecff) : Hex(0xd0a0f0);
      return Mix(lo, hi, 0.35 + 0.5 * tone + 0.15 * f);
    }
  }
  return {};
}

constexpr int FAMILY_MATERIAL[8] = {kGranite, kTimber, kSandstone, kMossy,
                                    kSteel,   kCopper, kIce,       kAmethyst};

void ShapePath(cairo_t* cr, int shape) {
  constexpr double a = 1, b = 63;  // the outline sits just inside the cell
  switch (shape) {
    case 1:
      cairo_move_to(cr, b, a), cairo_line_to(cr, b, b), cairo_line_to(cr, a, b);
      break;
    case 2:
      cairo_move_to(cr, a, a), cairo_line_to(cr, b, b), cairo_line_to(cr, a, b);
      break;
    case 3:
      RoundedRect(cr, a, a, b - a, 31, 3);
      return;
    case 4:
      RoundedRect(cr, 13, 0, 38, 64, 2);
      return;
    case 5:
      RoundedRect(cr, a, 33, b - a, 30, 3);
      return;
    case 6:
      cairo_move_to(cr, a, a), cairo_line_to(cr, b, a), cairo_line_to(cr, b, b);
      break;
    case 7:
      cairo_move_to(cr, a, a), cairo_line_to(cr, b, a), cairo_line_to(cr, a, b);
      break;
    case 9:
      cairo_move_to(cr, a, b);
      cairo_line_to(cr, a, 32);
      cairo_arc(cr, 32, 32, 31, M_PI, 2 * M_PI);
      cairo_line_to(cr, b, b);
      break;
    case 10:
      cairo_new_sub_path(cr);
      cairo_arc(cr, 32, 30, 25, 0, 2 * M_PI);
      cairo_close_path(cr);
      RoundedRect(cr, 16, 50, 32, 14, 2);
      return;
    case 11:
      cairo_move_to(cr, a, b);
      cairo_line_to(cr, a, a);
      cairo_arc(cr, a, b, b - a, -M_PI / 2, 0);
      break;
    case 13:
      cairo_move_to(cr, b, b);
      cairo_line_to(cr, a, b);
      cairo_arc(cr, b, b, b - a, M_PI, 1.5 * M_PI);
      break;
    case 14:
      cairo_move_to(cr, a, a), cairo_line_to(cr, b, a);
      cairo_curve_to(cr, b, 30, 40, 44, 32, 63);
      cairo_curve_to(cr, 24, 44, a, 30, a, a);
      break;
    case 15:
      cairo_move_to(cr, a, a), cairo_line_to(cr, b, a), cairo_line_to(cr, b, b);
      cairo_line_to(cr, 50, b);
      cairo_arc_negative(cr, 32, b, 18, 0, M_PI);
      cairo_line_to(cr, a, b);
      break;
    default:
      RoundedRect(cr, a, a, b - a, b - a, 4);
      return;
  }
  cairo_close_path(cr);
}

// Bolts, keystones and the like drawn over the material.
void Details(cairo_t* cr, int shape, int material) {
  const bool metal = material == kSteel || material == kCopper;
  auto rivet = [&](double x, double y) {
    cairo_arc(cr, x, y, 2.6, 0, 2 * M_PI);
    FillSphere(cr, x, y, 2.6, metal ? Hex(0xd0d8e0) : Hex(0x9a9aa0));
    SetColour(cr, WithAlpha(OUTLINE, 0.7));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  if (shape == 12 || (metal && (shape == 0 || shape == 3 || shape == 5))) {
    const double top = shape == 5 ? 39 : 7, bottom = shape == 3 ? 25 : 57;
    rivet(7, top), rivet(57, top), rivet(7, bottom), rivet(57, bottom);
  }
  if (shape == 8) {  // a keystone with a carved diamond
    cairo_move_to(cr, 32, 14), cairo_line_to(cr, 46, 32), cairo_line_to(cr, 32, 50);
    cairo_line_to(cr, 18, 32);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  if (metal && shape == 4) rivet(32, 8), rivet(32, 56);
}

}  // namespace

void DrawWall(cairo_t* cr, int family, int shape) {
  const int material = FAMILY_MATERIAL[family];
  static std::unique_ptr<TSheet> textures[8];
  if (!textures[material]) {
    textures[material] = std::make_unique<TSheet>(64, 64, 1, 1);
    PaintPixels(*textures[material], 0, 2,
                [&](double x, double y) { return MaterialAt(material, x, y); });
  }
  // Body.
  ShapePath(cr, shape);
  cairo_set_source_surface(cr, textures[material]->Surface(), 0, 0);
  cairo_fill_preserve(cr);
  cairo_path_t* path = cairo_copy_path(cr);
  // Light from the top left across the whole shape.
  FillGradient(cr,
               LinearGradient(0, 0, 40, 64,
                              {{0, {1, 1, 1, 0.22}}, {0.5, {1, 1, 1, 0}}, {1, {0, 0, 0, 0.28}}}));
  // Bevel: bright inner edge on the lit side, dark on the other.
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  Details(cr, shape, material);
  cairo_set_line_width(cr, 5);
  cairo_save(cr);
  cairo_translate(cr, 2.5, 2.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.38);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, -2.5, -2.5);
  cairo_append_path(cr, path);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.05, 0.03, 0.08, 0.45);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Outline.
  cairo_append_path(cr, path);
  Outline(cr, 2);
  cairo_path_destroy(path);
}

}  // namespace art
