// Drawing of the cave's tiles, shared by the tile sheet (map64), the animated
// tiles (mapAnim), the gem sheets and the task icons. Every function draws
// into a 64 x 64 cell whose origin is its top-left corner.
#pragma once

#include "canvas.h"

namespace art {

// Walls: `family` 0..7 in the order of the tile sheet (set 0, set 3, set 0
// style 1, set 0 style 2, set 1, set 1 style 1, set 2, set 2 style 1) and a
// shape number 0..15 (see walls.cpp).
void DrawWall(cairo_t* cr, int family, int shape);

// Gems in the six gem colours, and the shared gem outline for the shimmer.
TColour GemColour(int colour);
void GemPath(cairo_t* cr);
void DrawGem(cairo_t* cr, TColour colour);
void DrawShimmer(cairo_t* cr, int frame, int frames);

// Key and safe colours 0..3. Each colour has a mark of its own (triangle,
// square, ring, plus) on the key's bow and on its safe's dial, so that they
// are told apart without their colour.
TColour KeyColour(int colour);
void KeyMarkPath(cairo_t* cr, int colour, double cx, double cy, double r);
void DrawKey(cairo_t* cr, int colour);
// A safe of `colour`; `mark` is the colour whose mark it carries, or -1 for
// the plain dial of an icon.
void DrawSafe(cairo_t* cr, TColour colour, int mark);

void DrawBoulder(cairo_t* cr);
void DrawBoulderShading(cairo_t* cr);
void DrawEgg(cairo_t* cr, bool cracked);
void DrawHeart(cairo_t* cr, double beat);   // beat 0..1: size pulse
void DrawTimer(cairo_t* cr, double angle);  // hand angle in radians
void DrawMapScroll(cairo_t* cr);
void DrawSkull(cairo_t* cr, double glow);  // eye glow 0..1
void DrawLetter(cairo_t* cr, char letter);
void DrawArrow(cairo_t* cr, int dir, double phase);  // dir 0 up, 1 right, 2 down, 3 left
void DrawGloopBlob(cairo_t* cr);
void DrawGloopSurface(cairo_t* cr, double phase);

// Doors, switches and machinery.
void DrawTimeDoor(cairo_t* cr, bool open);
void DrawDoorSwitch(cairo_t* cr);
void DrawTransporter(cairo_t* cr, double phase);
void DrawPressurePad(cairo_t* cr);
void DrawPadTarget(cairo_t* cr, double phase);
void DrawBlockade(cairo_t* cr, bool closed);
void DrawTaskDoor(cairo_t* cr, int task);
void DrawExit(cairo_t* cr, bool open, double phase);
void DrawExitSwitch(cairo_t* cr, bool active, double phase);
void DrawCage(cairo_t* cr, double phase);

// Task icons: 0 gems, 1 safes, 2 transporters, 3 monsters, 4 pulsators,
// 5 exit switch, drawn centred on (cx, cy) about `size` pixels across.
void DrawTaskIcon(cairo_t* cr, int task, double cx, double cy, double size);

// Symbols drawn tinted or over the cave.
void DrawStar(cairo_t* cr, int kind);
void DrawPointer(cairo_t* cr);
void DrawSteeringArrow(cairo_t* cr, int dir);  // 0..3 directions, 4 centre
void DrawJudgement(cairo_t* cr, int judgement);

}  // namespace art
