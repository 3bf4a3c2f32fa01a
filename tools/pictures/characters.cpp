// Nubb (Gfx/nubb.png) and the cave's creatures (Gfx/nasties.png).
//
// Nubb is a round, orange-furred digger in a yellow miner's helmet. Poses are
// drawn from parameters (view, stride, bob, eyes), with positions mirrored
// for the right-facing views but the light kept at the top left.
#include "characters.h"

#include <cmath>

#include "layout.h"
#include "output.h"

namespace art {
namespace {

// Only kSide looks at the direction a pose faces; the front and back views cancel it with a factor
// of 0.
enum TView { kFront, kBack, kSide };
// kBlink and kSquint are drawn alike, as a closed lid; the others have an open white with
// different pupils.
enum TEyes { kOpen, kBlink, kShock, kDizzy, kSquint };

// The defaults give a living figure standing still and seen from the front, so callers set just
// what differs, and an empty pose serves as the portrait.
struct TNubbPose {
  TView view = kFront;
  // Multiplies the horizontal offsets instead of flipping the context, which would flip the
  // shading too.
  double facing = 1;  // side views: -1 left, +1 right
  double bob = 0;     // body lift in pixels
  double stride = 0;  // -1..1, which foot is forward
  double lean = 0;    // side views: forward lean in pixels
  TEyes eyes = kOpen;
  double look = 0;  // front view: pupils -1 left .. 1 right
  bool push = false;
  // The parts change over at their own thresholds: wings appear above 0.4, the shadow is gone at
  // 0.5, feet go at 0.6 and the halo comes after it.
  double ghost = 0;  // 0 alive .. 1 a little angel
};

const TColour FUR = Hex(0xf08a2a);
const TColour BELLY = Hex(0xffd49a);
const TColour HELMET = Hex(0xf4c824);
const TColour BOOT = Hex(0x5a3420);

// Stops at 85% of the pale blue, so that fur, helmet and boots can still be told apart at full
// ghost.
TColour Ghostly(TColour c, double ghost) {
  return Mix(c, Hex(0xe8f4ff), ghost * 0.85);
}

void Eye(cairo_t* cr, double x, double y, double rx, double ry, double px, double py, TEyes eyes) {
  if (eyes == kBlink || eyes == kSquint) {
    cairo_move_to(cr, x - rx, y),
        cairo_curve_to(cr, x - rx / 2, y + ry * 0.6, x + rx / 2, y + ry * 0.6, x + rx, y);
    Outline(cr, 2);
    return;
  }
  // The circle is scaled into an ellipse while the path is built, and the scale is undone before
  // stroking; otherwise the outline would be thicker along one axis. The other ellipses here
  // follow the same pattern.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  SetColour(cr, Hex(0xffffff));
  cairo_fill_preserve(cr);
  Outline(cr, 1.5);
  if (eyes == kDizzy) {
    cairo_move_to(cr, x - rx * 0.6, y - ry * 0.6), cairo_line_to(cr, x + rx * 0.6, y + ry * 0.6);
    cairo_move_to(cr, x + rx * 0.6, y - ry * 0.6), cairo_line_to(cr, x - rx * 0.6, y + ry * 0.6);
    // The cross is stroked in the outline colour, which the Outline call above left as the source.
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    return;
  }
  // Shock shrinks the pupil: for rx = 5 the radius is 1.6 instead of 2.75, leaving more white
  // round it.
  const double pr = eyes == kShock ? rx * 0.32 : rx * 0.55;
  cairo_arc(cr, x + px, y + py, pr, 0, 2 * M_PI);
  SetColour(cr, Hex(0x1a1020));
  cairo_fill(cr);
  cairo_arc(cr, x + px - pr * 0.35, y + py - pr * 0.4, pr * 0.35, 0, 2 * M_PI);
  SetColour(cr, Hex(0xffffff));
  cairo_fill(cr);
}

// Paints from back to front, since later parts cover earlier ones: shadow, wings, feet, body,
// hands, helmet, face and halo. Moving a step changes what hides what.
void DrawNubb(cairo_t* cr, const TNubbPose& p) {
  // Only the body and what is placed from cy rise with the bob; the feet and the shadow have fixed
  // heights, so the figure doesn't leave the ground as a whole.
  const double cx = 32, cy = 36 - p.bob, r = 18;
  const double f = p.facing;
  const TColour fur = Ghostly(FUR, p.ghost), belly = Ghostly(BELLY, p.ghost);
  const TColour helmet = Ghostly(HELMET, p.ghost), boot = Ghostly(BOOT, p.ghost);
  // Used as a factor, this switches the sideways offsets off in the front and back views without a
  // branch for each.
  const double side = p.view == kSide ? 1 : 0;
  const double bx = cx + side * f * p.lean;
  // Shadow on the ground.
  if (p.ghost < 0.5) {
    cairo_save(cr);
    cairo_translate(cr, 32, 58);
    cairo_scale(cr, 16, 3.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    // Fades to nothing exactly at ghost 0.5, where the condition above stops drawing it, so the
    // shadow doesn't jump away.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3 * (1 - p.ghost * 2));
    cairo_fill(cr);
  }
  // Wings of the little angel, behind the body.
  if (p.ghost > 0.4) {
    // Rescales ghost 0.4..1 to 0..1, so the wings unfold from the shoulders: ghost 0.7 gives them
    // half their spread.
    const double a = (p.ghost - 0.4) / 0.6;
    for (double s : {-1.0, 1.0}) {
      cairo_save(cr);
      cairo_translate(cr, bx + s * 14, cy - 4);
      cairo_scale(cr, s, 1);
      cairo_move_to(cr, 0, 0);
      cairo_curve_to(cr, 8 * a, -14 * a, 18 * a, -12 * a, 17 * a, -2 * a);
      cairo_curve_to(cr, 14 * a, 4 * a, 8 * a, 6 * a, 0, 6);
      cairo_close_path(cr);
      cairo_restore(cr);
      // Filled after the mirroring is undone, so both wings are lit from the left and neither
      // outline is affected by the scale.
      FillShaded(cr, Hex(0xffffff, 0.95), 1.6, 0.2);
    }
  }
  // Feet.
  auto foot = [&](double x, double y) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 7, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillShaded(cr, boot, 1.6, 0.35);
  };
  if (p.ghost < 0.6) {
    if (p.view == kSide) {
      // The feet swing against each other and the one moving ahead is raised. At stride 1 facing
      // right, this foot is 5 pixels ahead at height 53 and the other 5 behind at 56; at stride 0
      // they are 4 apart.
      foot(bx + f * (p.stride * 7) - f * 2, 56 - std::max(0.0, p.stride) * 3);
      foot(bx - f * (p.stride * 7) + f * 2, 56 - std::max(0.0, -p.stride) * 3);
    } else {
      // Seen from the front or back a step shows only as a lift of up to 4 pixels, the left foot
      // for a positive stride and the right for a negative one.
      foot(cx - 9, 56 - std::max(0.0, p.stride) * 4);
      foot(cx + 9, 56 - std::max(0.0, -p.stride) * 4);
    }
  }
  // Body.
  cairo_arc(cr, bx, cy, r, 0, 2 * M_PI);
  // FillSphere keeps the path, which Outline then strokes and consumes.
  FillSphere(cr, bx - 2, cy - 2, r, fur);
  Outline(cr, 2);
  if (p.view != kBack) {  // belly
    cairo_save(cr);
    // From the side the belly moves 5 pixels towards the face and narrows from 11 to 8, as if
    // turned partly away.
    cairo_translate(cr, bx + side * f * 5, cy + 6);
    cairo_scale(cr, 11 - side * 3, 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    SetColour(cr, WithAlpha(belly, 0.9));
    cairo_fill(cr);
  } else {  // a stubby tail
    Ball(cr, bx, cy + 12, 4, Lighter(fur, 0.3), 1.5);
  }
  // Hands.
  auto hand = [&](double x, double y) {
    cairo_arc(cr, x, y, 4.2, 0, 2 * M_PI);
    FillShaded(cr, Lighter(fur, 0.1), 1.5, 0.3);
  };
  // Tested before the view, since a pushing pose is a side view too and needs both hands out in
  // front.
  if (p.push) {
    hand(bx + f * 19, cy - 2), hand(bx + f * 18, cy + 7);
  } else if (p.view == kSide) {
    // One hand shows from the side and swings against the first foot: at stride 1 it is 2 pixels
    // behind the centre while that foot is 5 ahead.
    hand(bx + f * (4 - p.stride * 6), cy + 8);
  } else {
    hand(cx - 18, cy + 5 - p.stride * 2), hand(cx + 18, cy + 5 + p.stride * 2);
  }
  // Helmet: a dome over the top of the head, with a lamp at the front.
  cairo_save(cr);
  // With y pointing down, these angles run over the top of the head. The arc ends a little above
  // its centre, and closing it makes a flat base, over which the brim is laid.
  cairo_arc(cr, bx, cy - 3, r + 1.5, M_PI * 1.05, M_PI * 1.95);
  cairo_close_path(cr);
  FillShaded(cr, helmet, 2, 0.4);
  RoundedRect(cr, bx - r - 2, cy - 5.5, 2 * r + 4, 4, 2);
  FillShaded(cr, Darker(helmet, 0.15), 1.5, 0.3);
  cairo_restore(cr);
  if (p.view != kBack) {
    const double lx = bx + side * f * 11, ly = cy - 12;
    Ball(cr, lx, ly, 4.5, Hex(0xc8ccd0), 1.4);
    cairo_arc(cr, lx, ly, 2.6, 0, 2 * M_PI);
    SetColour(cr, p.ghost > 0.5 ? Hex(0xffffff) : Hex(0xfff6a0));
    cairo_fill(cr);
  }
  // Face.
  if (p.view == kFront) {
    const double lookX = p.look * 1.8;
    Eye(cr, cx - 6.5, cy + 0.5, 5, 6, lookX, 1, p.eyes);
    Eye(cr, cx + 6.5, cy + 0.5, 5, 6, lookX, 1, p.eyes);
    cairo_arc(cr, cx, cy + 7.5, 2.2, 0, 2 * M_PI);
    SetColour(cr, Hex(0xe05a6a));
    cairo_fill(cr);
    if (p.eyes == kShock || p.eyes == kDizzy) {
      cairo_save(cr);
      cairo_translate(cr, cx, cy + 12.5);
      cairo_scale(cr, 3, 2.6);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColour(cr, Hex(0x3a0a14));
      cairo_fill(cr);
    } else {
      // Angles between 0 and pi lie below the centre here, so this part of the circle reads as a
      // smile.
      cairo_arc(cr, cx, cy + 9, 4, 0.2 * M_PI, 0.8 * M_PI);
      Outline(cr, 1.5);
    }
  } else if (p.view == kSide) {
    Eye(cr, bx + f * 8, cy + 0.5, 4.5, 6, f * 1.8, 1, p.eyes);
    cairo_arc(cr, bx + f * 17.5, cy + 6, 2.5, 0, 2 * M_PI);  // snout
    SetColour(cr, Hex(0xe05a6a));
    cairo_fill(cr);
    if (p.push) {  // effort: a bead of sweat behind the helmet
      // The curve ends where it began, at the tip, which makes the drop a closed shape.
      cairo_move_to(cr, bx - f * 15, cy - 10);
      cairo_curve_to(cr, bx - f * 18, cy - 5, bx - f * 12, cy - 5, bx - f * 15, cy - 10);
      SetColour(cr, Hex(0x9ad8ff));
      cairo_fill(cr);
    }
  }
  if (p.ghost > 0.6) {  // halo
    // Starts at 0 where the condition above begins to hold, so the halo fades in: ghost 0.8 gives
    // half its opacity.
    const double a = (p.ghost - 0.6) / 0.4;
    cairo_save(cr);
    cairo_translate(cr, bx, cy - r - 6);
    cairo_scale(cr, 10, 3);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 0.9, 0.3, a);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
  }
}

void MakeNubb(const TOutput& out) {
  using namespace nubb;
  TSheet sheet(64, 64, COLUMNS, FRAMES / COLUMNS);
  auto draw = [&](int frame, const TNubbPose& pose) {
    sheet.Cell(frame, [&](cairo_t* cr) { DrawNubb(cr, pose); });
  };
  // Idle: breathing, a look to each side and a blink.
  for (int i = 0; i < IDLE_FRAMES; ++i) {
    TNubbPose p;
    // One whole sine wave over the run, so the last frame leads back into the first.
    p.bob = 0.8 * std::sin(i * 2 * M_PI / IDLE_FRAMES);
    // One entry per idle frame, and the blink falls on frame 4, between the looks to the left and
    // the right. Change the table with IDLE_FRAMES: a smaller count won't compile, and a larger
    // one fills up with 0, straight ahead.
    static const double LOOK[IDLE_FRAMES] = {0, 0, -1, -1, 0, 1, 1, 0};
    p.look = LOOK[i];
    p.eyes = i == 4 ? kBlink : kOpen;
    draw(IDLE + i, p);
  }
  for (int i = 0; i < WALK_FRAMES; ++i) {
    const double phase = i * 2 * M_PI / WALK_FRAMES;
    TNubbPose p;
    p.stride = std::sin(phase);
    // The body is highest as the feet pass each other and lowest at full stride, so it rises twice
    // in a cycle of two steps.
    p.bob = 2.0 * std::fabs(std::cos(phase));
    p.view = kSide, p.lean = 1.5;
    p.facing = -1, draw(WALK_LEFT + i, p);
    p.facing = 1, draw(WALK_RIGHT + i, p);
    // The same pose is reused for all four directions, so the lean of the side views is cleared
    // here before the back and front views are drawn.
    p.view = kBack, p.lean = 0, draw(WALK_UP + i, p);
    p.view = kFront, draw(WALK_DOWN + i, p);
  }
  for (int i = 0; i < PUSH_FRAMES; ++i) {
    TNubbPose p;
    p.view = kSide, p.push = true, p.eyes = kSquint, p.lean = 4;
    // The swing is held to 0.6 of a walking stride, which with the stronger lean reads as short,
    // heavy steps.
    p.stride = std::sin(i * 2 * M_PI / PUSH_FRAMES) * 0.6;
    p.bob = 0.6 * std::fabs(std::sin(i * 2 * M_PI / PUSH_FRAMES));
    p.facing = -1, draw(PUSH_LEFT + i, p);
    p.facing = 1, draw(PUSH_RIGHT + i, p);
  }
  // Death: a shock, a daze, then a little angel that rises away.
  for (int i = 0; i < DEATH_FRAMES; ++i) {
    TNubbPose p;
    p.eyes = i == 0 ? kShock : i == 1 ? kDizzy : kBlink;
    // Reaches exactly 1 on the last frame. In a run of 8, frames 0 and 1 stay at 0, frame 2 gets
    // 1/6 and frame 7 gets 6/6.
    p.ghost = i < 2 ? 0 : (i - 1) / double(DEATH_FRAMES - 2);
    p.bob = i * 1.5;
    draw(DEATH + i, p);
  }
  // The touch-test outline: the body and helmet, feet and hands left out so
  // a near miss stays a miss.
  sheet.Cell(COLLISION, [](cairo_t* cr) {
    // One pixel inside the body's radius of 18, at the height of a figure with no bob.
    cairo_arc(cr, 32, 36, 17, 0, 2 * M_PI);
    SetColour(cr, Hex(0xa0a0a8));
    cairo_fill(cr);
  });
  Save(out, sheet, "nubb.png");
}

// Monsters: a purple cave beast with horns and a toothy grin.
struct TMonsterPose {
  TView view = kFront;
  double facing = 1;
  // Positive values make the body wider and lower, negative ones narrower and taller.
  double squash = 0;  // -1..1 breathing / waddle
  double stride = 0;
  double tilt = 0;  // radians
  bool blink = false;
};

const TColour MONSTER = Hex(0x8a3ac0);

// The shadow and feet are drawn before the tilt is applied, so they stay level on the ground while
// the body, horns and face rock above them.
void DrawMonster(cairo_t* cr, const TMonsterPose& p) {
  const double f = p.facing, side = p.view == kSide ? 1 : 0;
  cairo_save(cr);
  cairo_translate(cr, 32, 58);
  cairo_scale(cr, 18, 3.5);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
  cairo_fill(cr);
  // Feet.
  for (double s : {-1.0, 1.0}) {
    const double lift = std::max(0.0, s * p.stride) * 4;
    const double x = p.view == kSide ? 32 + f * s * p.stride * 6 - s * 4 : 32 + s * 11;
    cairo_save(cr);
    cairo_translate(cr, x, 56 - lift);
    cairo_scale(cr, 7, 4.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    FillShaded(cr, Hex(0x4a1a6a), 1.6);
  }
  cairo_save(cr);
  // Moves the pivot to (32, 54), between the feet, so the body sways from its base and not round
  // the cell's corner.
  cairo_translate(cr, 32, 54);
  cairo_rotate(cr, p.tilt);
  cairo_translate(cr, -32, -54);
  const double w = 22 * (1 + 0.04 * p.squash), h = 19 * (1 - 0.05 * p.squash);
  // Ties the centre to the height so the underside stays at 52. At squash 1 the height radius is
  // 18.05 and the centre 33.95; at -1 they are 19.95 and 32.05.
  const double cy = 52 - h;
  // Horns.
  for (double s : {-1.0, 1.0}) {
    // A side view shows a single horn, the one that curves the way the monster faces.
    if (p.view == kSide && s != f) continue;
    const double hx = p.view == kSide ? 32 + f * 4 : 32 + s * 12;
    cairo_move_to(cr, hx - 4, cy - h + 8);
    cairo_curve_to(cr, hx - 2, cy - h - 2, hx + s * 4, cy - h - 6, hx + s * 7, cy - h - 4);
    cairo_curve_to(cr, hx + s * 3, cy - h, hx + 4, cy - h + 4, hx + 4, cy - h + 8);
    cairo_close_path(cr);
    FillShaded(cr, Hex(0xf0e4c8), 1.5, 0.35);
  }
  // Body: a wide dome.
  cairo_save(cr);
  cairo_translate(cr, 32, cy);
  cairo_scale(cr, w, h);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  FillSphere(cr, 30, cy - 2, w, MONSTER);
  Outline(cr, 2);
  if (p.view == kBack) {  // spines down the back
    for (int i = 0; i < 3; ++i) {
      const double y = cy - 8 + i * 8;
      cairo_move_to(cr, 28, y + 4), cairo_line_to(cr, 32, y - 3), cairo_line_to(cr, 36, y + 4);
      cairo_close_path(cr);
      FillShaded(cr, Hex(0xd04a8a), 1.4);
    }
  } else {
    // In the side view the mouth moves 8 pixels towards the facing side and gets narrower; the
    // fangs are placed from its centre and half width, so they follow.
    const double mx = 32 + side * f * 8, mw = p.view == kSide ? 9 : 13;
    // Mouth with fangs.
    cairo_move_to(cr, mx - mw, cy + 5);
    cairo_curve_to(cr, mx - mw * 0.5, cy + 13, mx + mw * 0.5, cy + 13, mx + mw, cy + 5);
    cairo_close_path(cr);
    SetColour(cr, Hex(0x3a0a2a));
    cairo_fill_preserve(cr);
    Outline(cr, 1.5);
    for (double t : {-0.6, 0.6}) {
      const double tx = mx + t * mw;
      cairo_move_to(cr, tx - 2.2, cy + 5.5), cairo_line_to(cr, tx + 2.2, cy + 5.5);
      cairo_line_to(cr, tx, cy + 10);
      cairo_close_path(cr);
      SetColour(cr, Hex(0xffffff));
      cairo_fill(cr);
    }
    // Eyes: yellow with slit pupils.
    auto eye = [&](double x, double y) {
      if (p.blink) {
        cairo_move_to(cr, x - 4, y), cairo_line_to(cr, x + 4, y);
        Outline(cr, 2);
        return;
      }
      Ball(cr, x, y, 4.5, Hex(0xffe040), 1.3);
      cairo_save(cr);
      cairo_translate(cr, x + side * f * 1.2, y);
      cairo_scale(cr, 1.1, 3.2);
      cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
      cairo_restore(cr);
      SetColour(cr, Hex(0x1a0a10));
      cairo_fill(cr);
    };
    if (p.view == kSide) {
      eye(32 + f * 10, cy - 5);
    } else {
      eye(25, cy - 5), eye(39, cy - 5);
    }
  }
  // Ends the tilt begun before the horns, leaving the context as it was on entry.
  cairo_restore(cr);
}

void DrawEyeSocket(cairo_t* cr) {
  cairo_arc(cr, 32, 32, 8, 0, 2 * M_PI);
  SetColour(cr, Hex(0x1a0a20));
  cairo_fill(cr);
}

// Centred on the cell like the socket and a pixel smaller in radius, so it stays within the socket
// at any rotation about the centre.
void DrawEyeball(cairo_t* cr) {  // unrotated it gazes up
  Ball(cr, 32, 32, 7, Hex(0xffe040), 1.4);
  cairo_arc(cr, 32, 28, 3, 0, 2 * M_PI);
  SetColour(cr, Hex(0x1a0a10));
  cairo_fill(cr);
}

void MakeNasties(const TOutput& out) {
  using namespace nasties;
  TSheet sheet(64, 64, COLUMNS, FRAMES / COLUMNS);
  auto draw = [&](int frame, const TMonsterPose& pose) {
    sheet.Cell(frame, [&](cairo_t* cr) { DrawMonster(cr, pose); });
  };
  draw(CONTACT, {});
  for (int i = 0; i < IDLE_FRAMES; ++i) {
    TMonsterPose p;
    p.squash = std::sin(i * 2 * M_PI / IDLE_FRAMES);
    p.blink = i == 2;
    draw(IDLE + i, p);
  }
  for (int i = 0; i < WALK_FRAMES; ++i) {
    const double phase = i * 2 * M_PI / WALK_FRAMES;
    TMonsterPose p;
    p.stride = std::sin(phase);
    // Runs at twice the pace of the stride: widest as the feet pass, tallest at either full step.
    p.squash = std::cos(2 * phase);
    p.tilt = 0.09 * std::sin(phase);
    p.view = kSide;
    p.facing = -1, draw(WALK_LEFT + i, p);
    p.facing = 1, draw(WALK_RIGHT + i, p);
    p.view = kBack, draw(WALK_UP + i, p);
    p.view = kFront, draw(WALK_DOWN + i, p);
  }
  for (int i = 0; i < PULSATOR_FRAMES; ++i) {
    // Rises from 0 to 1 in the middle of the run and falls back, so the loop closes.
    const double pulse = 0.5 - 0.5 * std::cos(i * 2 * M_PI / PULSATOR_FRAMES);
    sheet.Cell(PULSATOR + i, [pulse](cairo_t* cr) { DrawPulsator(cr, pulse); });
  }
  sheet.Cell(EYE, DrawEyeSocket);
  sheet.Cell(EYE + 1, DrawEyeball);
  Save(out, sheet, "nasties.png");
}

}  // namespace

void DrawNubbPortrait(cairo_t* cr) {
  DrawNubb(cr, {});
}

void DrawMonsterPortrait(cairo_t* cr) {
  DrawMonster(cr, {});
}

void DrawPulsator(cairo_t* cr, double pulse) {
  // A blind jelly: a glowing bell with a bright core and waving fronds.
  const double r = 17 + 5 * pulse;
  for (int i = 0; i < 8; ++i) {
    const double a = i * M_PI / 4 + pulse * 0.4;
    // The offset of 1.7 per frond puts their waving out of step, so they don't all stretch at
    // once.
    const double len = r + 6 + 3 * std::sin(i * 1.7 + pulse * 6);
    cairo_move_to(cr, 32 + r * 0.7 * std::cos(a), 32 + r * 0.7 * std::sin(a));
    cairo_curve_to(cr, 32 + len * std::cos(a + 0.25), 32 + len * std::sin(a + 0.25),
                   32 + len * std::cos(a - 0.2), 32 + len * std::sin(a - 0.2),
                   32 + (len + 2) * std::cos(a), 32 + (len + 2) * std::sin(a));
    cairo_set_source_rgba(cr, 0.3, 0.95, 0.9, 0.8);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
  }
  Gloss(cr, 32, 32, r + 8, r + 8, 0.25 + 0.25 * pulse);
  cairo_arc(cr, 32, 32, r, 0, 2 * M_PI);
  FillGradient(
      cr,
      RadialGradient(27, 26, 1, 32, 32, r,
                     {{0, {0.85, 1, 0.95}}, {0.45, {0.2, 0.85, 0.8}}, {1, {0.05, 0.35, 0.45}}}),
      2);
  cairo_arc(cr, 32, 33, r * 0.4, 0, 2 * M_PI);
  cairo_set_source_rgba(cr, 1, 1, 0.8, 0.5 + 0.4 * pulse);
  cairo_fill(cr);
  Gloss(cr, 26, 25, r * 0.35, r * 0.22, 0.8);
}

void MakeCharacters(const TOutput& out) {
  MakeNubb(out);
  MakeNasties(out);
}

}  // namespace art
