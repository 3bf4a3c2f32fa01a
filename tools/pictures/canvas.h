// Drawing helpers shared by every picture family: colours, sheets of equal
// cells, shaded shapes in the game's one light (from the top left), tileable
// noise and a seeded random source, so every build writes the same bytes.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace art {

struct TColour {
  double r = 0, g = 0, b = 0, a = 1;
};

TColour Hex(uint32_t rgb, double alpha = 1.0);
TColour Mix(TColour a, TColour b, double t);
TColour Lighter(TColour c, double t);  // towards white
TColour Darker(TColour c, double t);   // towards the outline colour
TColour WithAlpha(TColour c, double alpha);
void SetColour(cairo_t* cr, TColour c);

// The whole game's outline and light.
extern const TColour OUTLINE;
constexpr double LIGHT_X = -0.6;  // unit vector towards the light
constexpr double LIGHT_Y = -0.8;

// A sheet of cellW x cellH cells, `columns` wide, cut left to right and top to
// bottom like the game cuts it.
class TSheet {
 public:
  TSheet(int cellW, int cellH, int columns, int rows);
  TSheet(const TSheet&) = delete;
  TSheet& operator=(const TSheet&) = delete;
  ~TSheet();

  // Draws into one cell: the context is translated to the cell's corner and
  // clipped to it.
  void Cell(int frame, const std::function<void(cairo_t*)>& draw);
  // Draws over the whole sheet at once, for pictures cut into cells.
  void Whole(const std::function<void(cairo_t*)>& draw);
  cairo_surface_t* Surface() const { return surface_; }
  int CellW() const { return cellW_; }
  int CellH() const { return cellH_; }
  int Columns() const { return columns_; }
  int Rows() const { return rows_; }
  int Frames() const { return columns_ * rows_; }
  // Direct pixel access (premultiplied ARGB), for per-pixel pictures.
  uint32_t* Pixels();
  int Stride() const;
  void MarkDirty();
  void Write(const std::string& path) const;

 private:
  int cellW_, cellH_, columns_, rows_;
  cairo_surface_t* surface_;
};

// Per-pixel painting of a region of a sheet: fn(x, y) gives a straight
// (not premultiplied) colour for the pixel centre (x + 0.5, y + 0.5) in cell
// coordinates; `samples` x `samples` supersampling smooths edges.
void PaintPixels(TSheet& sheet, int frame, int samples,
                 const std::function<TColour(double x, double y)>& fn);

// Shapes.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double rotation = 0);
void Heart(cairo_t* cr, double cx, double cy, double size);
// A colour stop of a gradient: where along it (0..1), and the colour.
struct TStop {
  double offset;
  TColour colour;
};
// Gradients for FillGradient and PaintGradient: linear from (x0, y0) to
// (x1, y1), or radial from the circle at (cx0, cy0) of radius r0 out to the
// one at (cx1, cy1) of radius r1.
cairo_pattern_t* LinearGradient(double x0, double y0, double x1, double y1,
                                std::initializer_list<TStop> stops);
cairo_pattern_t* RadialGradient(double cx0, double cy0, double r0, double cx1, double cy1,
                                double r1, std::initializer_list<TStop> stops);
// Fills the current path with the gradient, which it destroys, then with an
// `outline` width above 0 strokes the path in the outline colour; the path
// is consumed.
void FillGradient(cairo_t* cr, cairo_pattern_t* gradient, double outline = 0);
// Paints the gradient over the whole clip region and destroys it.
void PaintGradient(cairo_t* cr, cairo_pattern_t* gradient);
// Strokes the current path in the outline colour, `width` wide; the path is
// consumed.
void Outline(cairo_t* cr, double width);
// The same, keeping the path for a fill or a thinner stroke drawn over the
// outline's inner half.
void OutlineKeepingPath(cairo_t* cr, double width);
// Fills the current path with a light-to-dark gradient across its bounds,
// then strokes the outline; the path is consumed.
void FillShaded(cairo_t* cr, TColour base, double outline = 2.0, double contrast = 0.35);
// Fills the current path with a sphere-like radial gradient lit from the top
// left, centred on (cx, cy) with radius r; the path is kept.
void FillSphere(cairo_t* cr, double cx, double cy, double r, TColour base);
// A ball: the circle at (cx, cy) of radius r filled by FillSphere, then
// outlined `outline` wide (not at all for 0); the path is consumed.
void Ball(cairo_t* cr, double cx, double cy, double r, TColour base, double outline);
// A soft white highlight ellipse.
void Gloss(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.6);
// Text path of a DejaVu face centred on (cx, cy).
void TextPath(cairo_t* cr, const std::string& text, double cx, double cy, double size,
              bool bold = true, bool serif = false);
// Chiselled inner edges of `path`: its outline stroked `width` wide, once
// shifted down-right by `offset` in `light` and once up-left in `shade`. The
// caller clips to the path, so only the inner halves show.
void InnerEdges(cairo_t* cr, const cairo_path_t* path, double width, double offset, TColour light,
                TColour shade);
// A soft drop shadow under the shape drawn by `path`.
void Shadow(cairo_t* cr, const std::function<void()>& path, double dx, double dy,
            double alpha = 0.35);

// Tileable fractal value noise in 0..1 with the given period in pixels.
class TNoise {
 public:
  TNoise(int period, uint32_t seed, int octaves = 4);
  double At(double x, double y) const;

 private:
  double Lattice(int x, int y, int period) const;
  int period_;
  int octaves_;
  std::vector<double> values_;
};

// A deterministic random source.
class TRandom {
 public:
  explicit TRandom(uint32_t seed) : engine_(seed) {}
  double Uniform(double lo, double hi);
  int Int(int lo, int hi);  // inclusive

 private:
  std::mt19937 engine_;
};

double Clamp01(double v);
double SmoothStep(double e0, double e1, double x);

}  // namespace art
