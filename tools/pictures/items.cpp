// Pick-ups, rocks, floor arrows and the symbols drawn over the cave.
#include <cmath>
#include <string>

#include "terrain.h"
#include "tiles.h"

namespace art {

// Numbers from 6 up wrap round, so 7 gives the same colour as 1. The remainder of a negative
// number is negative and would index before the table, so colour must be zero or more.
TColour GemColour(int colour) {
  static const uint32_t GEMS[6] = {0xff3a4a, 0xffb020, 0x3ae060, 0x30d8f0, 0x4a6aff, 0xe050f0};
  return Hex(GEMS[colour % 6]);
}

// Wraps at 4, just as KeyMarkPath does, so a colour number and its mark stay paired. A fifth
// colour would need a fifth mark there. As with the gems, colour must not be negative.
TColour KeyColour(int colour) {
  static const uint32_t KEYS[4] = {0xe8343c, 0x34c050, 0x3a6cff, 0xffd02a};
  return Hex(KEYS[colour % 4]);
}

// Adds the mark to the current path and paints nothing; r is roughly half its size. Callers must
// fill with the winding rule: under even-odd the two bars of the plus would cancel where they
// cross and leave a hole in the middle.
void KeyMarkPath(cairo_t* cr, int colour, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  switch (colour % 4) {
    case 0:  // triangle, point up
      cairo_move_to(cr, cx, cy - r);
      cairo_line_to(cr, cx + r * 0.95, cy + r * 0.7);
      cairo_line_to(cr, cx - r * 0.95, cy + r * 0.7);
      cairo_close_path(cr);
      break;
    case 1:  // square
      cairo_rectangle(cr, cx - r * 0.75, cy - r * 0.75, r * 1.5, r * 1.5);
      break;
    case 2:  // ring: the inner circle runs the other way, so it stays open
      cairo_arc(cr, cx, cy, r * 0.9, 0, 2 * M_PI);
      cairo_close_path(cr);
      // Drops the current point, or the second arc would begin with a line drawn across from the
      // outer circle.
      cairo_new_sub_path(cr);
      cairo_arc_negative(cr, cx, cy, r * 0.42, 2 * M_PI, 0);
      cairo_close_path(cr);
      break;
    default:  // plus
      cairo_rectangle(cr, cx - r, cy - r * 0.35, 2 * r, r * 0.7);
      cairo_rectangle(cr, cx - r * 0.35, cy - r, r * 0.7, 2 * r);
      break;
  }
}

// Spans x 12 to 52 and y 11 to 55. The shadow, the outline and the shimmer's clip share this path,
// and MakeGameBorder scales the gem by its 44 pixel height and its middle at (32, 33), so a new
// shape must be matched there.
void GemPath(cairo_t* cr) {
  cairo_move_to(cr, 12, 23), cairo_line_to(cr, 21, 11), cairo_line_to(cr, 43, 11);
  cairo_line_to(cr, 52, 23), cairo_line_to(cr, 32, 55);
  cairo_close_path(cr);
}

// Paints from back to front: shadow, facets, outline, gloss. The outline has to follow the facets,
// because it covers the pale lines they leave along the gem's rim.
void DrawGem(cairo_t* cr, TColour c) {
  Shadow(
      cr, [&] { GemPath(cr); }, 2, 3, 0.4);
  // Facets, each a flat tone of the colour by how it faces the light.
  struct TFacet {
    // Corners as x, y pairs, with room for four; a triangle leaves the last pair at zero and n
    // keeps it from being read.
    double pts[8];
    int n;
    // Above zero lightens the base colour by that amount, otherwise darkens it by the amount
    // without its sign: -0.45 becomes Darker(c, 0.45).
    double light;
  };
  const TFacet facets[] = {
      {{21, 11, 43, 11, 38, 23, 26, 23}, 4, 0.55},  // table
      {{12, 23, 21, 11, 26, 23, 0, 0}, 3, 0.35},   {{43, 11, 52, 23, 38, 23, 0, 0}, 3, -0.05},
      {{12, 23, 26, 23, 32, 55, 0, 0}, 3, 0.1},    {{26, 23, 38, 23, 32, 55, 0, 0}, 3, -0.15},
      {{38, 23, 52, 23, 32, 55, 0, 0}, 3, -0.45},
  };
  for (const TFacet& f : facets) {
    cairo_move_to(cr, f.pts[0], f.pts[1]);
    for (int i = 1; i < f.n; ++i) cairo_line_to(cr, f.pts[2 * i], f.pts[2 * i + 1]);
    cairo_close_path(cr);
    SetColour(cr, f.light > 0 ? Lighter(c, f.light) : Darker(c, -f.light));
    // The path is kept so that the same facet can be edged with a thin pale line, which separates
    // neighbours of similar tone.
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(Lighter(c, 0.6), 0.5));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  }
  GemPath(cr);
  Outline(cr, 2);
  Gloss(cr, 27, 15, 6, 2.5, 0.85);
}

// An overlay for a gem that is already drawn. Frames run from 0 to frames - 1, so t goes from 0 to
// exactly 1. There must be at least two frames, since one would divide zero by zero.
void DrawShimmer(cairo_t* cr, int frame, int frames) {
  const double t = double(frame) / (frames - 1);
  cairo_save(cr);
  GemPath(cr);
  cairo_clip(cr);
  // A bright band sweeping down across the gem.
  const double pos = -20 + t * 100;
  PaintGradient(cr, LinearGradient(pos - 14, pos - 28, pos + 14, pos + 28,
                                   {{0, {1, 1, 1, 0}}, {0.5, {1, 1, 1, 0.75}}, {1, {1, 1, 1, 0}}}));
  cairo_restore(cr);
  // A sparkle that flares on the table's corner in the middle of the sweep.
  const double flare = std::sin(M_PI * t);
  if (flare > 0.05) {
    Gloss(cr, 22, 12, 10 * flare, 10 * flare, 0.5 * flare);
    Star(cr, 22, 12, 13 * flare, 1.6 * flare, 4, t * 0.8);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
    cairo_fill(cr);
  }
}

// The key is laid out along the x axis round the cell's middle, bow on the left and teeth on the
// right, then turned an eighth anticlockwise, which puts the bow at the lower left and the teeth
// at the upper right.
void DrawKey(cairo_t* cr, int colour) {
  const TColour c = KeyColour(colour);
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, -M_PI / 4);
  // Bow, shaft and teeth overlap and all run the same way round, so the winding rule merges them
  // into one shape. Even-odd would cut holes at the joints.
  auto keyPath = [&] {
    cairo_new_sub_path(cr);
    cairo_arc(cr, -14, 0, 11, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_rectangle(cr, -4, -4, 30, 8);
    cairo_rectangle(cr, 14, 3, 5, 9);
    cairo_rectangle(cr, 21, 3, 5, 6);
  };
  Shadow(cr, keyPath, 2, 3, 0.35);
  keyPath();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  FillShaded(cr, c, 2, 0.45);
  // The light catches the top left of the bow.
  cairo_save(cr);
  keyPath();
  cairo_clip(cr);
  cairo_rotate(cr, M_PI / 4);
  Gloss(cr, -14, -7, 5, 2.5, 0.7);
  cairo_restore(cr);
  cairo_restore(cr);
  // The colour's mark, upright, punched through the bow: the same mark is on
  // the safe the key opens, for players who cannot tell the colours apart.
  const double bowX = 32 - 14 * std::cos(M_PI / 4), bowY = 32 + 14 * std::sin(M_PI / 4);
  KeyMarkPath(cr, colour, bowX, bowY, 6.5);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  SetColour(cr, Darker(c, 0.75));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
}

// A mark of zero or more is a key's colour number and puts that key's mark on the dial; a negative
// one gives a plain pointer instead.
void DrawSafe(cairo_t* cr, TColour c, int mark) {
  Shadow(
      cr, [&] { RoundedRect(cr, 6, 8, 52, 50, 6); }, 2, 3);
  RoundedRect(cr, 6, 8, 52, 50, 6);
  FillShaded(cr, Hex(0x55606c), 2, 0.4);
  RoundedRect(cr, 11, 13, 42, 40, 4);
  FillShaded(cr, c, 1.5, 0.4);
  // Dial.
  Ball(cr, 32, 33, 11, Hex(0xd8dde2), 1.5);
  // Eight ticks from 8 to 10 pixels out, inside the dial's radius of 11, collected in one path and
  // stroked together.
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4;
    cairo_move_to(cr, 32 + 8 * std::cos(a), 33 + 8 * std::sin(a));
    cairo_line_to(cr, 32 + 10 * std::cos(a), 33 + 10 * std::sin(a));
  }
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  if (mark < 0) {
    cairo_move_to(cr, 32, 33), cairo_line_to(cr, 36, 27);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  } else {
    // The mark of the key that opens it, as the dial's knob.
    KeyMarkPath(cr, mark, 32, 33, 6.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    SetColour(cr, Darker(c, 0.6));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
  }
  // Hinges and feet.
  for (double y : {18.0, 44.0}) {
    RoundedRect(cr, 4, y, 6, 8, 2);
    FillShaded(cr, Hex(0x8a949e), 1.2);
  }
  Gloss(cr, 20, 17, 8, 3, 0.45);
}

// Draws just the surface that turns. The light comes from DrawBoulderShading, laid over it
// unturned, so both must keep the same circle: centre (32, 32), radius 26. The fixed seed gives
// the same stone on each run.
void DrawBoulder(cairo_t* cr) {
  TRandom rng(401);
  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  SetColour(cr, Hex(0x8a7a6a));
  cairo_fill_preserve(cr);
  cairo_save(cr);
  cairo_clip(cr);
  // Mottled stone and a few cracks; these turn as the boulder rolls.
  for (int i = 0; i < 26; ++i) {
    // Separate declarations fix the order of the random draws: x, y, radius, then the tone below.
    // Another order would give another pattern. Patches may reach past the rim, where the clip
    // cuts them.
    const double x = rng.Uniform(6, 58), y = rng.Uniform(6, 58), r = rng.Uniform(2, 7);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    SetColour(cr, WithAlpha(rng.Uniform(0, 1) < 0.5 ? Hex(0x6a5c50) : Hex(0xa8988a), 0.55));
    cairo_fill(cr);
  }
  cairo_set_line_width(cr, 1.6);
  SetColour(cr, WithAlpha(Hex(0x3a3028), 0.8));
  cairo_move_to(cr, 14, 22), cairo_line_to(cr, 22, 27), cairo_line_to(cr, 24, 36);
  cairo_move_to(cr, 22, 27), cairo_line_to(cr, 30, 25);
  cairo_move_to(cr, 40, 42), cairo_line_to(cr, 46, 38), cairo_line_to(cr, 52, 41);
  cairo_move_to(cr, 36, 12), cairo_line_to(cr, 38, 18);
  cairo_stroke(cr);
  cairo_restore(cr);
  // Clipping used up the first circle, so it is built again. The outline waits until the clip is
  // gone, or its outer half would be cut off.
  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  Outline(cr, 2);
}

// A see-through layer: a highlight at the upper left, nearly clear further out, then darkening to
// the rim. The gradient ends at radius 27, one pixel beyond the stone.
void DrawBoulderShading(cairo_t* cr) {
  cairo_arc(cr, 32, 32, 26, 0, 2 * M_PI);
  FillGradient(cr,
               RadialGradient(22, 21, 2, 32, 32, 27,
                              {{0, {1, 1, 0.95, 0.65}},
                               {0.35, {1, 1, 1, 0.1}},
                               {0.7, {0, 0, 0, 0.15}},
                               {1, {0.05, 0.02, 0.08, 0.7}}}),
               2);
}

namespace {
void EggPath(cairo_t* cr) {
  cairo_move_to(cr, 32, 8);
  cairo_curve_to(cr, 48, 8, 54, 34, 52, 42);
  cairo_curve_to(cr, 50, 54, 40, 58, 32, 58);
  cairo_curve_to(cr, 24, 58, 14, 54, 12, 42);
  cairo_curve_to(cr, 10, 34, 16, 8, 32, 8);
  cairo_close_path(cr);
}
}  // namespace

// The spots and the gap are clipped to the shell, so they can be drawn without regard to its edge;
// the outline follows once the clip is lifted.
void DrawEgg(cairo_t* cr, bool cracked) {
  Shadow(
      cr, [&] { EggPath(cr); }, 2, 3);
  EggPath(cr);
  FillSphere(cr, 28, 30, 26, Hex(0xe6dcc0));
  cairo_save(cr);
  // Takes its shape from the EggPath call above, so the path has to survive the shell's fill.
  cairo_clip(cr);
  TRandom rng(402);
  for (int i = 0; i < 16; ++i) {
    cairo_arc(cr, rng.Uniform(12, 52), rng.Uniform(10, 56), rng.Uniform(1.5, 3.5), 0, 2 * M_PI);
    SetColour(cr, WithAlpha(Hex(0x8a4aa0), 0.75));
    cairo_fill(cr);
  }
  if (cracked) {
    // The lid is lifting: a dark gap with two eyes peering out.
    cairo_move_to(cr, 8, 26), cairo_line_to(cr, 18, 32), cairo_line_to(cr, 24, 25);
    cairo_line_to(cr, 32, 33), cairo_line_to(cr, 40, 25), cairo_line_to(cr, 46, 32);
    cairo_line_to(cr, 56, 26), cairo_line_to(cr, 56, 36), cairo_line_to(cr, 8, 36);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x1a0c20));
    cairo_fill(cr);
    // The eyes sit below the two peaks of the zigzag, where the gap is tallest. They reach from y
    // 30.4 to 35.6, just above its floor at 36.
    for (double x : {25.0, 39.0}) {
      cairo_arc(cr, x, 33, 2.6, 0, 2 * M_PI);
      SetColour(cr, Hex(0xffe040));
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  EggPath(cr);
  Outline(cr, 2);
  if (cracked) {
    // Repeats the zigzag on the gap's upper edge, this time over the outline; change both
    // together.
    cairo_move_to(cr, 8, 26), cairo_line_to(cr, 18, 32), cairo_line_to(cr, 24, 25);
    cairo_line_to(cr, 32, 33), cairo_line_to(cr, 40, 25), cairo_line_to(cr, 46, 32);
    cairo_line_to(cr, 56, 26);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
  }
  Gloss(cr, 24, 18, 6, 4, 0.7);
}

void DrawHeart(cairo_t* cr, double beat) {
  // A beat of 0 gives size 17 and a beat of 1 about 19. Shadow, body shading and gloss all follow
  // s, so the heart swells as a whole.
  const double s = 17 * (1 + 0.12 * beat);
  Shadow(
      cr, [&] { Heart(cr, 32, 33, s); }, 2, 3);
  Heart(cr, 32, 33, s);
  FillSphere(cr, 32, 30, s * 1.3, Hex(0xf0283c));
  Outline(cr, 2);
  Gloss(cr, 24, 24, s * 0.35, s * 0.22, 0.8);
}

// The angle is in radians, clockwise from twelve o'clock: sine gives x and minus cosine gives y,
// as y grows downwards. M_PI / 2 puts the hand's tip at (45, 35), three o'clock.
void DrawTimer(cairo_t* cr, double angle) {
  Shadow(
      cr, [&] { cairo_arc(cr, 32, 35, 22, 0, 2 * M_PI); }, 2, 3);
  RoundedRect(cr, 27, 5, 10, 7, 2);
  FillShaded(cr, Hex(0xc8a040), 1.5);
  Ball(cr, 32, 35, 22, Hex(0xe0b040), 2);
  cairo_arc(cr, 32, 35, 17, 0, 2 * M_PI);
  SetColour(cr, Hex(0xf8f4e8));
  cairo_fill_preserve(cr);
  Outline(cr, 1.2);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    cairo_move_to(cr, 32 + 13 * std::sin(a), 35 - 13 * std::cos(a));
    cairo_line_to(cr, 32 + 15.5 * std::sin(a), 35 - 15.5 * std::cos(a));
  }
  cairo_set_line_width(cr, 1.4);
  cairo_stroke(cr);
  // A green arrow round the face says "back to the start".
  cairo_arc_negative(cr, 32, 35, 10, -0.3, -M_PI * 1.3);
  SetColour(cr, Hex(0x2aa04a));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_move_to(cr, 32 + 10 * std::cos(-M_PI * 1.3) - 3, 35 + 10 * std::sin(-M_PI * 1.3) - 4);
  cairo_rel_line_to(cr, 7, 1), cairo_rel_line_to(cr, -4, 5);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_move_to(cr, 32, 35);
  cairo_line_to(cr, 32 + 13 * std::sin(angle), 35 - 13 * std::cos(angle));
  SetColour(cr, Hex(0xc02020));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The hub goes on last, to cover the blunt start of the hand.
  cairo_arc(cr, 32, 35, 2.2, 0, 2 * M_PI);
  SetColour(cr, OUTLINE);
  cairo_fill(cr);
  Gloss(cr, 24, 25, 6, 3, 0.6);
}

void DrawMapScroll(cairo_t* cr) {
  auto sheet = [&] {
    cairo_move_to(cr, 10, 14);
    cairo_curve_to(cr, 24, 10, 40, 18, 54, 14);
    cairo_line_to(cr, 54, 50);
    cairo_curve_to(cr, 40, 54, 24, 46, 10, 50);
    cairo_close_path(cr);
  };
  Shadow(cr, sheet, 2, 3);
  sheet();
  FillShaded(cr, Hex(0xe8d4a0), 2, 0.3);
  // Coast lines, a dotted path and the red cross.
  cairo_set_line_width(cr, 1.4);
  SetColour(cr, Hex(0x6a8a4a));
  cairo_move_to(cr, 14, 26), cairo_curve_to(cr, 20, 20, 28, 30, 34, 22);
  cairo_move_to(cr, 30, 46), cairo_curve_to(cr, 36, 38, 44, 44, 50, 36);
  cairo_stroke(cr);
  const double dash[] = {2.5, 2.5};
  cairo_set_dash(cr, dash, 2, 0);
  SetColour(cr, Hex(0x7a4a2a));
  cairo_move_to(cr, 16, 40), cairo_curve_to(cr, 24, 32, 34, 40, 42, 26);
  cairo_stroke(cr);
  // The dash pattern belongs to the context, not to the path. Left on, it would break up the red
  // cross and later strokes.
  cairo_set_dash(cr, nullptr, 0, 0);
  SetColour(cr, Hex(0xd02020));
  cairo_set_line_width(cr, 3);
  cairo_move_to(cr, 40, 20), cairo_line_to(cr, 47, 27);
  cairo_move_to(cr, 47, 20), cairo_line_to(cr, 40, 27);
  cairo_stroke(cr);
  // Rolled ends.
  for (double x : {10.0, 54.0}) {
    // Each roll is centred on a side edge of the sheet, x 10 or 54, and hides it.
    RoundedRect(cr, x - 4, 11, 8, 42, 4);
    FillShaded(cr, Hex(0xc8a870), 1.6);
  }
}

// The glow serves directly as an opacity, so it runs from 0, dark sockets, to 1.
void DrawSkull(cairo_t* cr, double glow) {
  auto skull = [&] {
    cairo_move_to(cr, 32, 10);
    cairo_curve_to(cr, 50, 10, 54, 24, 52, 34);
    cairo_curve_to(cr, 51, 40, 46, 41, 45, 46);
    cairo_line_to(cr, 45, 54), cairo_line_to(cr, 19, 54), cairo_line_to(cr, 19, 46);
    cairo_curve_to(cr, 18, 41, 13, 40, 12, 34);
    cairo_curve_to(cr, 10, 24, 14, 10, 32, 10);
    cairo_close_path(cr);
  };
  Shadow(cr, skull, 2, 3);
  skull();
  FillShaded(cr, Hex(0xe8e0cc), 2, 0.35);
  for (double x : {23.0, 41.0}) {
    cairo_save(cr);
    cairo_translate(cr, x, 31);
    // Stretches a unit circle into an oval socket. The path keeps its shape after the restore,
    // while the scale does not carry over to the glow.
    cairo_scale(cr, 6.5, 7);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, Hex(0x1a1020));
    cairo_fill(cr);
    if (glow > 0) {  // a red glow deep in the sockets
      cairo_arc(cr, x, 32, 4.5, 0, 2 * M_PI);
      // Fades to nothing at radius 4.5, the edge of the circle it fills, so the glow shows no hard
      // rim.
      FillGradient(
          cr, RadialGradient(
                  x, 32, 0, x, 32, 4.5,
                  {{0, {1, 0.9, 0.4, glow}}, {0.4, {1, 0.15, 0.1, glow}}, {1, {0.6, 0, 0, 0}}}));
    }
  }
  cairo_move_to(cr, 32, 37), cairo_line_to(cr, 29, 43), cairo_line_to(cr, 35, 43);
  cairo_close_path(cr);
  SetColour(cr, Hex(0x1a1020));
  cairo_fill(cr);
  SetColour(cr, OUTLINE);
  cairo_set_line_width(cr, 1.5);
  // The comma makes both calls the loop's body. Each tooth line is its own piece of the path, and
  // one stroke draws all four.
  for (double x : {25.0, 30.0, 34.0, 39.0}) cairo_move_to(cr, x, 48), cairo_line_to(cr, x, 54);
  cairo_stroke(cr);
  Gloss(cr, 25, 17, 7, 3, 0.5);
}

void DrawLetter(cairo_t* cr, char letter) {
  Shadow(
      cr, [&] { cairo_arc(cr, 32, 32, 23, 0, 2 * M_PI); }, 2, 3);
  Ball(cr, 32, 32, 23, Hex(0xf0c030), 2);
  cairo_arc(cr, 32, 32, 18, 0, 2 * M_PI);
  SetColour(cr, WithAlpha(Hex(0x9a6a10), 0.8));
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  TextPath(cr, std::string(1, letter), 32, 32, 26);
  // The outline goes on first and the fill covers its inner half, so the letter keeps its full
  // weight.
  OutlineKeepingPath(cr, 3);
  SetColour(cr, Hex(0xe02a2a));
  cairo_fill(cr);
  Gloss(cr, 24, 20, 7, 4, 0.6);
}

// Direction 0 points up and each step adds a quarter turn clockwise. The phase runs from 0 to 1
// and moves the chevrons one spacing forward.
void DrawArrow(cairo_t* cr, int dir, double phase) {
  // A floor plate with chevrons that glow in the direction of travel.
  RoundedRect(cr, 6, 6, 52, 52, 8);
  SetColour(cr, WithAlpha(Hex(0x20283a), 0.85));
  cairo_fill_preserve(cr);
  SetColour(cr, WithAlpha(Hex(0x5a6a8a), 0.9));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, dir * M_PI / 2);
  // The plate again, in turned axes. It is square and centred, so the clip matches the plate in
  // all four directions.
  RoundedRect(cr, -26, -26, 52, 52, 8);
  cairo_clip(cr);
  for (int i = -1; i < 3; ++i) {
    // At phase 0 the chevrons stand at 34, 18, 2 and -14; at phase 1 each has moved up 16, to
    // where the next one stood. The first starts with its tip at 30, below the clip's edge at 26,
    // and slides in from there.
    const double y = 18 - (i + phase) * 16;
    // Brightest at the plate's middle: y of 2 gives about 0.93, 18 gives 0.4, and 30 or beyond
    // gives 0.
    const double glow = Clamp01(1 - std::fabs(y) / 30);
    cairo_move_to(cr, -13, y + 9), cairo_line_to(cr, 0, y - 4), cairo_line_to(cr, 13, y + 9);
    cairo_line_to(cr, 13, y + 15), cairo_line_to(cr, 0, y + 2), cairo_line_to(cr, -13, y + 15);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(Mix(Hex(0x2a8a4a), Hex(0x9aff6a), glow), 0.35 + 0.65 * glow));
    cairo_fill_preserve(cr);
    SetColour(cr, WithAlpha(OUTLINE, 0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A still picture: the bubbles are frozen at phase 0.3. The rounded box is built twice because
// clipping uses up the first.
void DrawGloopBlob(cairo_t* cr) {
  cairo_save(cr);
  RoundedRect(cr, 4, 4, 56, 56, 15);
  cairo_clip(cr);
  PaintGradient(
      cr, RadialGradient(24, 22, 4, 32, 32, 40, {{0, {0.62, 0.95, 0.35}}, {1, {0.15, 0.55, 0.1}}}));
  cairo_restore(cr);
  RoundedRect(cr, 4, 4, 56, 56, 15);
  Outline(cr, 2);
  DrawGloopSurface(cr, 0.3);
}

void DrawGloopSurface(cairo_t* cr, double phase) {
  // Bubbles that swell and rise, kept inside the smallest gloop outline.
  // Every gloop cell shows the same frame at once, so they stay few and
  // faint: a wide pool must not read as one picture stamped in rows.
  static const double BUBBLES[3][3] = {{22, 40, 3.5}, {41, 28, 4}, {34, 46, 2.6}};
  for (int i = 0; i < 3; ++i) {
    // Sets the bubbles a third of a cycle apart. At phase 0.5 the last one has 0.5 + 0.67, which
    // wraps to about 0.17. The phase must not be negative.
    const double t = std::fmod(phase + i / 3.0, 1.0);
    const double r = BUBBLES[i][2] * (0.4 + 0.8 * t);
    const double y = BUBBLES[i][1] - 6 * t;
    // Full strength until t is 0.85, then a straight fade: half at 0.925 and nothing at 1, so a
    // bubble is gone before it drops back to its starting place.
    const double a = 0.45 * (t < 0.85 ? 1.0 : (1 - t) / 0.15);
    cairo_arc(cr, BUBBLES[i][0], y, r, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.75, 1.0, 0.55, 0.35 * a);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.1, 0.35, 0.05, 0.7 * a);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    Gloss(cr, BUBBLES[i][0] - r * 0.35, y - r * 0.35, r * 0.4, r * 0.4, 0.9 * a);
  }
  // A slow sheen drifting across the surface.
  const double x = 16 + 32 * (0.5 + 0.5 * std::sin(phase * 2 * M_PI));
  Gloss(cr, x, 20, 9, 3, 0.15);
}

// The kind picks colour and shape: 4 is a heart, 2 a six-pointed star, 0 a thin four-pointed one,
// and 1 and 3 share a five-pointed one. It indexes the table directly, so it must be 0 to 4.
void DrawStar(cairo_t* cr, int kind) {
  const uint32_t colours[5] = {0xfffbe0, 0xffd040, 0x60f0ff, 0xff9a30, 0xff6aa0};
  const TColour c = Hex(colours[kind]);
  Gloss(cr, 32, 32, 15, 15, 0.55);
  if (kind == 4) {
    Heart(cr, 32, 33, 10);
  } else if (kind == 2) {
    Star(cr, 32, 32, 13, 5, 6);
  } else {
    Star(cr, 32, 32, 14, kind == 0 ? 4 : 6, kind == 0 ? 4 : 5);
  }
  FillShaded(cr, c, 1.5, 0.3);
  Gloss(cr, 29, 28, 3, 3, 0.9);
}

void DrawPointer(cairo_t* cr) {
  // The tip is the cell's top-left corner: the pointer position.
  cairo_move_to(cr, 2, 2), cairo_line_to(cr, 2, 28), cairo_line_to(cr, 9, 21);
  cairo_line_to(cr, 14, 32), cairo_line_to(cr, 19, 30), cairo_line_to(cr, 14, 19);
  cairo_line_to(cr, 23, 19);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xf4f4f4), 2, 0.15);
}

// Directions 0 to 3 are quarter turns clockwise from up; 4 is a ring in place of an arrow.
void DrawSteeringArrow(cairo_t* cr, int dir) {
  if (dir == 4) {
    cairo_arc(cr, 32, 32, 13, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 32, 32, 6, 0, 2 * M_PI);
    // Both circles run the same way, so the winding rule would fill the hole. The rule is set back
    // afterwards because it would otherwise stay on the context for later drawing.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillShaded(cr, Hex(0xf4f4f4), 2, 0.15);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    return;
  }
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, dir * M_PI / 2);
  cairo_move_to(cr, 0, -22), cairo_line_to(cr, 16, -4), cairo_line_to(cr, 6, -4);
  cairo_line_to(cr, 6, 18), cairo_line_to(cr, -6, 18), cairo_line_to(cr, -6, -4);
  cairo_line_to(cr, -16, -4);
  cairo_close_path(cr);
  // Ends the turn before the fill, so the shading is laid in upright axes and the light does not
  // turn with the arrow.
  cairo_restore(cr);
  FillShaded(cr, Hex(0xf4f4f4), 2, 0.15);
}

void DrawJudgement(cairo_t* cr, int judgement) {
  const uint32_t colours[3] = {0x30c050, 0xf0a020, 0xe02828};
  const char* texts[3] = {"!", "?", "OH!"};
  Shadow(
      cr, [&] { RoundedRect(cr, 6, 12, 52, 40, 12); }, 2, 3);
  RoundedRect(cr, 6, 12, 52, 40, 12);
  FillShaded(cr, Hex(colours[judgement]), 2, 0.35);
  // The three-character text is set smaller than the single signs, to fit the plate's width of 52.
  TextPath(cr, texts[judgement], 32, 32, judgement == 2 ? 20 : 30);
  OutlineKeepingPath(cr, 3);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
  Gloss(cr, 22, 18, 10, 3, 0.5);
}

}  // namespace art
