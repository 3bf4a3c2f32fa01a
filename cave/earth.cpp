#include "cave/earth.h"

#include "cave/game_level.h"
#include "media/assets.h"
#include "platform/graphics.h"

std::unique_ptr<TEarth> TEarth::earth[MAX_CAVE_SIZE][MAX_CAVE_SIZE];

namespace {

// Quarter frames by configuration of (vertical, horizontal, diagonal)
// neighbour, for the upper-left, upper-right, lower-left and lower-right
// quarter. Open vertical and horizontal neighbours make an outer corner
// whatever the diagonal.
struct TQuarterFrames {
  int upperLeft, upperRight, lowerLeft, lowerRight;
};
constexpr TQuarterFrames OUTER_CORNER{7, 10, 25, 28};
constexpr TQuarterFrames QUARTER_FRAMES[2][2][2] = {
    // vertical open
    {{OUTER_CORNER, OUTER_CORNER},
     // horizontal solid: a straight edge towards the vertical side
     {{33, 32, 3, 2}, {31, 34, 1, 4}}},
    // vertical solid
    {// horizontal open: a straight edge towards the horizontal side
     {{23, 18, 17, 12}, {11, 6, 29, 24}},
     // both solid: an inner corner, or the interior
     {{35, 30, 5, 0}, {21, 20, 15, 14}}},
};

}  // namespace

int TEarth::Init() {
  for (auto& column : earth)
    for (auto& cell : column) cell.reset();
  if (!level) return 0;
  for (int y = 0; y < level->height; ++y) {
    for (int x = 0; x < level->width; ++x) {
      earth[x][y] = std::make_unique<TEarth>();
      earth[x][y]->x = x;
      earth[x][y]->y = y;
    }
  }
  for (int y = 0; y < level->height; ++y)
    for (int x = 0; x < level->width; ++x) earth[x][y]->Update();
  return 0;
}

int TEarth::Clear(int x, int y) {
  if (!level || x < 0 || x >= MAX_CAVE_SIZE || y < 0 || y >= MAX_CAVE_SIZE) return 0;
  earth[x][y].reset();
  for (int row = y - 1; row <= y + 1; ++row) {
    if (row < 0 || row >= level->height) continue;
    for (int column = x - 1; column <= x + 1; ++column) {
      if (column < 0 || column >= level->width) continue;
      if (earth[column][row]) earth[column][row]->Update();
    }
  }
  return 0;
}

int TEarth::GetArea() {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int cx = x + dx, cy = y + dy;
      area[dx + 1][dy + 1] = level->Inside(cx, cy) ? objSolid[level->map[LAYER_OBJECT][cx][cy]] : 1;
    }
  }
  return 0;
}

int TEarth::Update() {
  GetArea();
  const int above = area[1][0], below = area[1][2], left = area[0][1], right = area[2][1];
  tiles[0][0] = QUARTER_FRAMES[above][left][area[0][0]].upperLeft;
  tiles[1][0] = QUARTER_FRAMES[above][right][area[2][0]].upperRight;
  tiles[0][1] = QUARTER_FRAMES[below][left][area[0][2]].lowerLeft;
  tiles[1][1] = QUARTER_FRAMES[below][right][area[2][2]].lowerRight;
  return 0;
}

int TEarth::Draw(int cx, int cy) {
  if (!imgEarth) return 0;
  constexpr int q = CELL_SIZE / 4;  // from the cell's centre to a quarter's
  plat::DrawImage(imgEarth, float(cx - q), float(cy - q), tiles[0][0]);
  plat::DrawImage(imgEarth, float(cx + q), float(cy - q), tiles[1][0]);
  plat::DrawImage(imgEarth, float(cx - q), float(cy + q), tiles[0][1]);
  plat::DrawImage(imgEarth, float(cx + q), float(cy + q), tiles[1][1]);
  return 0;
}
