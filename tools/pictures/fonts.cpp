// The three bitmap fonts. Each glyph sits at the left of its cell, a little
// in from the edge, so the measured width (rightmost visible column + 1) is
// its advance and the left margin spaces the letters. Glyphs are white and
// light grey inside a dark outline: the game tints them with its colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "output.h"

namespace art {
namespace {

struct TFontStyle {
  int cell;
  int glyphs;
  const char* family;
  double size;
  double baseline;
  double outline;  // outline width in pixels
  double margin;   // blank columns left of the ink
  bool rock;       // chiselled stone look with a drop shadow
};

void SetCrispText(cairo_t* cr, const TFontStyle& style) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_select_font_face(cr, style.family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, style.size);
}

// Places the glyph's path: ink starting at the margin, squeezed across when it
// would not fit the cell with its outline and shadow.
void GlyphPath(cairo_t* cr, const TFontStyle& style, const std::string& text, double dx,
               double dy) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  const double room = style.cell - style.margin - style.outline * 1.5 - (style.rock ? 2 : 0);
  const double squeeze = e.width > room ? room / e.width : 1.0;
  cairo_save(cr);
  cairo_translate(cr, style.margin + style.outline / 2 + dx, style.baseline + dy);
  cairo_scale(cr, squeeze, 1.0);
  cairo_move_to(cr, -e.x_bearing, 0);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);
}

void DrawGlyph(cairo_t* cr, const TFontStyle& style, char c, TRandom& rng) {
  SetCrispText(cr, style);
  const std::string text(1, c);
  const double k = style.cell / 32.0;  // effects grow with the font
  if (style.rock) {
    GlyphPath(cr, style, text, 1.5 * k, 2.0 * k);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
    cairo_set_line_width(cr, style.outline);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
  }
  GlyphPath(cr, style, text, 0, 0);
  OutlineKeepingPath(cr, style.outline);
  cairo_path_t* path = cairo_copy_path(cr);
  // Light all through: the game multiplies the glyphs by yellow, white and
  // pale label colours, and a grey base would turn those muddy. The stone
  // faces are lighter still, as their chisel shades them further.
  const double foot = style.rock ? 0.95 : 0.86;
  FillGradient(cr, LinearGradient(0, style.baseline - style.size * 0.75, 0, style.baseline,
                                  {{0, {1, 1, 1}}, {1, {foot, foot, foot + 0.02}}}));
  if (!style.rock) {
    cairo_path_destroy(path);
    return;
  }
  // Chisel: a dark lower-right inner edge, a bright upper-left one, and a few
  // grains of stone, all clipped to the glyph.
  cairo_save(cr);
  cairo_append_path(cr, path);
  cairo_clip(cr);
  // The shade stays a light grey: a tint multiplies it, and a darker one
  // turns a yellow row olive along every edge.
  InnerEdges(cr, path, 2.2 * k, 1.3 * k, {1, 1, 1, 0.9}, {0.55, 0.55, 0.6, 0.18});
  for (int i = 0; i < int(12 * k * k); ++i) {
    const double x = rng.Uniform(0, style.cell), y = rng.Uniform(0, style.cell);
    cairo_arc(cr, x, y, rng.Uniform(0.4, 1.0) * k, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.72, 0.72, 0.76, rng.Uniform(0.15, 0.3));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  cairo_path_destroy(path);
}

// The style with its size and baseline fitted to the cell: every glyph of
// the font, from the tallest capital to the deepest tail below the baseline,
// keeps its outline and shadow clear of the cell's first and last row. A
// style whose glyphs already fit is kept as it is.
TFontStyle FittedToCell(TFontStyle style) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  SetCrispText(cr, style);
  double top = 0, bottom = 0;
  for (int g = 1; g < style.glyphs; ++g) {
    const std::string text(1, char(32 + g));
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    top = std::min(top, e.y_bearing);
    bottom = std::max(bottom, e.y_bearing + e.height);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  const double shadow = style.rock ? 2.0 * style.cell / 32.0 : 0;
  const double above = 1 + style.outline / 2;           // clear of the first row
  const double below = 1 + style.outline / 2 + shadow;  // clear of the last row
  if (style.baseline + top >= above && style.baseline + bottom <= style.cell - below) return style;
  const double room = style.cell - above - below;
  if (bottom - top > room) {
    const double shrink = room / (bottom - top);
    style.size *= shrink;
    top *= shrink;
    bottom *= shrink;
  }
  // What room is left goes above the capitals, so the letters keep as much
  // height as the tails allow and sit low in their cells as before.
  style.baseline = style.cell - below - bottom;
  return style;
}

void MakeFont(const TOutput& out, TFontStyle style, const std::string& name, uint32_t seed) {
  style = FittedToCell(style);
  const int columns = 16;
  TSheet sheet(style.cell, style.cell, columns, (style.glyphs + columns - 1) / columns);
  TRandom rng(seed);
  for (int g = 1; g < style.glyphs; ++g) {
    sheet.Cell(g, [&](cairo_t* cr) { DrawGlyph(cr, style, char(32 + g), rng); });
  }
  Save(out, sheet, name);
}

}  // namespace

void MakeFonts(const TOutput& out) {
  MakeFont(out, {24, 95, "DejaVu Sans", 15.5, 17.5, 2.0, 0.5, false}, "fontMain.png", 11);
  MakeFont(out, {32, 59, "DejaVu Sans Condensed", 27, 25.5, 2.4, 0.8, true}, "fontRock.png", 12);
  MakeFont(out, {64, 59, "DejaVu Sans Condensed", 56, 52, 4.0, 2.5, true}, "fontLargeRock.png", 13);
}

}  // namespace art
