#include "media/intro.h"

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "media/loading_screen.h"
#include "platform/platform.h"
#include "startup/log.h"

namespace {

constexpr float FADE_STEP = 0.01f;

// Draws one frame of a stage, with the stage's fade value a before this
// frame's step; returns a after it.
float DrawIntroFrame(int stage, float a, int cx, int cy) {
  if (imgTitleBack) {
    plat::SetAlpha(1);
    plat::TileImage(imgTitleBack, float(cx), float(cy));
  }
  const bool fading = a < 1;
  if (fading) {
    a += FADE_STEP;
    if (a > 1) a = 1;
  }
  if (stage == 0) {
    // The alpha stays as set, so the footer fades in with the logo.
    if (fading) plat::SetAlpha(a);
    plat::DrawImage(imgLogoLarge, float(cx), float(cy));
    return a;
  }
  const plat::ImageRef& outgoing = stage == 1 ? imgLogoLarge : imgPresents;
  const plat::ImageRef& incoming = stage == 1 ? imgPresents : imgTitle;
  if (a < 1) {
    plat::SetAlpha(1 - a);
    plat::DrawImage(outgoing, float(cx), float(cy));
    plat::SetAlpha(a);
    plat::DrawImage(incoming, float(cx), float(cy));
    plat::SetAlpha(1);
  } else {
    plat::DrawImage(incoming, float(cx), float(cy));
  }
  return a;
}

// Escape, or else the left button, pressed since the last look; or a
// request to close the game, which the main loop then carries out through
// the normal quit, so that nobody waits for the intro to end.
bool CutShort() {
  return plat::KeyHit(plat::KEY_ESCAPE) > 0 || plat::MouseHit(1) > 0 || plat::AppTerminate();
}

}  // namespace

int Intro() {
  FlushAll();
  WriteLog("  Playing intro sequence...");
  if (!imgLogoLarge || !imgPresents || !imgTitle) {
    WriteLog("    Aborted - not all graphics loaded");
    return 0;
  }
  const int cx = scrWidth / 2;
  const int cy = scrHeight / 2;
  for (int stage = 0; stage < 3; ++stage) {
    float a = 0;
    for (int frame = 0; frame < INTRO_STAGE_FRAMES[stage]; ++frame) {
      a = DrawIntroFrame(stage, a, cx, cy);
      DrawUrlVersion();
      const bool pressed = CutShort();
      plat::Delay(INTRO_FRAME_PAUSE);
      if (pressed) {
        plat::SetAlpha(1);
        return 0;
      }
    }
  }
  WriteLog("    Done");
  return 0;
}
