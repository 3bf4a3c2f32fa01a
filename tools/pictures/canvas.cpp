/*
 * Draws vector shapes and per-pixel pictures into sheets of cells held in one cairo image surface.
 * A sheet lends a fresh context to a drawing callback, which builds a path and passes it to a fill
 * or stroke helper; these differ in whether they keep or consume the path, and a leftover path
 * would join the next shape. PaintPixels bypasses the contexts and writes the surface's memory,
 * between a flush and a mark-dirty call. Gradients are created by one helper and released by the
 * one that paints them. Noise and random numbers come from seeded engines, so results depend on
 * the seed and the order of calls.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace art {

const TColour OUTLINE = {0.09, 0.06, 0.12, 1.0};

TColour Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Interpolates alpha along with the colour and doesn't clamp t; 0 gives a, 1 gives b.
TColour Mix(TColour a, TColour b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// The white takes c's own alpha, so lightening leaves the transparency alone; Darker does the same
// with the outline colour.
TColour Lighter(TColour c, double t) {
  return Mix(c, {1, 1, 1, c.a}, t);
}
TColour Darker(TColour c, double t) {
  return Mix(c, WithAlpha(OUTLINE, c.a), t);
}
TColour WithAlpha(TColour c, double alpha) {
  return {c.r, c.g, c.b, alpha};
}

void SetColour(cairo_t* cr, TColour c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void InnerEdges(cairo_t* cr, const cairo_path_t* path, double width, double offset, TColour light,
                TColour shade) {
  cairo_set_line_width(cr, width);
  for (const auto& [shift, colour] : {std::pair{offset, light}, std::pair{-offset, shade}}) {
    cairo_save(cr);
    // The shift applies while the path is appended and is undone before the stroke. Cairo's
    // restore leaves the path itself in place, so the moved copy stays. The current path must be
    // empty on entry, or it would be stroked as well.
    cairo_translate(cr, shift, shift);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    SetColour(cr, colour);
    cairo_stroke(cr);
  }
}

double Clamp01(double v) {
  return std::clamp(v, 0.0, 1.0);
}

// Eases from 0 at e0 to 1 at e1 with a level start and end: a quarter of the way gives 0.0625 *
// 2.5 = 0.156. The two edges must differ, since their distance is the divisor.
double SmoothStep(double e0, double e1, double x) {
  const double t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

TSheet::TSheet(int cellW, int cellH, int columns, int rows)
    : cellW_(cellW), cellH_(cellH), columns_(columns), rows_(rows) {
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cellW * columns, cellH * rows);
}

TSheet::~TSheet() {
  cairo_surface_destroy(surface_);
}

// Finds the cell by row and column: in a sheet of 4 columns of 64 x 64 cells, frame 6 starts at
// (128, 64). The context is new for each call, so no colour, line width or path carries over from
// another cell.
void TSheet::Cell(int frame, const std::function<void(cairo_t*)>& draw) {
  // A frame past the end would otherwise draw outside the surface and vanish without an error.
  if (frame < 0 || frame >= Frames()) throw std::out_of_range("cell outside the sheet");
  cairo_t* cr = cairo_create(surface_);
  cairo_translate(cr, frame % columns_ * cellW_, frame / columns_ * cellH_);
  cairo_rectangle(cr, 0, 0, cellW_, cellH_);
  // The clip also consumes the rectangle, so the callback starts with an empty path.
  cairo_clip(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
}

void TSheet::Whole(const std::function<void(cairo_t*)>& draw) {
  cairo_t* cr = cairo_create(surface_);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  draw(cr);
  cairo_destroy(cr);
}

// The flush completes pending cairo drawing before the memory is touched. After writing, call
// MarkDirty, or cairo may go on using what it knew of the old pixels.
uint32_t* TSheet::Pixels() {
  cairo_surface_flush(surface_);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
}

// Cairo gives the row length in bytes; a pixel takes 4. Step rows by this and not by the width, as
// rows may be padded.
int TSheet::Stride() const {
  return cairo_image_surface_get_stride(surface_) / 4;
}

void TSheet::MarkDirty() {
  cairo_surface_mark_dirty(surface_);
}

void TSheet::Write(const std::string& path) const {
  if (cairo_surface_write_to_png(surface_, path.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + path);
  }
}

// Averages samples x samples colours for each pixel and overwrites what the cell held, with no
// blending. The frame must lie on the sheet and samples be at least 1.
void PaintPixels(TSheet& sheet, int frame, int samples,
                 const std::function<TColour(double x, double y)>& fn) {
  uint32_t* pixels = sheet.Pixels();
  const int stride = sheet.Stride();
  const int left = frame % sheet.Columns() * sheet.CellW();
  const int top = frame / sheet.Columns() * sheet.CellH();
  for (int y = 0; y < sheet.CellH(); ++y) {
    for (int x = 0; x < sheet.CellW(); ++x) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          // Samples sit at the centres of equal sub-squares: with samples = 2, pixel 10 is read at
          // 10.25 and 10.75.
          const TColour c = fn(x + (sx + 0.5) / samples, y + (sy + 0.5) / samples);
          // Weighting by alpha keeps the colour of transparent samples out of the average and
          // gives the premultiplied form the surface stores. One opaque red sample among four
          // clear ones yields alpha 64 and red 64.
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      const double n = samples * samples;
      auto byte = [](double v) { return uint32_t(std::lround(Clamp01(v) * 255.0)); };
      pixels[size_t(top + y) * stride + left + x] =
          byte(a / n) << 24 | byte(r / n) << 16 | byte(g / n) << 8 | byte(b / n);
    }
  }
  sheet.MarkDirty();
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius over half the shorter side would make the corner arcs overlap; a 10 x 4 box asked for
  // radius 5 gets 2.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back puts the first, outer point straight up. Outer and inner points
    // alternate, so a star of 5 points has 10 corners, 36 degrees apart.
    const double a = rotation - M_PI / 2 + i * M_PI / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + s * 0.95);
  cairo_curve_to(cr, cx - s * 1.35, cy + s * 0.05, cx - s * 0.95, cy - s * 1.05, cx, cy - s * 0.45);
  cairo_curve_to(cr, cx + s * 0.95, cy - s * 1.05, cx + s * 1.35, cy + s * 0.05, cx, cy + s * 0.95);
  cairo_close_path(cr);
}

namespace {

// Returns the pattern it was given, still owned by the caller, so that creating it and adding the
// stops fit in one expression.
cairo_pattern_t* WithStops(cairo_pattern_t* gradient, std::initializer_list<TStop> stops) {
  for (const TStop& s : stops)
    cairo_pattern_add_color_stop_rgba(gradient, s.offset, s.colour.r, s.colour.g, s.colour.b,
                                      s.colour.a);
  return gradient;
}

}  // namespace

cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<TStop> stops) {
  return WithStops(cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, std::initializer_list<TStop> stops) {
  return WithStops(cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1), stops);
}

void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, double outline) {
  cairo_set_source(cr, gradient);
  if (outline > 0) {
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this gives up just the caller's; the
    // gradient must not be used again after the call.
    cairo_pattern_destroy(gradient);
    Outline(cr, outline);
  } else {
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
  }
}

void PaintGradient(cairo_t* cr, cairo_pattern_t* gradient) {
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
}

void Outline(cairo_t* cr, double width) {
  SetColour(cr, OUTLINE);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

void OutlineKeepingPath(cairo_t* cr, double width) {
  SetColour(cr, OUTLINE);
  cairo_set_line_width(cr, width);
  cairo_stroke_preserve(cr);
}

void FillShaded(cairo_t* cr, TColour base, double outline, double contrast) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The gradient ends 40% of the way across the bottom, so a box from 0 to 100 runs from (0, 0) to
  // (40, 100): mostly downwards, leaning right, as light from the top left falls.
  cairo_pattern_t* p =
      LinearGradient(x0, y0, x1 * 0.4 + x0 * 0.6, y1,
                     {{0, Lighter(base, contrast)}, {0.5, base}, {1, Darker(base, contrast)}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  if (outline > 0) {
    // The outline takes the fill's alpha, so a translucent shape doesn't get a solid rim.
    SetColour(cr, WithAlpha(OUTLINE, base.a));
    cairo_set_line_width(cr, outline);
    cairo_stroke(cr);
  } else {
    cairo_new_path(cr);
  }
}

void FillSphere(cairo_t* cr, double cx, double cy, double r, TColour base) {
  // The bright spot sits up and left of the centre: 7 and 8 pixels off for r = 20. The outer
  // circle is a little larger than the ball, so the rim stops just short of the darkest tone.
  cairo_pattern_t* p =
      RadialGradient(cx - r * 0.35, cy - r * 0.4, r * 0.05, cx, cy, r * 1.05,
                     {{0, Lighter(base, 0.45)}, {0.45, base}, {1, Darker(base, 0.5)}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

void Ball(cairo_t* cr, double cx, double cy, double r, TColour base, double outline) {
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  FillSphere(cr, cx, cy, r, base);
  if (outline > 0) {
    Outline(cr, outline);
  } else {
    cairo_new_path(cr);
  }
}

void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  // A unit circle under the scale becomes the ellipse, and the fill must happen before the restore
  // so that the gradient is stretched with it. Neither radius may be 0, which cairo refuses as a
  // scale.
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  FillGradient(cr, RadialGradient(0, 0, 0, 0, 0, 1, {{0, {1, 1, 1, alpha}}, {1, {1, 1, 1, 0}}}));
  cairo_restore(cr);
}

void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold,
              bool serif) {
  cairo_select_font_face(cr, serif ? "DejaVu Serif" : "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // Centres the inked box, not the advance width or baseline. With a bearing of 1 and a width of
  // 10, cx = 32 puts the origin at 26 and the ink from 27 to 37.
  cairo_move_to(cr, cx - e.x_bearing - e.width / 2, cy - e.y_bearing - e.height / 2);
  cairo_text_path(cr, text.c_str());
}

void Shadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, dx, dy);
  path();
  cairo_set_source_rgba(cr, 0, 0, 0, alpha);
  cairo_fill(cr);
  cairo_restore(cr);
}

TNoise::TNoise(int period, uint32_t seed, int octaves) : period_(period), octaves_(octaves) {
  std::mt19937 engine(seed);
  std::uniform_real_distribution<double> d(0.0, 1.0);
  values_.resize(size_t(period) * period);
  for (double& v : values_) v = d(engine);
}

double TNoise::Lattice(int x, int y, int period) const {
  // Lattice of one octave: `period` points across the whole tile, read from
  // the base table with a stride, so every octave wraps with the tile.
  const int step = period_ / period;
  // The remainder keeps the sign in C++, so -1 % 4 is -1; adding the period and reducing again
  // gives 3, the last point of the tile.
  x = ((x % period) + period) % period;
  y = ((y % period) + period) % period;
  return values_[size_t(y * step) * period_ + x * step];
}

double TNoise::At(double x, double y) const {
  double sum = 0, weight = 0, amplitude = 1;
  int cells = 4;  // lattice points across the tile in the first octave
  // Stops once the lattice would be finer than the table, where the stride in Lattice would become
  // 0. The period must be at least 4 and octaves at least 1, so that one octave runs and the
  // weight isn't 0.
  for (int o = 0; o < octaves_ && cells <= period_; ++o) {
    const double fx = x / period_ * cells, fy = y / period_ * cells;
    const int ix = int(std::floor(fx)), iy = int(std::floor(fy));
    const double tx = SmoothStep(0, 1, fx - ix), ty = SmoothStep(0, 1, fy - iy);
    const double a = Lattice(ix, iy, cells), b = Lattice(ix + 1, iy, cells);
    const double c = Lattice(ix, iy + 1, cells), d = Lattice(ix + 1, iy + 1, cells);
    sum += amplitude * ((a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty);
    weight += amplitude;
    amplitude *= 0.5;
    cells *= 2;
  }
  // Octaves weigh 1, 0.5, 0.25 and so on; dividing by their sum (1.75 for three) keeps the result
  // within 0..1.
  return sum / weight;
}

// Every draw advances the shared engine, so adding, removing or reordering a call changes all the
// later values from the same source.
double TRandom::Uniform(double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(engine_);
}

int TRandom::Int(int lo, int hi) {
  return std::uniform_int_distribution<int>(lo, hi)(engine_);
}

}  // namespace art
