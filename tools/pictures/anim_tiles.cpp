// Gfx/mapAnim.png: the looping tile animations named by Gfx/tileData.ini.
#include <cmath>

#include "layout.h"
#include "output.h"
#include "tiles.h"

namespace art {

// Fills the sheet run by run: each run starts at its block's first frame and hands its drawing
// function a phase that depends on the frame alone, so the loops are independent and their order
// here doesn't matter.
void MakeAnimTiles(const TOutput& out) {
  using namespace anims;
  TSheet sheet(64, 64, COLUMNS, FRAMES / COLUMNS);
  auto run = [&](int first, int frames, const std::function<void(cairo_t*, double)>& draw) {
    for (int i = 0; i < frames; ++i) {
      // The phase stops short of 1: eight frames give 0, 0.125 .. 0.875, so the last leads back
      // into the first without showing it twice.
      const double phase = double(i) / frames;
      sheet.Cell(first + i, [&](cairo_t* cr) { draw(cr, phase); });
    }
  };
  run(GLOOP, 8, DrawGloopSurface);
  run(PAD_TARGET, 8, DrawPadTarget);
  run(EXIT_SWITCH, 8, [](cairo_t* cr, double t) { DrawExitSwitch(cr, true, t); });
  run(TRANSPORTER, 8, [](cairo_t* cr, double t) { DrawTransporter(cr, t / 3); });
  run(EXIT_OPEN, 8, [](cairo_t* cr, double t) { DrawExit(cr, true, t); });
  run(HEART, 8, [](cairo_t* cr, double t) {
    // Two quick beats, then rest.
    const double beat = std::max(0.0, std::sin(t * 4 * M_PI)) * (t < 0.5 ? 1 : 0);
    DrawHeart(cr, beat);
  });
  run(TIMER, 8, [](cairo_t* cr, double t) { DrawTimer(cr, t * 2 * M_PI); });
  for (int d = 0; d < 4; ++d) {
    run(ARROWS + d * ARROW_FRAMES, ARROW_FRAMES,
        [d](cairo_t* cr, double t) { DrawArrow(cr, d, t); });
  }
  // The cosine goes from 0 up to 1 at half phase and back, so the loop closes smoothly.
  run(SKULL, SKULL_FRAMES,
      [](cairo_t* cr, double t) { DrawSkull(cr, 0.5 - 0.5 * std::cos(t * 2 * M_PI)); });
  run(CAGE, CAGE_FRAMES, DrawCage);
  Save(out, sheet, "mapAnim.png");
}

}  // namespace art
