#include "render/borders.h"

#include "loop/input.h"
#include "media/assets.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "startup/settings.h"

int showCursors = 0;

namespace {

constexpr int CELL = 16;
constexpr int FRAME_POINTER = 166;

enum : int {
  TOP_LEFT = 0,
  TOP = 1,
  TOP_RIGHT = 2,
  LEFT = 3,
  CENTRE = 4,
  RIGHT = 5,
  BOTTOM_LEFT = 6,
  BOTTOM = 7,
  BOTTOM_RIGHT = 8
};

bool GameDrawsPointer() {
  return customCursors != 0 && fullscreen != 0;
}

}  // namespace

int DrawBorder(int x, int y, int w, int h, int style, int fill) {
  const int base = 9 * style;
  auto cell = [&](int part, int cx, int cy) {
    plat::DrawImage(imgBorders, float(cx), float(cy), base + part);
  };
  const int right = x + w - CELL, bottom = y + h - CELL;
  // The edges and the centre are stretched from their top-left corner over
  // the room between the corners.
  const float across = float(w - 2 * CELL) / CELL;
  const float down = float(h - 2 * CELL) / CELL;
  plat::SetScale(1, 1);
  cell(TOP_LEFT, x, y);
  cell(TOP_RIGHT, right, y);
  cell(BOTTOM_LEFT, x, bottom);
  cell(BOTTOM_RIGHT, right, bottom);
  if (w > 2 * CELL) {
    plat::SetScale(across, 1);
    cell(TOP, x + CELL, y);
    cell(BOTTOM, x + CELL, bottom);
  }
  if (h > 2 * CELL) {
    plat::SetScale(1, down);
    cell(LEFT, x, y + CELL);
    cell(RIGHT, right, y + CELL);
  }
  // A box with no room between its corners has no centre to fill.
  if (fill != 0 && w > 2 * CELL && h > 2 * CELL) {
    plat::SetScale(across, down);
    cell(CENTRE, x + CELL, y + CELL);
  }
  plat::SetScale(1, 1);
  return 0;
}

int HidePointer() {
  if (!GameDrawsPointer()) plat::HideMouse();
  showCursors = 0;
  return 0;
}

int ShowPointer() {
  if (!GameDrawsPointer()) plat::ShowMouse();
  showCursors = 1;
  return 0;
}

int DrawMouse() {
  if (!fullscreen || !showCursors || !customCursors) return 0;
  plat::SetColor(0, 255, 255);
  plat::SetAlpha(1.0f);
  // The arrow's cell has a centred handle: its corner lands on the pointer.
  plat::DrawImage(imgTiles, float(mx + 32), float(my + 32), FRAME_POINTER);
  return 0;
}
