// The cave drawn round the camera in one pass: a parallax backdrop, the
// tiles near the screen, the movers, the effects, the player with its speech
// bubble, and the foreground dust.
#include <cmath>
#include <string>

#include "cave/earth.h"
#include "cave/game_level.h"
#include "cave/player.h"
#include "creatures/creatures.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/effects.h"
#include "render/fonts.h"
#include "render/tile_anims.h"
#include "startup/settings.h"

namespace {

// Against the camera the backdrop moves 0.7 pixels per pixel, the tiles 1
// and the dust 1.2.
constexpr double BACKDROP_PARALLAX = -0.7;
constexpr double DUST_PARALLAX = -1.2;
// Cells are drawn this far beyond the screen's half, for pictures that
// overlap their neighbours.
constexpr int TILE_MARGIN = 2 * CELL_SIZE;
// The open time doors count their last seconds aloud.
constexpr int DOOR_COUNT_BELOW = 20;
// The speech bubble: half a cell right of the player and a cell above.
constexpr int BUBBLE_X = CELL_SIZE / 2, kBubbleY = -CELL_SIZE;
constexpr int BUBBLE_FADE_TICKS = 100;

bool DrawnUnderMover(int object) {
  return object == BOULDER || object == EGG || object == PLAYER || object == MOVING_ROCK ||
         object == GLOOP || object == MONSTER;
}

// Boulders, the moving-rock mark and the player have drawing steps of their
// own.
bool DrawnByItsOwnStep(int object) {
  return object == EMPTY || object == PLAYER || object == BOULDER || object == MOVING_ROCK;
}

void DrawStill(int code, int x, int y) {
  plat::DrawImage(imgTiles, float(x), float(y), objImages[code]);
}

void DrawEarth(int cellX, int cellY, int x, int y) {
  if (TEarth::earth[cellX][cellY]) {
    TEarth::earth[cellX][cellY]->Draw(x, y);
  } else {
    DrawStill(EARTH, x, y);
  }
}

void DrawGem(int cellX, int cellY, int x, int y) {
  if (TGem::map[cellX][cellY]) {
    TGem::Draw(cellX, cellY, x, y);
  } else {
    DrawStill(GEM, x, y);
  }
}

// The picture of a base-layer code.
void DrawBase(int code, int cellX, int cellY, int x, int y) {
  if (code == EARTH) {
    DrawEarth(cellX, cellY, x, y);
  } else if (tileAnims[code]) {
    tileAnims[code]->Draw(x, y);
  } else if (code == GEM) {
    DrawGem(cellX, cellY, x, y);
  } else {
    DrawStill(code, x, y);
  }
}

// The picture of an object-layer code: the tile animation comes first.
void DrawObject(int code, int cellX, int cellY, int x, int y) {
  if (tileAnims[code]) {
    if (code == GLOOP && TGloop::map[cellX][cellY]) {
      TGloop::Draw(cellX, cellY, x, y);
    } else {
      tileAnims[code]->Draw(x, y);
    }
  } else if (code == EARTH) {
    DrawEarth(cellX, cellY, x, y);
  } else if (code == GEM) {
    DrawGem(cellX, cellY, x, y);
  } else {
    DrawStill(code, x, y);
  }
}

void DrawSpeechBubble(const TGameLevel& cave) {
  if (cave.bubble < 0 || teleport != teleNone || !player || player->dying != deathNone) return;
  const bool fading = cave.bubbleTime < BUBBLE_FADE_TICKS;
  if (fading) plat::SetAlpha(float(cave.bubbleTime) / BUBBLE_FADE_TICKS);
  plat::DrawImage(imgBubbles, BUBBLE_X, kBubbleY, cave.bubble);
  if (fading) plat::SetAlpha(1);
}

}  // namespace

int TGameLevel::Draw(int camX, int camY, int withPlayer) {
  plat::GetColor(curRed, curGreen, curBlue);
  plat::SetOrigin(float(scrWidth / 2), float(scrHeight / 2));
  plat::TileImage(imgBacks, float(std::floor(BACKDROP_PARALLAX * camX)),
                  float(std::floor(BACKDROP_PARALLAX * camY)), background);

  // The tiles, outward from the camera cell: rows by their distance, and in
  // each row the columns by theirs, so a later cell covers an earlier one.
  const int c0 = camX / CELL_SIZE, r0 = camY / CELL_SIZE;
  const int ox = -(camX % CELL_SIZE), oy = -(camY % CELL_SIZE);
  for (int j = 0; j == 0 || oy + CELL_SIZE * j <= scrHeight / 2 + TILE_MARGIN; ++j) {
    for (int i = 0; i == 0 || ox + CELL_SIZE * i <= scrWidth / 2 + TILE_MARGIN; ++i) {
      DrawTile(ox + CELL_SIZE * i, oy + CELL_SIZE * j, c0 + i, r0 + j);
      if (i > 0) DrawTile(ox - CELL_SIZE * i, oy + CELL_SIZE * j, c0 - i, r0 + j);
      if (j > 0) DrawTile(ox + CELL_SIZE * i, oy - CELL_SIZE * j, c0 + i, r0 - j);
      if (i > 0 && j > 0) DrawTile(ox - CELL_SIZE * i, oy - CELL_SIZE * j, c0 - i, r0 - j);
    }
  }

  TPadMessage::Draw(camX, camY);
  TBoulder::Draw(camX, camY);
  TPulsator::Draw(camX, camY);
  TMonster::Draw(camX, camY);
  if (TAnim* target = tileAnims[PAD_TARGET]) {
    for (int i = 0; i < numPads && i < MAX_RECORDS; ++i)
      if (pads[i][0] >= 0)
        target->Draw(pads[i][2] * CELL_SIZE - camX, pads[i][3] * CELL_SIZE - camY);
  }
  TFadeObject::Draw(camX, camY);
  TExplosion::Draw(camX, camY);
  TStarBurst::Draw(camX, camY);
  TScoreMessage::Draw(camX, camY);

  if (withPlayer) {
    // The camera is the player's position, so the screen centre shows it.
    if (player) player->Draw();
    DrawSpeechBubble(*this);
  }
  if (showDust) {
    plat::TileImage(imgDust, float(std::floor(DUST_PARALLAX * camX)),
                    float(std::floor(DUST_PARALLAX * camY)), 0);
  }
  plat::SetOrigin(0, 0);
  return 0;
}

int TGameLevel::DrawTile(int x, int y, int cellX, int cellY) {
  if (!Inside(cellX, cellY)) {
    DrawStill(padding, x, y);
    return 0;
  }
  const int object = map[LAYER_OBJECT][cellX][cellY];
  const int base = map[LAYER_BASE][cellX][cellY];
  if (DrawnUnderMover(object) && base != EMPTY) DrawBase(base, cellX, cellY, x, y);
  if (object == PLAYER && TGloop::map[cellX][cellY]) TGloop::Draw(cellX, cellY, x, y);
  // A resting egg gets its still picture here, under the rotated one.
  if (!DrawnByItsOwnStep(object)) DrawObject(object, cellX, cellY, x, y);
  if (base == TIME_DOOR_OPEN && doorTime < DOOR_COUNT_BELOW) {
    plat::SetColor(255, 255, 0);
    DrawMainFont(std::to_string(doorTime), x, y, ALIGN_CENTRE, ALIGN_CENTRE);
    plat::SetColor(curRed, curGreen, curBlue);
  }
  return 0;
}
