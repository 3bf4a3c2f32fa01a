// One frame in its fixed order of layers: the cave (dimmed behind the
// menus), the fade backdrop with the picture of the screen that led to the
// title, the game border, then the game's layers (counters and HUD, the
// auto-play lines, the death picture, the steering arrow or the pause texts,
// the overlay screen with its cross-fade, the loading box) or the front
// end's, and the page flip.
#include "render/frame.h"

#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/system.h"
#include "render/borders.h"
#include "render/colour.h"
#include "render/fonts.h"
#include "render/hud.h"
#include "render/screens.h"
#include "startup/controls.h"
#include "startup/settings.h"

namespace {

constexpr int BACKDROP_FRAME = 2;  // of imgBacks, under the overlay screens
constexpr int ARROW_FRAME = 166;   // imgTiles: the pointer, then the steering arrows
constexpr float ARROW_ALPHA = 0.7f;

void White() {
  SetColour(WHITE);
}

void FadeBackdrop(int cx, int cy) {
  if (!(fadeLevel > 0)) return;
  plat::SetAlpha(fadeLevel);
  SetColour(LIGHT_GREY);
  plat::TileImage(imgBacks, float(cx), float(cy), BACKDROP_FRAME);
  White();
  // After a game the title fades the last picture out with the backdrop.
  if (fromPreviousScr == SCREEN_GAME_OVER) {
    DrawDeathScreen();
  } else if (fromPreviousScr == SCREEN_THE_END) {
    plat::DrawImage(imgTheEnd, float(cx), float(cy));
    ShowPosition();
  }
  plat::SetAlpha(1.0f);
}

void AutoPlayLines(int cx) {
  if (!player || player->isAuto == 0 || fadeLevel != 0 || !BlinkOn()) return;
  White();
  if (gameState == STATE_DEMO) {
    const TCounters* exitSwitch = TCounters::counters[counterExitSwitch].get();
    const int top = exitSwitch ? exitSwitch->y : scrHeight;
    DrawMainFont("Demo mode - Click mouse for menu", cx, top - 24, ALIGN_CENTRE, ALIGN_CENTRE);
    return;
  }
  DrawMainFont("Auto-play active", cx, scrHeight - 128, ALIGN_CENTRE, ALIGN_CENTRE);
  if (gamePaused == 0)
    DrawMainFont("x" + std::to_string(autoSpeed), cx, scrHeight - PROMPT_FROM_BOTTOM, ALIGN_CENTRE,
                 ALIGN_CENTRE);
}

void DeathPicture() {
  if (!player || player->dying == deathNone) return;
  plat::SetAlpha(player->rise <= 200 ? float(player->rise) / 200.0f : 1.0f);
  DrawDeathScreen();
  plat::SetAlpha(1.0f);
}

// The arrow that shows where mouse steering leads, where the game draws
// its own pointer.
void SteeringArrow() {
  if (currentController != DEVICE_MOUSE || fullscreen != 1 || customCursors != 1) return;
  if (mDir >= dirCentre) {
    plat::SetColor(255, 0, 0);
  } else if (plat::MouseDown(currentCtrlConfig[DEVICE_MOUSE][CONTROL_MOVE_STOP])) {
    plat::SetColor(0, 255, 0);
  } else {
    plat::SetColor(255, 200, 0);
  }
  plat::SetAlpha(ARROW_ALPHA);
  plat::DrawImage(imgTiles, float(mx), float(my), ARROW_FRAME + mDir);
  plat::SetAlpha(1.0f);
}

void PauseTexts(int cx, int cy) {
  // A pause for a lost focus shows the still cave alone.
  if (gamePaused != 1 || lostFocus != 0) return;
  SetColour(YELLOW);
  DrawLargeFont("PAUSED", cx, cy, ALIGN_CENTRE, ALIGN_CENTRE);
  White();
  DrawMainFont("Press Q to quit, or Space/mouse button to resume", cx,
               scrHeight - PROMPT_FROM_BOTTOM, ALIGN_CENTRE, ALIGN_CENTRE);
}

// The overlay screen coming in at textFade over the one being left.
void OverlayScreen() {
  switch (gameScreen) {
    case SCREEN_LEVEL_INTRO:
      plat::SetAlpha(textFade);
      DrawIntroScreen();
      if (fromPreviousScr == SCREEN_LEVEL_COMPLETE) {
        plat::SetAlpha(1.0f - textFade);
        DrawBonusScreen();
      } else if (fromPreviousScr == SCREEN_DEATH_FADE) {
        plat::SetAlpha(1.0f - textFade);
        DrawDeathScreen();
      }
      break;
    case SCREEN_LEVEL_COMPLETE:
      plat::SetAlpha(textFade);
      DrawBonusScreen();
      break;
    case SCREEN_MAP:
      plat::SetAlpha(fadeLevel);
      DrawMap();
      plat::SetAlpha(1.0f);
      DrawMouse();
      break;
    case SCREEN_GAME_OVER:
      plat::SetAlpha(1.0f);
      DrawDeathScreen();
      break;
    case SCREEN_SET_COMPLETE:
      if (fromPreviousScr == SCREEN_LEVEL_COMPLETE) {
        plat::SetAlpha(1.0f - textFade);
        DrawBonusScreen();
        White();
      }
      DrawEndSequenceBackground();
      break;
    default:
      break;  // the death fade and the demo start: the backdrop does it
  }
  plat::SetAlpha(1.0f);
}

void GameBranch(int loading, int cx, int cy) {
  TCounters::Draw();
  THUD::Draw();
  AutoPlayLines(cx);
  DeathPicture();
  if (gameScreen < 0) {
    SteeringArrow();
    PauseTexts(cx, cy);
  } else {
    OverlayScreen();
  }
  if (loading == 1) DrawLoadingMessage();
}

// "Wait for V-Sync" holds in a window as in full screen; a loading frame
// goes out at once.
int FlipMode(int loading) {
  if (loading == 1) return plat::SYNC_OFF;
  return vSync == 1 ? plat::SYNC_ON : plat::SYNC_OFF;
}

}  // namespace

int Render(int loading) {
  const uint32_t renderStart = plat::Millisecs();
  const int cx = scrWidth / 2, cy = scrHeight / 2;
  plat::SetClsColor(0, 0, 0);
  plat::Cls();

  const bool dimmed =
      (mainMenus == 1 && gameState != STATE_TITLE) || gameScreen == SCREEN_DEMO_START;
  if (dimmed) SetColour(GREY);
  if (level && player && (level->active != 0 || gamePaused != 0))
    level->Draw(player->x, player->y, 1);
  if (dimmed) White();

  FadeBackdrop(cx, cy);
  if (gameState != STATE_EDITOR) DrawGameBorder();
  if (mainMenus == 0) {
    GameBranch(loading, cx, cy);
  } else {
    DrawFrontEnd(loading);
  }
  White();
  if (showinfo != 0) DrawDebugOverlay(renderStart);
  plat::Flip(FlipMode(loading));
  return 0;
}
