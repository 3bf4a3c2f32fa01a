// Boulders and eggs drawn over the cave's tiles, turned by their angle, with
// an upright shading frame over every boulder; and their marks on the
// overview map.
#include "cave/game_level.h"
#include "creatures/boulder.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"

namespace {

constexpr int SHADING_FRAME = 173;
constexpr float SHADING_ALPHA = 0.9f;

}  // namespace

void TBoulder::Draw(int camX, int camY) {
  if (!rockList.Exists()) return;
  // A rock whose centre lies up to half a cell beyond the screen's edge
  // still shows.
  const int hw = (scrWidth + CELL_SIZE) / 2, hh = (scrHeight + CELL_SIZE) / 2;
  auto visible = [&](const TBoulder& rock) {
    const int dx = rock.x - camX, dy = rock.y - camY;
    return dx >= -hw && dx <= hw && dy >= -hh && dy <= hh;
  };
  const float alpha = plat::GetAlpha();
  for (const TBoulder& rock : rockList) {
    if (!visible(rock)) continue;
    plat::SetRotation(rock.angle);
    plat::DrawImage(imgTiles, float(rock.x - camX), float(rock.y - camY), objImages[rock.obj]);
  }
  plat::SetRotation(0);
  plat::SetAlpha(SHADING_ALPHA);
  for (const TBoulder& rock : rockList) {
    if (rock.obj != BOULDER || !visible(rock)) continue;
    plat::DrawImage(imgTiles, float(rock.x - camX), float(rock.y - camY), SHADING_FRAME);
  }
  plat::SetAlpha(alpha);
}

void TBoulder::AddToMap() {
  if (!rockList.Exists()) return;
  const float alpha = plat::GetAlpha();
  const float scale = float(level->mapScale) * 0.25f;
  for (const TBoulder& rock : rockList)
    plat::DrawImage(imgTiles, scale * float(rock.x), scale * float(rock.y), objImages[rock.obj]);
  plat::SetAlpha(SHADING_ALPHA * alpha);
  for (const TBoulder& rock : rockList) {
    if (rock.obj == BOULDER)
      plat::DrawImage(imgTiles, scale * float(rock.x), scale * float(rock.y), SHADING_FRAME);
  }
  plat::SetAlpha(alpha);
}
