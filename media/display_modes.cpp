/*
 * Turns the platform's mode list into a sorted table and picks the mode the game starts in.
 * StoreGraphicsModes filters and stores the rows, sorts them, then lets FindAspect write the
 * wanted mode to the screen values and look it up. When that lookup gives -1, a stored row takes
 * its place. FindAspect reads row 0 unchecked in a window, so the table must be filled first.
 */
#include "media/display_modes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/display.h"
#include "startup/log.h"
#include "startup/settings.h"

std::vector<TModeRow> gfxModes;
int gfxCntModes = 0;
int gfxCurMode = -1;

int scrWidth = 0;
int scrHeight = 0;
int scrDepth = 0;
int scrHertz = 0;

namespace {

bool Usable(const plat::TDisplayMode& mode) {
  return mode.width >= 1024 && mode.height >= 720 && mode.height <= 1200 &&
         (mode.hertz >= 60 || mode.hertz == 0);
}

void StoreRow(const TModeRow& row) {
  // The table is sized to the platform's list beforehand, so it grows here only when that list was
  // empty and the desktop's row is stored.
  if (gfxCntModes >= int(gfxModes.size())) gfxModes.resize(gfxCntModes + 1, TModeRow{});
  gfxModes[gfxCntModes++] = row;
  WriteLog("  Stored: " + ModeText(row[0], row[1], row[2], row[3]));
}

void SetScreen(const TModeRow& row) {
  scrWidth = row[MODE_WIDTH];
  scrHeight = row[MODE_HEIGHT];
  scrDepth = row[MODE_DEPTH];
  scrHertz = row[MODE_HERTZ];
}

}  // namespace

std::string ModeText(int width, int height, int depth, int hertz) {
  return std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth) +
         " @ " + std::to_string(hertz) + "hz";
}

int FindGraphicsMode(int width, int height, int depth, int rate) {
  for (int i = 0; i < gfxCntModes; ++i) {
    const TModeRow& row = gfxModes[i];
    if (row[MODE_WIDTH] == width && row[MODE_HEIGHT] == height && row[MODE_DEPTH] == depth &&
        (row[MODE_HERTZ] == rate || row[MODE_HERTZ] == 0)) {
      return i;
    }
  }
  return -1;
}

int NearestGraphicsMode(int width, int height, int depth, int rate) {
  int nearest = -1;
  std::array<long long, 3> best{};
  for (int i = 0; i < gfxCntModes; ++i) {
    const TModeRow& row = gfxModes[i];
    const long long size = std::llabs((long long)row[MODE_WIDTH] - width) +
                           std::llabs((long long)row[MODE_HEIGHT] - height);
    const long long otherDepth = row[MODE_DEPTH] == depth ? 0 : 1;
    const long long rateOff = std::llabs((long long)row[MODE_HERTZ] - rate);
    // Arrays compare element by element, so size outweighs depth and depth outweighs rate. For
    // 1920x1080x32 at 60 Hz, a stored 1920x1080x16 at 60 Hz gives {0, 1, 0} and beats 1280x720x32
    // at 60 Hz with {1000, 0, 0}.
    const std::array<long long, 3> distance = {size, otherDepth, rateOff};
    if (nearest < 0 || distance < best) {
      nearest = i;
      best = distance;
    }
  }
  return nearest;
}

// The screen values are set even when the result is -1; StoreGraphicsModes then searches for a row
// by that size.
int FindAspect() {
  if (!fullscreen) {
    scrWidth = gfxModes[0][MODE_WIDTH];
    scrHeight = gfxModes[0][MODE_HEIGHT];
    scrDepth = deskDepth;
    scrHertz = 60;
    return FindGraphicsMode(scrWidth, scrHeight, deskDepth, 60);
  }
  if (deskHeight <= 1200) {
    SetScreen({deskWidth, deskHeight, deskDepth, deskHertz});
    return FindGraphicsMode(deskWidth, deskHeight, deskDepth, deskHertz);
  }
  // From the largest mode down: the first row within 0.001 of the desktop's
  // ratio wins; otherwise the one nearest to it, where a tie goes to the
  // smaller mode because the best difference is kept in single precision.
  float best = 99.0f;
  int pick = 0;
  for (int i = gfxCntModes - 1; i >= 0; --i) {
    if (gfxModes[i][MODE_HEIGHT] == 0) continue;
    double ratio = double(gfxModes[i][MODE_WIDTH]) / double(gfxModes[i][MODE_HEIGHT]);
    double diff = std::fabs(double(deskAspect) - ratio);
    // For a 2560x1440 desktop, 1920x1200 differs by about 0.178 and is picked first; 1920x1080
    // then differs by about 0 and ends the search.
    if (diff < best) {
      best = float(diff);
      pick = i;
      if (diff < 0.001) break;
    }
  }
  scrWidth = gfxModes[pick][MODE_WIDTH];
  scrHeight = gfxModes[pick][MODE_HEIGHT];
  scrDepth = deskDepth;
  // The picked row may have another depth or rate, so its size is looked up again at the desktop's
  // depth, first with the desktop's rate, then with 60.
  int found = FindGraphicsMode(scrWidth, scrHeight, deskDepth, deskHertz);
  if (found >= 0) {
    scrHertz = deskHertz;
    return found;
  }
  scrHertz = 60;
  return FindGraphicsMode(scrWidth, scrHeight, deskDepth, 60);
}

int StoreGraphicsModes() {
  std::vector<plat::TDisplayMode> modes = plat::GraphicsModes();
  gfxModes.assign(modes.size(), TModeRow{});
  gfxCntModes = 0;
  for (const plat::TDisplayMode& mode : modes) {
    // A stored row with rate 0 matches any rate, so a later mode of the same size and depth is
    // skipped too.
    if (Usable(mode) && FindGraphicsMode(mode.width, mode.height, mode.depth, mode.hertz) < 0) {
      StoreRow({mode.width, mode.height, mode.depth, mode.hertz});
    }
  }
  // Every reader of row 0 finds one, even on a display that offers no mode
  // the game accepts.
  if (gfxCntModes == 0) StoreRow({deskWidth, deskHeight, deskDepth, deskHertz});
  // Only the filled rows are sorted; the zero rows behind them would otherwise move to the front.
  // Row numbers taken before this point would no longer hold.
  std::sort(gfxModes.begin(), gfxModes.begin() + gfxCntModes);

  gfxCurMode = FindAspect();
  if (gfxCurMode < 0) {
    // The first row of the chosen size after row 0, else row 0.
    int row = 0;
    for (int i = 1; i < gfxCntModes; ++i) {
      if (gfxModes[i][MODE_WIDTH] == scrWidth && gfxModes[i][MODE_HEIGHT] == scrHeight) {
        row = i;
        break;
      }
    }
    // Copies the whole row, so that depth and rate agree with gfxCurMode too.
    SetScreen(gfxModes[row]);
    gfxCurMode = row;
  }
  WriteLog("  Selected: " + ModeText(scrWidth, scrHeight, scrDepth, scrHertz));
  return 0;
}
