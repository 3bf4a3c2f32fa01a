// The tile sheet Gfx/map64.png (190 frames of 64 x 64, with alpha) and the
// gem sheets Gfx/gems.png and Gfx/shimmer.png.
//
// Frames by number: 0 blank, 1 gem, 2 boulder, 3 earth, 4-7 safes, 8-11 keys,
// 12-13 time door shut and open, 14 door switch, 15 transporter, 16 pressure
// pad, 17-18 blockade open and shut, 19-23 task doors, 24-25 exit shut and
// open, 26 exit switch, 27 timer reset, 28 heart, 29 map, 30 cage, 31 egg,
// 32 hatching egg, 33-36 arrows, 37 skull, 38 gloop, 39-43 the letters of
// BONUS, 44 pulsator and 45 player on the overview map, 46-161 the walls,
// 163-165 pad judgements, 166 pointer, 167-171 steering arrows, 173 boulder
// shading, 174-178 stars, 179 monster on the overview map.
#include "tiles.h"

#include "characters.h"
#include "output.h"
#include "terrain.h"

namespace art {
namespace {

void WallFamily(TSheet& sheet, int first, int family, int shapes) {
  static const int TEN_SHAPES[10] = {0, 1, 2, 3, 4, 9, 10, 11, 8, 13};
  for (int i = 0; i < shapes; ++i) {
    const int shape = shapes == 10 ? TEN_SHAPES[i] : i;
    sheet.Cell(first + i, [&](cairo_t* cr) { DrawWall(cr, family, shape); });
  }
}

void MakeMap64(const TOutput& out) {
  TSheet sheet(64, 64, 16, 12);
  auto cell = [&](int frame, const std::function<void(cairo_t*)>& draw) {
    sheet.Cell(frame, draw);
  };
  cell(1, [](cairo_t* cr) { DrawGem(cr, GemColour(3)); });
  cell(2, DrawBoulder);
  PaintPixels(sheet, 3, 2, [](double x, double y) {
    // Earth on the overview map: a whole cell of soil, so masses stay whole.
    const double edge = std::min({x, y, 64 - x, 64 - y});
    TColour c = SoilAt(x, y);
    return Mix(Darker(c, 0.25), c, SmoothStep(0, 3, edge));
  });
  for (int i = 0; i < 4; ++i) {
    cell(4 + i, [i](cairo_t* cr) { DrawSafe(cr, KeyColour(i), i); });
    cell(8 + i, [i](cairo_t* cr) { DrawKey(cr, i); });
  }
  cell(12, [](cairo_t* cr) { DrawTimeDoor(cr, false); });
  cell(13, [](cairo_t* cr) { DrawTimeDoor(cr, true); });
  cell(14, DrawDoorSwitch);
  cell(15, [](cairo_t* cr) { DrawTransporter(cr, 0); });
  cell(16, DrawPressurePad);
  cell(17, [](cairo_t* cr) { DrawBlockade(cr, false); });
  cell(18, [](cairo_t* cr) { DrawBlockade(cr, true); });
  for (int task = 0; task < 5; ++task)
    cell(19 + task, [task](cairo_t* cr) { DrawTaskDoor(cr, task); });
  cell(24, [](cairo_t* cr) { DrawExit(cr, false, 0); });
  cell(25, [](cairo_t* cr) { DrawExit(cr, true, 0.25); });
  cell(26, [](cairo_t* cr) { DrawExitSwitch(cr, false, 0); });
  cell(27, [](cairo_t* cr) { DrawTimer(cr, 0.9); });
  cell(28, [](cairo_t* cr) { DrawHeart(cr, 0); });
  cell(29, DrawMapScroll);
  cell(30, [](cairo_t* cr) { DrawCage(cr, 0); });
  cell(31, [](cairo_t* cr) { DrawEgg(cr, false); });
  cell(32, [](cairo_t* cr) { DrawEgg(cr, true); });
  for (int d = 0; d < 4; ++d) cell(33 + d, [d](cairo_t* cr) { DrawArrow(cr, d, 0.5); });
  cell(37, [](cairo_t* cr) { DrawSkull(cr, 0); });
  cell(38, DrawGloopBlob);
  for (int i = 0; i < 5; ++i) cell(39 + i, [i](cairo_t* cr) { DrawLetter(cr, "BONUS"[i]); });
  cell(44, [](cairo_t* cr) { DrawPulsator(cr, 1.0); });
  cell(45, DrawNubbPortrait);
  WallFamily(sheet, 46, 0, 16);   // set 0
  WallFamily(sheet, 62, 1, 16);   // set 3
  WallFamily(sheet, 78, 2, 16);   // set 0, style 1
  WallFamily(sheet, 94, 3, 16);   // set 0, style 2
  WallFamily(sheet, 110, 4, 10);  // set 1
  WallFamily(sheet, 120, 5, 10);  // set 1, style 1
  WallFamily(sheet, 130, 6, 16);  // set 2
  WallFamily(sheet, 146, 7, 16);  // set 2, style 1
  for (int j = 0; j < 3; ++j) cell(163 + j, [j](cairo_t* cr) { DrawJudgement(cr, j); });
  cell(166, DrawPointer);
  for (int d = 0; d < 5; ++d) cell(167 + d, [d](cairo_t* cr) { DrawSteeringArrow(cr, d); });
  cell(173, DrawBoulderShading);
  for (int s = 0; s < 5; ++s) cell(174 + s, [s](cairo_t* cr) { DrawStar(cr, s); });
  cell(179, DrawMonsterPortrait);
  Save(out, sheet, "map64.png");
}

void MakeGems(const TOutput& out) {
  TSheet gems(64, 64, 6, 1);
  for (int c = 0; c < 6; ++c) gems.Cell(c, [c](cairo_t* cr) { DrawGem(cr, GemColour(c)); });
  Save(out, gems, "gems.png");
  TSheet shimmer(64, 64, 7, 3);
  for (int f = 0; f < 21; ++f) shimmer.Cell(f, [f](cairo_t* cr) { DrawShimmer(cr, f, 21); });
  Save(out, shimmer, "shimmer.png");
}

}  // namespace

void MakeTiles(const TOutput& out) {
  MakeMap64(out);
  MakeGems(out);
}

}  // namespace art
