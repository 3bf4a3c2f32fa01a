// Doors, switches, transporters, pads and the other machinery of the cave,
// and the task icons they share with the head-up display.
#include <cmath>

#include "characters.h"
#include "tiles.h"

namespace art {
namespace {

const TColour STEEL_DARK = Hex(0x4a5460);
const TColour STEEL = Hex(0x8a96a2);

// A stone door frame: two posts and a lintel, full cell.
void DoorFrame(cairo_t* cr) {
  for (double x : {1.0, 53.0}) {
    RoundedRect(cr, x, 1, 10, 62, 2);
    FillShaded(cr, Hex(0x6a6470), 2, 0.35);
  }
  // Comes after the posts so that it covers their tops and the corners read as one beam.
  RoundedRect(cr, 1, 1, 62, 10, 2);
  FillShaded(cr, Hex(0x7a7480), 2, 0.35);
}

// `s` is the half width, and the glass reaches 1.3 * s above and below the centre, while the neck
// stays 2 pixels wide at any size. Sand lies only in the lower bulb. With cy = 36 and s = 6 the
// glass spans y 28.2 to 43.8 and the sand peaks at 38.4.
void Hourglass(cairo_t* cr, double cx, double cy, double s, TColour sand) {
  cairo_move_to(cr, cx - s, cy - s * 1.3), cairo_line_to(cr, cx + s, cy - s * 1.3);
  cairo_line_to(cr, cx + 1, cy), cairo_line_to(cr, cx + s, cy + s * 1.3);
  cairo_line_to(cr, cx - s, cy + s * 1.3), cairo_line_to(cr, cx - 1, cy);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0xd8ecf4), 1.5, 0.2);
  cairo_move_to(cr, cx - s * 0.6, cy + s * 1.2), cairo_line_to(cr, cx + s * 0.6, cy + s * 1.2);
  cairo_line_to(cr, cx, cy + s * 0.4);
  cairo_close_path(cr);
  SetColour(cr, sand);
  cairo_fill(cr);
}

// One colour gives both the darker plate and its lighter rim. Both are slightly see-through, so a
// little of the ground shows.
void FloorPlate(cairo_t* cr, TColour c) {
  RoundedRect(cr, 5, 5, 54, 54, 9);
  SetColour(cr, WithAlpha(Darker(c, 0.6), 0.9));
  cairo_fill_preserve(cr);
  SetColour(cr, WithAlpha(Lighter(c, 0.2), 0.9));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
}

// Stripes the whole rectangle, not just a border, so callers paint their own panel over the middle
// afterwards.
void HazardFrame(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, 4);
  cairo_clip(cr);
  SetColour(cr, Hex(0xf0c020));
  cairo_paint(cr);
  SetColour(cr, Hex(0x201a10));
  // The stripes are laid out in cell coordinates, not from x and y, and the clip cuts them to
  // shape. Each leans 64 pixels sideways over its 64 of height, so the run has to start at -64 to
  // reach the bottom left corner.
  for (double d = -64; d < 128; d += 10) {
    cairo_move_to(cr, d, 0), cairo_line_to(cr, d + 5, 0), cairo_line_to(cr, d + 69, 64);
    cairo_line_to(cr, d + 64, 64);
    cairo_close_path(cr);
  }
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace

void DrawTimeDoor(cairo_t* cr, bool open) {
  if (!open) {
    RoundedRect(cr, 8, 8, 48, 55, 2);
    FillShaded(cr, STEEL, 2, 0.35);
    SetColour(cr, WithAlpha(OUTLINE, 0.5));
    cairo_set_line_width(cr, 1.5);
    // Slat lines fall at 18, 27, 36, 45 and 54. The disc goes on afterwards and hides the middle
    // of the ones it crosses.
    for (double y = 18; y < 62; y += 9) cairo_move_to(cr, 10, y), cairo_line_to(cr, 54, y);
    cairo_stroke(cr);
    cairo_arc(cr, 32, 36, 12, 0, 2 * M_PI);
    FillShaded(cr, Hex(0x2a4a7a), 1.8);
    Hourglass(cr, 32, 36, 6, Hex(0xf0c040));
  } else {
    // The shutter has rolled up into the lintel; only its lip shows, with
    // the hourglass on it: the middle of the doorway is where the game
    // counts the door's last seconds.
    RoundedRect(cr, 8, 8, 48, 14, 2);
    FillShaded(cr, STEEL, 2, 0.35);
    // At this size the glass spans y 12.1 to 20.9, which fits between the lintel's lower edge at
    // 11 and the lip's at 22.
    Hourglass(cr, 32, 16.5, 3.4, Hex(0xf0c040));
  }
  // Drawn last because the shutter, x 8 to 56, runs 3 pixels under each post and under the lintel.
  // Drawn earlier, the frame would have the shutter's edges showing on top of it.
  DoorFrame(cr);
}

void DrawDoorSwitch(cairo_t* cr) {
  FloorPlate(cr, Hex(0x3a5a8a));
  Ball(cr, 32, 32, 16, Hex(0x3a7ad0), 2);
  Hourglass(cr, 32, 32, 7, Hex(0xf0c040));
}

// As `phase` goes from 0 to 1 the swirl makes one full turn and the ring of lamps a quarter turn.
// The eight lamps sit 45 degrees apart, so that quarter turn brings each one to the place of the
// lamp two further on.
void DrawTransporter(cairo_t* cr, double phase) {
  Ball(cr, 32, 32, 27, STEEL_DARK, 2);
  cairo_arc(cr, 32, 32, 21, 0, 2 * M_PI);
  FillGradient(
      cr, RadialGradient(32, 32, 2, 32, 32, 21,
                         {{0, {0.85, 1, 1}}, {0.5, {0.15, 0.65, 0.9}}, {1, {0.05, 0.15, 0.35}}}));
  // Swirl arms.
  cairo_save(cr);
  cairo_translate(cr, 32, 32);
  cairo_rotate(cr, phase * 2 * M_PI);
  for (int arm = 0; arm < 3; ++arm) {
    // The turns add up, so the arms stand 120 degrees apart without working out an angle for each.
    // The restore after the loop undoes them before the lamps are placed.
    cairo_rotate(cr, 2 * M_PI / 3);
    cairo_move_to(cr, 0, 0);
    for (double t = 0; t <= 1.0; t += 0.05) {
      // The radius grows to at most 19, inside the well of radius 21, while the angle sweeps 3.2
      // radians, just over half a turn.
      const double r = t * 19, a = t * 3.2;
      cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    cairo_set_source_rgba(cr, 0.8, 1, 1, 0.75);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  for (int i = 0; i < 8; ++i) {  // lamps round the rim
    const double a = i * M_PI / 4 + phase * M_PI / 2;
    // Radius 24 is the middle of the steel rim, which lies between 21 and 27.
    cairo_arc(cr, 32 + 24 * std::cos(a), 32 + 24 * std::sin(a), 1.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.6, 1, 1, 0.5 + 0.5 * std::fabs(std::sin(a + phase * 6)));
    cairo_fill(cr);
  }
}

void DrawPressurePad(cairo_t* cr) {
  HazardFrame(cr, 6, 6, 52, 52);
  RoundedRect(cr, 6, 6, 52, 52, 4);
  Outline(cr, 2);
  // Leaves an 8-pixel striped border on every side.
  RoundedRect(cr, 14, 14, 36, 36, 5);
  FillShaded(cr, Hex(0x5a5e66), 2, 0.3);
  Ball(cr, 32, 32, 11, Hex(0xe03020), 1.8);
}

void DrawPadTarget(cairo_t* cr, double phase) {
  const double pulse = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
  // The ring swells from 20 to 24 and back. It is widest at phase 0.25, where the red is also at
  // its brightest.
  const double r = 20 + 4 * pulse;
  // A wider, half-transparent black ring goes under the red one, so the mark stands out on light
  // ground too.
  cairo_set_line_width(cr, 4);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_arc(cr, 32, 32, r, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_set_line_width(cr, 2.5);
  cairo_set_source_rgba(cr, 1, 0.2 + 0.3 * pulse, 0.15, 0.95);
  cairo_arc(cr, 32, 32, r, 0, 2 * M_PI);
  cairo_stroke(cr);
  for (int i = 0; i < 4; ++i) {
    // Four ticks a quarter turn apart, turning a quarter over the phase, end in the pose they
    // began in. They follow `r`, so they move in and out with the ring.
    const double a = i * M_PI / 2 + phase * M_PI / 2;
    cairo_move_to(cr, 32 + (r - 8) * std::cos(a), 32 + (r - 8) * std::sin(a));
    cairo_line_to(cr, 32 + (r + 6) * std::cos(a), 32 + (r + 6) * std::sin(a));
  }
  // Ticks and centre dot still use the red set for the ring, so a colour change in between would
  // affect them.
  cairo_stroke(cr);
  cairo_arc(cr, 32, 32, 3, 0, 2 * M_PI);
  cairo_fill(cr);
}

void DrawBlockade(cairo_t* cr, bool closed) {
  FloorPlate(cr, Hex(0x4a4a52));
  for (int i = 0; i < 4; ++i) {
    // Spikes and holes share the centres 14, 26, 38 and 50, so the spikes stand exactly where the
    // holes are when the blockade opens.
    const double x = 14 + i * 12;
    if (closed) {
      cairo_move_to(cr, x - 5, 58), cairo_line_to(cr, x, 4), cairo_line_to(cr, x + 5, 58);
      cairo_close_path(cr);
      FillShaded(cr, Hex(0xb8c0c8), 1.8, 0.45);
    } else {
      cairo_arc(cr, x, 32, 3.2, 0, 2 * M_PI);
      SetColour(cr, Hex(0x14141a));
      cairo_fill_preserve(cr);
      SetColour(cr, Hex(0x8a8a92));
      cairo_set_line_width(cr, 1.2);
      cairo_stroke(cr);
    }
  }
  // Kept out of the loop so that the bar crosses in front of all four spikes.
  if (closed) {
    RoundedRect(cr, 4, 40, 56, 8, 3);
    FillShaded(cr, Hex(0x7a3028), 2, 0.4);
  }
}

// Fits a full 64 x 64 drawing into a square of `size` centred on (cx, cy). Size 36 at (32, 32)
// moves the origin to 14 and scales by 0.5625, so the icon covers 14 to 50. Phases are fixed,
// which makes each icon a still.
void DrawTaskIcon(cairo_t* cr, int task, double cx, double cy, double size) {
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  cairo_scale(cr, size / 64, size / 64);
  switch (task) {
    case 0:
      DrawGem(cr, GemColour(3));
      break;
    case 1:
      DrawSafe(cr, Hex(0xd0a030), -1);
      break;
    case 2:
      DrawTransporter(cr, 0.1);
      break;
    case 3:
      DrawMonsterPortrait(cr);
      break;
    case 4:
      DrawPulsator(cr, 0.5);
      break;
    // Any number outside 0 to 4, negative ones included, shows the lit exit switch. Phase 0.25 is
    // the peak of its pulse.
    default:
      DrawExitSwitch(cr, true, 0.25);
      break;
  }
  cairo_restore(cr);
}

void DrawTaskDoor(cairo_t* cr, int task) {
  RoundedRect(cr, 2, 2, 60, 60, 4);
  FillShaded(cr, Hex(0x5a6470), 2, 0.35);
  HazardFrame(cr, 8, 8, 48, 48);
  RoundedRect(cr, 8, 8, 48, 48, 4);
  Outline(cr, 1.5);
  // This panel spans 13 to 51, leaving a 5-pixel band of stripes outside it and 1 pixel round the
  // icon inside it.
  RoundedRect(cr, 13, 13, 38, 38, 5);
  FillShaded(cr, Hex(0x1c2030), 1.5, 0.2);
  DrawTaskIcon(cr, task, 32, 32, 36);
  for (double x : {6.0, 58.0})
    for (double y : {6.0, 58.0}) {
      Ball(cr, x, y, 2.2, Hex(0xc8d0d8), 0);
    }
}

void DrawExit(cairo_t* cr, bool open, double phase) {
  // Stone arch.
  cairo_move_to(cr, 1, 63), cairo_line_to(cr, 1, 24);
  cairo_arc(cr, 32, 24, 31, M_PI, 2 * M_PI);
  cairo_line_to(cr, 63, 63);
  cairo_close_path(cr);
  FillShaded(cr, Hex(0x8a8276), 2, 0.35);
  // Only lays the path, so the same outline can be filled and then laid again as the clip for the
  // rays.
  auto doorway = [&] {
    cairo_move_to(cr, 11, 63), cairo_line_to(cr, 11, 26);
    cairo_arc(cr, 32, 26, 21, M_PI, 2 * M_PI);
    cairo_line_to(cr, 53, 63);
    cairo_close_path(cr);
  };
  doorway();
  if (open) {
    // Swings between 0.5 and 1. The centre of the gradient stays constant, and only the outer
    // colours and the rays dim with it.
    const double glow = 0.75 + 0.25 * std::sin(phase * 2 * M_PI);
    FillGradient(cr,
                 RadialGradient(32, 40, 2, 32, 40, 30,
                                {{0, {1, 1, 0.9}},
                                 {0.6, {1, 0.85 * glow + 0.1, 0.35 * glow}},
                                 {1, {0.85 * glow, 0.45 * glow, 0.1}}}),
                 2);
    cairo_save(cr);
    doorway();
    cairo_clip(cr);
    for (int i = 0; i < 7; ++i) {  // rays
      // Ray 3 points straight up and the outer ones lean about 60 degrees to either side. Adding
      // `i` inside the sine makes them sway out of step. At 60 long they overshoot the doorway,
      // hence the clip.
      const double a = -M_PI / 2 + (i - 3) * 0.35 + 0.08 * std::sin(phase * 2 * M_PI + i);
      cairo_move_to(cr, 32, 62);
      cairo_line_to(cr, 32 + 60 * std::cos(a - 0.06), 62 + 60 * std::sin(a - 0.06));
      cairo_line_to(cr, 32 + 60 * std::cos(a + 0.06), 62 + 60 * std::sin(a + 0.06));
      cairo_close_path(cr);
      cairo_set_source_rgba(cr, 1, 1, 0.85, 0.35 * glow);
      cairo_fill(cr);
    }
    cairo_restore(cr);
  } else {
    FillShaded(cr, Hex(0x6a3e1e), 2, 0.3);
    SetColour(cr, WithAlpha(OUTLINE, 0.6));
    cairo_set_line_width(cr, 1.5);
    // At x = 22 and 42 the arch is at about y = 7.5, so lines starting at 8 stay inside the door.
    for (double x : {22.0, 32.0, 42.0}) cairo_move_to(cr, x, 8), cairo_line_to(cr, x, 63);
    cairo_stroke(cr);
    for (double y : {30.0, 52.0}) {
      RoundedRect(cr, 12, y, 40, 4, 1);
      FillShaded(cr, Hex(0x4a4a52), 1.2);
    }
    Ball(cr, 45, 42, 2.5, Hex(0xe0c040), 0);
  }
  // The lamp on the keystone: red while shut, green once open.
  Ball(cr, 32, 4.5, 3.5, open ? Hex(0x40ff60) : Hex(0xff3030), 1.2);
}

void DrawExitSwitch(cairo_t* cr, bool active, double phase) {
  // Zero when inactive, so `phase` then makes no difference to the picture.
  const double pulse = active ? 0.5 + 0.5 * std::sin(phase * 2 * M_PI) : 0;
  FloorPlate(cr, Hex(0x4a4a52));
  // Goes under the button, whose radius of 17 hides the centre and leaves the glow as a halo.
  if (active) Gloss(cr, 32, 32, 26 + 4 * pulse, 26 + 4 * pulse, 0.5 + 0.3 * pulse);
  Ball(cr, 32, 32, 17, active ? Mix(Hex(0x30c050), Hex(0x90ff90), pulse) : Hex(0x706a60), 2);
  // A little arched door on the button: this one opens the exit.
  cairo_move_to(cr, 25, 42), cairo_line_to(cr, 25, 30);
  cairo_arc(cr, 32, 30, 7, M_PI, 2 * M_PI);
  cairo_line_to(cr, 39, 42);
  cairo_close_path(cr);
  SetColour(cr, active ? Hex(0xfffbe0) : Hex(0x3a3630));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
}

void DrawCage(cairo_t* cr, double phase) {
  const double glow = 0.5 + 0.5 * std::sin(phase * 2 * M_PI);
  // Drawn first so that the glow stays behind the bars.
  Gloss(cr, 32, 38, 20, 18, 0.15 + 0.2 * glow);
  RoundedRect(cr, 6, 54, 52, 8, 3);
  FillShaded(cr, Hex(0xc09030), 2);
  cairo_move_to(cr, 8, 54), cairo_line_to(cr, 8, 26);
  cairo_curve_to(cr, 8, 8, 56, 8, 56, 26);
  cairo_line_to(cr, 56, 54);
  // The path survives this call, so the narrower gold stroke runs along the same curve on top of
  // the outline.
  OutlineKeepingPath(cr, 4.5);
  SetColour(cr, Hex(0xe8c050));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  for (double x : {20.0, 32.0, 44.0}) {
    // The dome peaks at y = 12.5 in the middle but has dropped to about 14 at x = 20 and 44, so
    // the outer bars must start lower to stay beneath it.
    const double top = x == 32 ? 13 : 16;
    cairo_move_to(cr, x, 54), cairo_line_to(cr, x, top);
    OutlineKeepingPath(cr, 4);
    SetColour(cr, Hex(0xe8c050));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
  }
  // Last, so that it covers the join of dome and middle bar.
  Ball(cr, 32, 10, 3.5, Hex(0xe8c050), 0);
}

}  // namespace art
