// The overview map of the whole cave: every cell as a small copy of its
// tile, the movers where they are and a blinking frame round the player, in
// a window that scrolls when the map is larger.
#include "cave/overview_map.h"

#include <algorithm>
#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "render/fonts.h"
#include "startup/controls.h"

namespace {

constexpr int CELL_PIXELS = 16;  // map pixels per cell at scale 1
// Room kept free round the window: 96 on the left, right and top, 128 at
// the bottom for the help line.
constexpr int MARGIN = 96;
constexpr int ROOM_BESIDES = 192;
constexpr int ROOM_AROUND = 224;
constexpr int FITTED_LIFT = 16;  // a map that fits sits this far above the centre
constexpr int HELP_FROM_BOTTOM = 112;
constexpr int BLINK_PERIOD_MS = 2000;

// One axis of the window: where it starts on the screen, its size, how far
// it scrolls and the scroll, centred on the player's map cell as far as the
// map allows.
struct TAxis {
  int start, size, range, pos;
};

TAxis LayOut(int cells, int screen, int room, int lift, int playerPixel, int scale) {
  const int full = cells * scale * CELL_PIXELS;
  if (full <= room) return {(screen - full) / 2 - lift, full, 0, 0};
  const int range = full - room;
  const int pos = playerPixel / (4 / scale) + 8 * scale - room / 2;
  return {MARGIN, room, range, std::clamp(pos, 0, range)};
}

// One axis of scrolling: no push beyond an end, the scale's pixels per tick
// at full deflection, truncated toward zero.
void Scroll(int& pos, int range, float dir, int scale) {
  if (range <= 0) return;
  if ((dir < 0 && pos == 0) || (dir > 0 && pos == range)) dir = 0;
  pos = std::clamp(int(float(pos) + float(scale) * dir), 0, range);
}

std::string HelpLine(bool scrolls) {
  std::string text = "Press HUD toggle to change scale";
  if (scrolls) {
    text += currentController == DEVICE_KEYBOARD ? ", direction keys to scroll map"
                                                 : ", direction controls to scroll map";
  }
  return text;
}

}  // namespace

int DrawOutline(int x, int y, int w, int h) {
  const float left = float(x), top = float(y);
  const float right = float(x + w - 1), bottom = float(y + h - 1);
  plat::DrawLine(left, top, right, top);
  plat::DrawLine(right, top, right, bottom);
  plat::DrawLine(right, bottom, left, bottom);
  plat::DrawLine(left, bottom, left, top);
  return 0;
}

int TGameLevel::PrepareMap() {
  const int px = player ? player->x : 0, py = player ? player->y : 0;
  const TAxis across = LayOut(width, scrWidth, scrWidth - ROOM_BESIDES, 0, px, mapScale);
  const TAxis down = LayOut(height, scrHeight, scrHeight - ROOM_AROUND, FITTED_LIFT, py, mapScale);
  mapWinX = across.start;
  mapWidth = across.size;
  moveWidth = across.range;
  mapPosX = across.pos;
  mapWinY = down.start;
  mapHeight = down.size;
  moveHeight = down.range;
  mapPosY = down.pos;
  return 0;
}

int TGameLevel::DrawMap() {
  plat::SetColor(0, 0, 0);
  plat::DrawRect(float(mapWinX - 1), float(mapWinY - 1), float(mapWidth + 2), float(mapHeight + 2));
  plat::SetColor(255, 255, 255);
  DrawMainFont(HelpLine(moveWidth > 0 || moveHeight > 0), scrWidth / 2,
               scrHeight - HELP_FROM_BOTTOM, ALIGN_CENTRE, ALIGN_START);

  // From here on the origin is the centre of cell (0, 0).
  plat::SetViewport(mapWinX, mapWinY, mapWidth, mapHeight);
  plat::SetOrigin(float(mapWinX + 8 * mapScale - mapPosX), float(mapWinY + 8 * mapScale - mapPosY));
  plat::SetScale(0.25f * float(mapScale), 0.25f * float(mapScale));
  const int cell = CELL_PIXELS * mapScale;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int code = map[LAYER_BASE][x][y];
      if (code == EMPTY && map[LAYER_OBJECT][x][y] == GLOOP) code = GLOOP;
      plat::DrawImage(imgTiles, float(cell * x), float(cell * y), objImages[code]);
    }
  }
  TBoulder::AddToMap();
  TPulsator::AddToMap();
  TMonster::AddToMap();

  const int divisor = 4 / mapScale;
  const int px = player ? player->x / divisor : 0, py = player ? player->y / divisor : 0;
  if (teleport == teleNone) plat::DrawImage(imgTiles, float(px), float(py), objImages[PLAYER]);
  plat::SetScale(1, 1);
  // The frame blinks with the wall clock, also while the marker is hidden.
  if (systemTime % BLINK_PERIOD_MS < BLINK_PERIOD_MS / 2) {
    DrawOutline(px - 8 * mapScale - 2, py - 8 * mapScale - 2, cell + 4, cell + 4);
  }
  plat::SetViewport(0, 0, scrWidth, scrHeight);
  plat::SetOrigin(0, 0);
  return 0;
}

int TGameLevel::UpdateMap() {
  float dx = 0, dy = 0;
  GetDirs(dx, dy);
  Scroll(mapPosX, moveWidth, dx, mapScale);
  Scroll(mapPosY, moveHeight, dy, mapScale);

  int close = 0, toggle = 0;
  GetKeys(close, close, toggle, close);
  // Only the fully shown map closes; Enter is polled only then.
  if (fadeLevel == 1 && (close || plat::KeyHit(plat::KEY_ENTER) > 0)) {
    FlushAll();
    fadeRequest = 0;
  } else if (fadeRequest == 0) {
    if (fadeLevel == 0) gameScreen = SCREEN_NONE;  // faded out: play resumes
  } else if (toggle) {
    mapScale = 3 - mapScale;
    PrepareMap();  // re-centred on the player
    FlushAll();
  }
  return 0;
}
