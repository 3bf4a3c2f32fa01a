// Pictures of the screens: the title and intro pictures, the two maker logos,
// "presents", the game logo of the menus, and the overlay pictures of play.
// Game over, out of time and ouch are tinted by the game, so they are drawn in
// white and light grey; the others keep their own colours.
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "characters.h"
#include "output.h"
#include "tiles.h"

namespace art {
namespace {

// Chiselled capitals: a shadow, a dark outline, a vertical fill gradient and
// a bright upper edge over a `shade` lower one. `fill0` at the top, `fill1`
// at the bottom.
void StoneText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
               TColour fill0, TColour fill1, bool serif = false, TColour shade = {0, 0, 0, 0.3}) {
  const double k = size / 64;
  auto path = [&](double dx, double dy) {
    cairo_save(cr);
    cairo_translate(cr, dx, dy);
    cairo_select_font_face(cr, serif ? "DejaVu Serif" : "DejaVu Sans Condensed",
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    TextPath(cr, text, cx, cy, size, true, serif);
    cairo_restore(cr);
  };
  path(3 * k, 4 * k);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_set_line_width(cr, 6 * k);
  cairo_fill_preserve(cr);
  cairo_stroke(cr);
  path(0, 0);
  OutlineKeepingPath(cr, 6 * k);
  cairo_pattern_t* p = LinearGradient(0, cy - size * 0.4, 0, cy + size * 0.4,
                                      {{0, WithAlpha(fill0, 1)}, {1, WithAlpha(fill1, 1)}});
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  cairo_path_t* glyphs = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_append_path(cr, glyphs);
  cairo_clip(cr);
  InnerEdges(cr, glyphs, 4 * k, 2.5 * k, {1, 1, 1, 0.8}, shade);
  cairo_restore(cr);
  cairo_path_destroy(glyphs);
}

const TColour WHITE = Hex(0xffffff);
// The pictures the game tints stay nearly white throughout, their shading
// included: the tint multiplies every grey, and a mid grey turns the
// yellow "OUCH!" olive.
const TColour TINTED_FOOT = Hex(0xf0f0f4), kTintedShade = {0.5, 0.5, 0.55, 0.15};

void TintedStoneText(cairo_t* cr, const std::string& text, double cx, double cy, double size) {
  StoneText(cr, text, cx, cy, size, WHITE, TINTED_FOOT, false, kTintedShade);
}
const TColour GOLD_0 = Hex(0xfff0a0), kGold1 = Hex(0xd08a20);

void Picture(const TOutput& out, const std::string& name, int w, int h,
             const std::function<void(cairo_t*)>& draw) {
  TSheet sheet(w, h, 1, 1);
  sheet.Cell(0, draw);
  Save(out, sheet, name);
}

void Sparkle(cairo_t* cr, double x, double y, double s, TColour c) {
  Gloss(cr, x, y, s, s, 0.5);
  Star(cr, x, y, s, s * 0.18, 4);
  SetColour(cr, c);
  cairo_fill(cr);
}

// The game's name in gold-rimmed stone, with a gem set in the O.
void GameName(cairo_t* cr, double cx, double cy, double size) {
  StoneText(cr, "QUARMOTH", cx, cy, size, Hex(0xfff4c0), Hex(0xe0902a));
  Sparkle(cr, cx - size * 2.1, cy - size * 0.38, size * 0.22, WHITE);
  Sparkle(cr, cx + size * 2.0, cy + size * 0.3, size * 0.16, WHITE);
}

void MakeTitle(const TOutput& out) {
  Picture(out, "title.png", 640, 300, [](cairo_t* cr) {
    // A glowing cave mouth behind the name, Nubb and a scatter of gems.
    cairo_save(cr);
    cairo_translate(cr, 320, 150);
    cairo_scale(cr, 300, 140);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillGradient(cr, RadialGradient(320, 150, 10, 320, 150, 300,
                                    {{0, {0.2, 0.15, 0.3, 0.95}},
                                     {0.7, {0.1, 0.07, 0.16, 0.85}},
                                     {1, {0.05, 0.03, 0.08, 0}}}));
    const double gems[6][3] = {{90, 230, 0},  {150, 250, 3}, {480, 240, 2},
                               {548, 222, 5}, {60, 70, 1},   {585, 80, 4}};
    for (const auto& g : gems) {
      cairo_save(cr);
      cairo_translate(cr, g[0] - 24, g[1] - 24);
      cairo_scale(cr, 0.75, 0.75);
      DrawGem(cr, GemColour(int(g[2])));
      cairo_restore(cr);
    }
    GameName(cr, 320, 110, 92);
    cairo_save(cr);
    cairo_translate(cr, 320 - 64, 165);
    cairo_scale(cr, 2, 2);
    DrawNubbPortrait(cr);
    cairo_restore(cr);
    for (int i = 0; i < 2; ++i) {
      cairo_save(cr);
      cairo_translate(cr, i ? 420 : 140, 190);
      cairo_scale(cr, 1.4, 1.4);
      if (i) {
        DrawMonsterPortrait(cr);
      } else {
        DrawPulsator(cr, 0.6);
      }
      cairo_restore(cr);
    }
  });
}

void MakeGameLogo(const TOutput& out) {
  Picture(out, "gameLogo.png", 560, 112, [](cairo_t* cr) { GameName(cr, 280, 56, 72); });
}

// The maker's emblem: a cut crystal with a K, and the name.
void Emblem(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 6; ++i) {
    const double a = M_PI / 6 + i * M_PI / 3;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x1aa0a8), r / 16, 0.45);
  for (int i = 0; i < 6; ++i) {  // facets
    const double a = M_PI / 6 + i * M_PI / 3;
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
  cairo_set_line_width(cr, r / 30);
  cairo_stroke(cr);
  StoneText(cr, "K", cx, cy, r * 1.2, WHITE, Hex(0xb8e8f0), true);
  Gloss(cr, cx - r * 0.35, cy - r * 0.45, r * 0.3, r * 0.15, 0.7);
}

void MakeMakerLogos(const TOutput& out) {
  Picture(out, "kvnLogoIntro.png", 480, 240, [](cairo_t* cr) {
    Emblem(cr, 240, 88, 64);
    StoneText(cr, "KORVANE", 240, 196, 54, Hex(0xf4f8ff), Hex(0x8aa0b8), true);
  });
  Picture(out, "kvnLogo.png", 224, 56, [](cairo_t* cr) {
    Emblem(cr, 28, 28, 22);
    StoneText(cr, "KORVANE", 138, 29, 22, Hex(0xf4f8ff), Hex(0x8aa0b8), true);
  });
  Picture(out, "presents.png", 320, 80, [](cairo_t* cr) {
    cairo_select_font_face(cr, "DejaVu Serif", CAIRO_FONT_SLANT_ITALIC, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 44);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "presents", &e);
    for (int pass = 0; pass < 2; ++pass) {
      cairo_move_to(cr, 160 - e.x_bearing - e.width / 2 + (pass ? 0 : 2),
                    40 - e.y_bearing - e.height / 2 + (pass ? 0 : 3));
      cairo_text_path(cr, "presents");
      if (pass == 0) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
        cairo_fill(cr);
      } else {
        OutlineKeepingPath(cr, 4);
        SetColour(cr, Hex(0xf8f0e0));
        cairo_fill(cr);
      }
    }
  });
}

// The two copies of an icon either side of an overlay's caption: `draw`
// paints the icon's cell, whose corner goes to (left, top) for each of the
// two lefts, scaled by `scale`.
void TwinIcons(cairo_t* cr, std::initializer_list<double> lefts, double top, double scale,
               const std::function<void(cairo_t*)>& draw) {
  for (double left : lefts) {
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_restore(cr);
  }
}

void MakeOverlays(const TOutput& out) {
  Picture(out, "gameOver.png", 680, 160, [](cairo_t* cr) {
    TwinIcons(cr, {10, 590}, 40, 1.25, [](cairo_t* cr) { DrawSkull(cr, 0); });
    TintedStoneText(cr, "GAME OVER", 340, 80, 70);
  });
  Picture(out, "timeOut.png", 720, 160, [](cairo_t* cr) {
    TwinIcons(cr, {10, 638}, 44, 1.1, [](cairo_t* cr) { DrawTimer(cr, 5.9); });
    TintedStoneText(cr, "OUT OF TIME", 360, 80, 70);
  });
  Picture(out, "ouch.png", 400, 180, [](cairo_t* cr) {
    Star(cr, 200, 90, 88, 56, 12, 0.1);
    SetColour(cr, WHITE);
    cairo_fill_preserve(cr);
    Outline(cr, 4);
    Star(cr, 200, 90, 74, 50, 12, 0.1);
    SetColour(cr, TINTED_FOOT);
    cairo_fill(cr);
    TintedStoneText(cr, "OUCH!", 200, 90, 76);
  });
  Picture(out, "theEnd.png", 560, 200, [](cairo_t* cr) {
    // A ribbon banner under gold letters.
    cairo_move_to(cr, 30, 120), cairo_line_to(cr, 530, 120), cairo_line_to(cr, 505, 150);
    cairo_line_to(cr, 530, 180), cairo_line_to(cr, 30, 180), cairo_line_to(cr, 55, 150);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xc02838), 3, 0.35);
    StoneText(cr, "WELL PLAYED", 280, 152, 30, WHITE, Hex(0xffd0d0));
    StoneText(cr, "THE END", 280, 64, 100, GOLD_0, kGold1);
    Sparkle(cr, 60, 30, 16, WHITE), Sparkle(cr, 505, 100, 12, WHITE);
  });
}

}  // namespace

void MakeScreens(const TOutput& out) {
  MakeTitle(out);
  MakeGameLogo(out);
  MakeMakerLogos(out);
  MakeOverlays(out);
}

}  // namespace art
