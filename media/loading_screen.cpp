#include "media/loading_screen.h"

#include <string>

#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"

float loadingProgress = 0;
int filesToLoad = 47;

int UpdateLoadingBar(int show, int caching) {
  if (show == 0) return 0;
  loadingProgress += 1;
  LoadingScreen(loadingProgress, caching);
  return 0;
}

int LoadingScreen(float progress, int caching) {
  const int cx = scrWidth / 2;
  const int cy = scrHeight / 2;
  // The tiles cover the whole screen; a missing background is left out.
  plat::TileImage(imgTitleBack, float(cx), float(cy));
  int offset = 0;
  if (imgTitle) {
    plat::DrawImage(imgTitle, float(cx), float(cy));
    offset = imgTitle->height / 2 + 24;
  }

  std::string status;
  if (progress == float(filesToLoad)) {
    status = "Starting...";
  } else if (caching != 0) {
    status = "Caching music - please wait";
  } else {
    status = "Loading media - please wait";
  }
  const int textY = (scrHeight - plat::TextHeight(status)) / 2 + offset;
  plat::DrawText(status, float((scrWidth - plat::TextWidth(status)) / 2), float(textY));

  ProgressBar(cx - 128, textY + 24, 256, 16, progress, float(filesToLoad));
  DrawUrlVersion();
  return 0;
}

// How much of the bar picture's light the part still to do takes away.
constexpr float TRACK_SHADE = 0.72f;

int ProgressBar(int x, int y, float w, float h, float value, float maximum) {
  const float left = float(x);
  const float top = float(y);
  plat::SetColor(255, 255, 255);
  plat::DrawRect(left, top, w, h);
  plat::SetColor(0, 0, 0);
  plat::DrawRect(left + 1, top + 1, w - 2, h - 2);
  plat::SetColor(255, 255, 255);
  if (imgProgress) {
    plat::SetScale((w - 4) / float(imgProgress->width), (h - 4) / float(imgProgress->height));
    plat::DrawImage(imgProgress, left + 2, top + 2);
    plat::SetScale(1, 1);
  }
  if (value < maximum) {
    // The part still to do is the same picture in shadow, so the empty track
    // reads as the unlit part of the bar rather than a black hole.
    const float done = value / maximum * (w - 4);
    const float alpha = plat::GetAlpha();
    plat::SetColor(0, 0, 0);
    plat::SetAlpha(TRACK_SHADE * alpha);
    plat::DrawRect(left + 2 + done, top + 2, w - 4 - done, h - 4);
    plat::SetAlpha(alpha);
  }
  plat::SetColor(255, 255, 255);
  return 0;
}

int DrawUrlVersion() {
  plat::SetColor(0, 0, 0);
  plat::DrawText(MAKER_ADDRESS, 16, float(scrHeight - 24));
  plat::SetColor(255, 255, 255);
  plat::Flip(plat::SYNC_DEFAULT);
  return 0;
}
