// Interface parts: border cells (Gfx/borders.png), dialogue gadgets
// (Gfx/guiButtons.png), task icons and their plate (Gfx/gameIcons.png), the
// head-up display bars (Gfx/bar.png), the loading bar (Gfx/progressBar.png)
// and the frame round the screen (Gfx/gameBorder.png). The parts the game
// tints are white and light grey; stretched parts are even along the axis
// they are stretched on.
#include <cmath>

#include "output.h"
#include "tiles.h"

namespace art {
namespace {

// A bevelled box in a w x h area: rim, then a body with a soft vertical
// gradient (stretching keeps it continuous).
void BevelBox(cairo_t* cr, double x, double y, double w, double h, double radius, double rim,
              double top, double bottom, double alpha) {
  RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
  SetColour(cr, WithAlpha(OUTLINE, std::min(1.0, alpha + 0.1)));
  cairo_fill(cr);
  RoundedRect(cr, x + 1.5, y + 1.5, w - 3, h - 3, radius - 1);
  FillGradient(
      cr, LinearGradient(0, y, 0, y + h, {{0, {1, 1, 1, alpha}}, {1, {0.62, 0.62, 0.66, alpha}}}));
  RoundedRect(cr, x + 1.5 + rim, y + 1.5 + rim, w - 3 - 2 * rim, h - 3 - 2 * rim, radius - 1 - rim);
  FillGradient(cr, LinearGradient(0, y, 0, y + h,
                                  {{0, {top, top, top + 0.02, alpha}},
                                   {1, {bottom, bottom, bottom + 0.02, alpha}}}));
}

void MakeBorders(const TOutput& out) {
  // Three columns, so the nine cells of style s form the 48 x 48 block at
  // row 3s of the sheet, drawn in one piece.
  TSheet sheet(16, 16, 3, 12);
  sheet.Whole([](cairo_t* cr) {
    // BORDER_FRAME: a thin double rail with studs at the corners, hollow.
    cairo_save(cr);
    RoundedRect(cr, 1, 1, 46, 46, 6);
    cairo_new_sub_path(cr);
    RoundedRect(cr, 7, 7, 34, 34, 2);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    SetColour(cr, OUTLINE);
    cairo_fill(cr);
    RoundedRect(cr, 2, 2, 44, 44, 5);
    cairo_new_sub_path(cr);
    RoundedRect(cr, 6, 6, 36, 36, 2);
    SetColour(cr, Hex(0xe4e4e8));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_move_to(cr, 4, 4), cairo_line_to(cr, 44, 4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (double x : {4.5, 43.5})
      for (double y : {4.5, 43.5}) {
        Ball(cr, x, y, 3.2, Hex(0xffffff), 1);
      }
    cairo_restore(cr);
    // BORDER_BOX: a dark body in a bright rim (tinted pink behind menus).
    BevelBox(cr, 0, 48, 48, 48, 12, 3, 0.5, 0.38, 1);
    // BORDER_PANEL: buttons and list boxes, a light body.
    BevelBox(cr, 0, 96, 48, 48, 8, 2, 0.86, 0.7, 1);
    // BORDER_HUD: glassy and a little see-through.
    BevelBox(cr, 0, 144, 48, 48, 10, 2, 0.6, 0.45, 0.85);
    cairo_move_to(cr, 10, 147.5), cairo_line_to(cr, 38, 147.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  });
  Save(out, sheet, "borders.png");
}

void MakeGuiButtons(const TOutput& out) {
  TSheet sheet(24, 24, 13, 1);
  auto bar = [&](int frame, double x, double y, bool vertical) {
    sheet.Cell(frame, [&](cairo_t* cr) {
      cairo_translate(cr, x, y);
      if (vertical) {
        BevelBox(cr, 0, 0, 24, 72, 10, 2, 0.9, 0.72, 1);
      } else {
        BevelBox(cr, 0, 0, 72, 24, 10, 2, 0.9, 0.72, 1);
      }
    });
  };
  bar(0, 0, 0, true);     // top end
  bar(4, 0, -24, true);   // vertical middle
  bar(2, 0, -48, true);   // bottom end
  bar(3, 0, 0, false);    // left end
  bar(5, -24, 0, false);  // horizontal middle
  bar(1, -48, 0, false);  // right end
  sheet.Cell(6, [](cairo_t* cr) { BevelBox(cr, 0, 0, 24, 24, 7, 2, 0.9, 0.72, 1); });
  sheet.Cell(7, [](cairo_t* cr) {
    cairo_move_to(cr, 5, 12), cairo_line_to(cr, 10, 18), cairo_line_to(cr, 20, 5);
    OutlineKeepingPath(cr, 5.5);
    SetColour(cr, Hex(0xffffff));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  for (int d = 0; d < 4; ++d) {
    sheet.Cell(8 + d, [d](cairo_t* cr) {
      cairo_translate(cr, 12, 12);
      cairo_rotate(cr, d * M_PI / 2);
      cairo_move_to(cr, 0, -7), cairo_line_to(cr, 7, 4), cairo_line_to(cr, -7, 4);
      cairo_close_path(cr);
      FillShaded(cr, Hex(0xffffff), 1.8, 0.1);
    });
  }
  sheet.Cell(12, [](cairo_t* cr) { Ball(cr, 12, 12, 8.5, Hex(0xf4f4f4), 1.8); });
  Save(out, sheet, "guiButtons.png");
}

void MakeGameIcons(const TOutput& out) {
  TSheet sheet(64, 64, 7, 1);
  for (int task = 0; task < 6; ++task) {
    sheet.Cell(task, [task](cairo_t* cr) { DrawTaskIcon(cr, task, 32, 19, 34); });
  }
  // The plate behind an icon and its count (tinted by the game).
  sheet.Cell(6, [](cairo_t* cr) { BevelBox(cr, 2, 0, 60, 63, 12, 2, 0.66, 0.5, 1); });
  Save(out, sheet, "gameIcons.png");
}

void Tube(cairo_t* cr, double x0, double x1, double y0, double y1, double radius) {
  RoundedRect(cr, x0, y0, x1 - x0, y1 - y0, radius);
  FillGradient(cr,
               LinearGradient(x0, 0, x1, 0,
                              {{0, {0.55, 0.55, 0.58}}, {0.3, {1, 1, 1}}, {1, {0.6, 0.6, 0.63}}}),
               2);
}

void MakeBar(const TOutput& out) {
  // Frame 0 the top cap, 1 the segment (stretched downwards), 2 the bottom
  // cap: together a rounded glass tube.
  TSheet sheet(48, 8, 1, 3);
  sheet.Cell(0, [](cairo_t* cr) { Tube(cr, 12, 36, 1, 30, 8); });
  sheet.Cell(1, [](cairo_t* cr) { Tube(cr, 12, 36, -20, 30, 8); });
  sheet.Cell(2, [](cairo_t* cr) { Tube(cr, 12, 36, -22, 7, 8); });
  Save(out, sheet, "bar.png");
}

void MakeProgressBar(const TOutput& out) {
  TSheet sheet(256, 16, 1, 1);
  sheet.Cell(0, [](cairo_t* cr) {
    PaintGradient(
        cr,
        LinearGradient(0, 0, 256, 0,
                       {{0, {0.9, 0.25, 0.1}}, {0.5, {1.0, 0.65, 0.1}}, {1, {1.0, 0.92, 0.35}}}));
    PaintGradient(
        cr, LinearGradient(0, 0, 0, 16,
                           {{0, {1, 1, 1, 0.55}}, {0.45, {1, 1, 1, 0.1}}, {1, {0, 0, 0, 0.3}}}));
    for (int x = 8; x < 256; x += 16) {  // gem studs along the bar
      Star(cr, x, 8, 4.5, 1.5, 4);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
      cairo_fill(cr);
    }
  });
  Save(out, sheet, "progressBar.png");
}

void MakeGameBorder(const TOutput& out) {
  // Drawn as one 384 x 384 frame and cut into nine cells; the edges are even
  // along the screen edge they are stretched over, the centre stays empty.
  TSheet sheet(128, 128, 3, 3);
  sheet.Whole([](cairo_t* cr) {
    // The rail: dark stone with a gold lip on its inner side.
    RoundedRect(cr, 0, 0, 384, 384, 0);
    cairo_new_sub_path(cr);
    RoundedRect(cr, 10, 10, 364, 364, 8);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillGradient(cr,
                 LinearGradient(0, 0, 0, 10, {{0, {0.18, 0.16, 0.22}}, {1, {0.32, 0.3, 0.36}}}));
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    RoundedRect(cr, 9, 9, 366, 366, 9);
    Outline(cr, 3);
    RoundedRect(cr, 10.5, 10.5, 363, 363, 8);
    SetColour(cr, Hex(0xd8a840));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // Corner brackets with a gem each. They stay within the outer 16 pixels
    // of both edges: the front end writes its corner lines from 16 pixels in,
    // right over the bottom corners.
    constexpr double reach = 14;  // bracket and outline
    for (int corner = 0; corner < 4; ++corner) {
      cairo_save(cr);
      cairo_translate(cr, corner % 2 ? 384 : 0, corner / 2 ? 384 : 0);
      cairo_scale(cr, corner % 2 ? -1 : 1, corner / 2 ? -1 : 1);
      const double inner = reach - 1.25;
      cairo_move_to(cr, 0, 0), cairo_line_to(cr, 52, 0);
      cairo_curve_to(cr, 46, 7, 38, inner, 28, inner);
      cairo_line_to(cr, inner + 4, inner);
      cairo_curve_to(cr, inner + 1, inner, inner, inner + 1, inner, inner + 4);
      cairo_line_to(cr, inner, 28);
      cairo_curve_to(cr, inner, 38, 7, 46, 0, 52);
      cairo_close_path(cr);
      cairo_restore(cr);
      FillShaded(cr, Hex(0xc89a3a), 2.5, 0.45);
      // The gem's picture spans about 44 pixels round (32, 33) of its cell.
      const double size = 13, scale = size / 44;
      const double gx = corner % 2 ? 384 - 7 : 7, gy = corner / 2 ? 384 - 7 : 7;
      cairo_save(cr);
      cairo_translate(cr, gx - 32 * scale, gy - 33 * scale);
      cairo_scale(cr, scale, scale);
      DrawGem(cr, GemColour(corner == 0 ? 0 : corner == 1 ? 3 : corner == 2 ? 2 : 5));
      cairo_restore(cr);
    }
  });
  Save(out, sheet, "gameBorder.png");
}

}  // namespace

void MakeInterface(const TOutput& out) {
  MakeBorders(out);
  MakeGuiButtons(out);
  MakeGameIcons(out);
  MakeBar(out);
  MakeProgressBar(out);
  MakeGameBorder(out);
}

}  // namespace art
