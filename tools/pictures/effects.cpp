// Gfx/explosion.png (white and light grey: the game tints it), the score
// pictures Gfx/scores.png and the speech bubbles Gfx/bubbles.png.
#include <cmath>
#include <string>

#include "output.h"
#include "tiles.h"

namespace art {
namespace {

void MakeExplosion(const TOutput& out) {
  TSheet sheet(64, 64, 10, 1);
  struct TPuff {
    double angle, speed, size;
  };
  std::vector<TPuff> puffs;
  TRandom rng(501);
  for (int i = 0; i < 14; ++i) {
    puffs.push_back({rng.Uniform(0, 2 * M_PI), rng.Uniform(0.5, 1.0), rng.Uniform(5, 9)});
  }
  for (int f = 0; f < 10; ++f) {
    const double t = f / 9.0;
    sheet.Cell(f, [&](cairo_t* cr) {
      // A hot flash at the start, then billowing light-grey smoke that
      // spreads and thins out.
      if (t < 0.45) {
        const double r = 8 + 40 * t;
        const double a = 1 - t / 0.45;
        PaintGradient(
            cr, RadialGradient(
                    32, 32, 0, 32, 32, r,
                    {{0, {1, 1, 1, a}}, {0.5, {1, 0.97, 0.9, 0.8 * a}}, {1, {1, 0.95, 0.85, 0}}}));
      }
      for (const TPuff& puff : puffs) {
        const double d = 4 + 22 * puff.speed * std::sqrt(t);
        const double x = 32 + d * std::cos(puff.angle), y = 32 + d * std::sin(puff.angle) - 6 * t;
        const double r = puff.size * (0.6 + 0.9 * t);
        const double a = (1 - t) * 0.9;
        const double grey = 0.95 - 0.3 * t;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        FillGradient(cr, RadialGradient(x - r * 0.3, y - r * 0.3, 0, x, y, r,
                                        {{0, {1, 1, 1, a}},
                                         {0.7, {grey, grey, grey, a * 0.8}},
                                         {1, {grey * 0.8, grey * 0.8, grey * 0.8, 0}}}));
      }
      if (t > 0.05 && t < 0.6) {  // sparks flying out
        for (int i = 0; i < 10; ++i) {
          const double a = i * 2 * M_PI / 10 + 0.3, d = 10 + 40 * t;
          cairo_arc(cr, 32 + d * std::cos(a), 32 + d * std::sin(a), 1.6 * (1 - t), 0, 2 * M_PI);
          cairo_set_source_rgba(cr, 1, 1, 1, 1 - t);
          cairo_fill(cr);
        }
      }
    });
  }
  Save(out, sheet, "explosion.png");
}

void MakeScores(const TOutput& out) {
  // Map +50, gem +100, key or transporter +300, +500, last earth +5000,
  // bonus word or a life at the cap +5000 (or +10000) shown as a big star.
  const char* texts[6] = {"+50", "+100", "+300", "+500", "+5000", "BONUS"};
  // Bigger rewards are warmer, and none is dimmer than a smaller one.
  const uint32_t colours[6] = {0xa0e0ff, 0x60ff90, 0xffe060, 0xffa040, 0xff6a4a, 0xff60d0};
  TSheet sheet(64, 64, 6, 1);
  for (int i = 0; i < 6; ++i) {
    sheet.Cell(i, [&](cairo_t* cr) {
      if (i == 5) {
        Star(cr, 32, 32, 29, 14, 5);
        FillShaded(cr, Hex(0xffd040), 2, 0.35);
      }
      // Every number at the same height; one too wide for the cell with its
      // outline is narrowed rather than made smaller.
      const double size = i == 5 ? 12 : 19;
      cairo_save(cr);
      cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
      cairo_set_font_size(cr, size);
      cairo_text_extents_t e;
      cairo_text_extents(cr, texts[i], &e);
      const double room = 64 - 8;
      cairo_translate(cr, 32, 0);
      if (e.width > room) cairo_scale(cr, room / e.width, 1);
      TextPath(cr, texts[i], 0, i == 5 ? 34 : 32, size);
      cairo_restore(cr);
      OutlineKeepingPath(cr, 3.5);
      FillGradient(cr, LinearGradient(0, 22, 0, 42, {{0, {1, 1, 1}}, {1, Hex(colours[i])}}));
    });
  }
  Save(out, sheet, "scores.png");
}

void BubblePath(cairo_t* cr) {
  RoundedRect(cr, 5, 4, 54, 42, 14);
  cairo_move_to(cr, 12, 40), cairo_line_to(cr, 4, 60), cairo_line_to(cr, 24, 44);
  cairo_close_path(cr);
}

void MakeBubbles(const TOutput& out) {
  TSheet sheet(64, 64, 3, 1);
  for (int i = 0; i < 3; ++i) {
    sheet.Cell(i, [&](cairo_t* cr) {
      Shadow(
          cr, [&] { BubblePath(cr); }, 2, 3, 0.3);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      BubblePath(cr);
      SetColour(cr, Hex(0xffffff));
      cairo_fill_preserve(cr);
      Outline(cr, 2);
      RoundedRect(cr, 7, 6, 50, 38, 12);
      SetColour(cr, Hex(0xffffff));
      cairo_fill(cr);  // hides the tail's seam
      cairo_save(cr);
      cairo_translate(cr, 8, 2);
      cairo_scale(cr, 0.75, 0.75);
      if (i == 0) {  // time is short: the clock with a red "!"
        DrawTimer(cr, 5.6);
      } else if (i == 1) {  // use the switch
        DrawExitSwitch(cr, true, 0.25);
      } else {  // the exit is open
        DrawExit(cr, true, 0.25);
      }
      cairo_restore(cr);
      if (i == 0) {
        TextPath(cr, "!", 51, 14, 16);
        OutlineKeepingPath(cr, 3);
        SetColour(cr, Hex(0xff3030));
        cairo_fill(cr);
      }
    });
  }
  Save(out, sheet, "bubbles.png");
}

}  // namespace

void MakeEffects(const TOutput& out) {
  MakeExplosion(out);
  MakeScores(out);
  MakeBubbles(out);
}

}  // namespace art
