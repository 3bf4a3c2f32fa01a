// Gloop drawn cell by cell while the tiles are drawn: four quarter tiles
// joined to the grown gloop around, translucent and fading in, with the
// moving gloop surface on top.
#include "cave/game_level.h"
#include "creatures/gloop.h"
#include "media/assets.h"
#include "platform/graphics.h"
#include "render/tile_anims.h"

namespace {

constexpr float GLOOP_ALPHA = 0.8f;
constexpr float FADE_TICKS = 50;

bool Joins(int x, int y) {
  return TGloop::ReadMap(x, y) == GLOOP;
}

// The frame of one quarter from its vertical neighbour V, its horizontal
// neighbour H and the diagonal C between them.
struct TQuarter {
  int dx, dy;  // toward V and H, -1 or 1
  int all, noCorner, onlyV, onlyH, none;
};
constexpr TQuarter QUARTERS[4] = {{-1, -1, 0, 9, 8, 5, 1},  // top-left
                                  {1, -1, 0, 10, 6, 5, 2},  // top-right
                                  {-1, 1, 0, 12, 8, 7, 4},  // bottom-left
                                  {1, 1, 0, 11, 6, 7, 3}};  // bottom-right

int QuarterFrame(const TQuarter& q, int x, int y) {
  const bool v = Joins(x, y + q.dy), h = Joins(x + q.dx, y);
  if (v && h) return Joins(x + q.dx, y + q.dy) ? q.all : q.noCorner;
  if (v) return q.onlyV;
  if (h) return q.onlyH;
  return q.none;
}

}  // namespace

int TGloop::ReadMap(int x, int y) {
  const int code = level->Read(x, y);
  if (code != PLAYER && code != GLOOP) return code;
  const TGloop* gloop = map[x][y];  // Read gives these codes only inside the cave
  if (code == PLAYER) return gloop ? (gloop->fade > 0 ? EMPTY : GLOOP) : PLAYER;
  return gloop && gloop->fade > 0 ? EMPTY : GLOOP;
}

void TGloop::Draw(int mapX, int mapY, int sx, int sy) {
  if (!OnGrid(mapX, mapY) || !map[mapX][mapY]) return;
  const TGloop& gloop = *map[mapX][mapY];
  const float alpha =
      gloop.fade == 0 ? GLOOP_ALPHA : GLOOP_ALPHA * (FADE_TICKS - float(gloop.fade)) / FADE_TICKS;
  plat::SetAlpha(alpha);
  constexpr int offset = CELL_SIZE / 4;  // from the cell's centre to a quarter's
  for (const TQuarter& q : QUARTERS)
    plat::DrawImage(imgGloop, float(sx + offset * q.dx), float(sy + offset * q.dy),
                    QuarterFrame(q, mapX, mapY));
  // Without the surface animation the quarters stand alone.
  if (tileAnims[GLOOP]) tileAnims[GLOOP]->Draw(sx, sy);
  plat::SetAlpha(1.0f);
}
