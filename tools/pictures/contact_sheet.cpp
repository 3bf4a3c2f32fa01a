// Writing the pictures and their previews: every frame on a checkerboard,
// small cells enlarged, each numbered underneath, so the whole set can be
// looked over at a glance.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "output.h"

namespace art {
namespace {

constexpr int LABEL = 14;  // height of the number strip under a cell
constexpr int GAP = 4;

void Checker(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.30, 0.30, 0.33);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0.38, 0.38, 0.41);
  // Odd rows start at i = 1, which staggers the squares. The clip set above trims those that
  // overhang, so a cell whose size is no multiple of 8 still ends cleanly.
  for (int j = 0; j * 8 < h; ++j)
    for (int i = (j & 1); i * 8 < w; i += 2) cairo_rectangle(cr, x + i * 8, y + j * 8, 8, 8);
  cairo_fill(cr);
  cairo_restore(cr);
}

void WriteContactSheet(const TSheet& sheet, const std::string& path) {
  const int cw = sheet.CellW(), ch = sheet.CellH();
  // A cell 24 pixels wide is shown at 72, one of 32 at 64, and wider cells keep their own size.
  const int scale = cw <= 24 ? 3 : cw <= 32 ? 2 : 1;
  const int frames = sheet.Frames();
  const bool single = frames == 1;
  // Wide sheets of small cells wrap onto more rows to keep the preview compact.
  const int columns = single ? 1 : std::min(frames, std::max(1, 1100 / (cw * scale + GAP)));
  // Rounds up so that a part-filled last row is kept: 64-pixel cells fit 1100 / 68 = 16 to a row,
  // so 20 frames take 35 / 16 = 2 rows.
  const int rows = (frames + columns - 1) / columns;
  const int boxW = cw * scale + GAP, boxH = ch * scale + LABEL + GAP;
  cairo_surface_t* out =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * boxW + GAP, rows * boxH + GAP);
  cairo_t* cr = cairo_create(out);
  cairo_set_source_rgb(cr, 0.12, 0.12, 0.14);
  cairo_paint(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 10);
  for (int f = 0; f < frames; ++f) {
    const double x = GAP + f % columns * boxW, y = GAP + f / columns * boxH;
    Checker(cr, x, y, cw * scale, ch * scale);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    // Uses the sheet's own column count, not the preview's. In a sheet of four columns, frame 5
    // lies at column 1, row 1, so the sheet moves back by one cell each way and the rectangle
    // below lets only that cell through.
    cairo_set_source_surface(cr, sheet.Surface(), -(f % sheet.Columns()) * cw,
                             -(f / sheet.Columns()) * ch);
    // Must follow the call above, which installs a new pattern with the default filter. Nearest
    // keeps enlarged pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, 0, 0, cw, ch);
    cairo_fill(cr);
    cairo_restore(cr);
    if (!single) {
      cairo_set_source_rgb(cr, 0.85, 0.85, 0.6);
      cairo_move_to(cr, x + 1, y + ch * scale + 11);
      cairo_show_text(cr, std::to_string(f).c_str());
    }
  }
  cairo_destroy(cr);
  // The status is held so that the surface is freed before the throw.
  const cairo_status_t status = cairo_surface_write_to_png(out, path.c_str());
  cairo_surface_destroy(out);
  if (status != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot write " + path);
}

}  // namespace

// Directory and name are joined as they stand, so both directories must end in a separator. They
// must also differ, since picture and preview share one name.
void Save(const TOutput& out, const TSheet& sheet, const std::string& name) {
  sheet.Write(out.gfxDir + name);
  WriteContactSheet(sheet, out.contactDir + name);
}

void SaveText(const TOutput& out, const std::string& name, const std::string& text) {
  std::ofstream file(out.gfxDir + name, std::ios::binary);
  file << text;
  // A failed open has already set the fail bit, so this test covers that too.
  if (!file) throw std::runtime_error("cannot write " + out.gfxDir + name);
}

}  // namespace art
