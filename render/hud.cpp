/*
 * Shows score, level, lives, remaining time and remaining tasks during a game, in boxes that slide
 * in from the top and the sides. The slide is one shared offset: Init, Show and Hide set the
 * target, Update moves the offset one step toward it, and Draw derives each box's place from it.
 * Draw reads the player and the cave and needs both. The two bars share one routine that stretches
 * a single segment picture.
 */
#include "render/hud.h"

#include <algorithm>
#include <string>

#include "cave/game_level.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/borders.h"
#include "render/colour.h"
#include "render/fonts.h"
#include "startup/settings.h"

std::unique_ptr<THUD> THUD::hud;

namespace {

// Bar geometry: a 240-pixel body of 30 segments of 8 between two caps.
constexpr float BAR_BODY = 240;
constexpr float SEGMENT_HEIGHT = 8;
enum : int { FRAME_TOP_CAP = 0, FRAME_SEGMENT = 1, FRAME_BOTTOM_CAP = 2 };

constexpr TColour BOX_BLUE{128, 128, 255};
constexpr TColour BAR_GREEN{64, 192, 64};
constexpr TColour TOP_LABEL{192, 255, 255};
constexpr TColour SIDE_LABEL{255, 255, 128};

// The fill's length in pixels, kept within the body; a level that started
// with nothing to count shows an empty bar.
float FillLength(float part, float whole) {
  if (!(whole > 0)) return 0;
  // 15 of 60 gives 15 * (240 / 60) = 60 pixels. The clamp holds a value above its starting amount
  // to a full bar.
  return std::clamp(part * (BAR_BODY / whole), 0.0f, BAR_BODY);
}

// One bar's caps, fill standing on the bottom cap, and the empty rest.
void DrawBar(int bx, int cy, float fill, const TColour& colour) {
  plat::SetScale(1, 1);
  plat::SetColor(255, 255, 255);
  plat::DrawImage(imgProgressBars, float(bx), float(cy + 120), FRAME_BOTTOM_CAP);
  plat::DrawImage(imgProgressBars, float(bx), float(cy - 128), FRAME_TOP_CAP);
  plat::SetScale(1, fill / SEGMENT_HEIGHT);
  SetColour(colour);
  // A fill of 60 is the 8-pixel segment at scale 7.5, from cy + 60 down to cy + 120; the rest at
  // scale 22.5 covers the 180 pixels from cy - 120 to cy + 60, so the two meet without overlap.
  plat::DrawImage(imgProgressBars, float(bx), float(cy + 120) - fill, FRAME_SEGMENT);
  plat::SetScale(1, BAR_BODY / SEGMENT_HEIGHT - fill / SEGMENT_HEIGHT);
  plat::SetColor(255, 255, 255);
  plat::DrawImage(imgProgressBars, float(bx), float(cy - 120), FRAME_SEGMENT);
  plat::SetScale(1, 1);
}

// Red; in the last 30 seconds of play it flashes yellow for the first 99
// ticks of each second.
TColour TimeFillColour(const TGameLevel& cave) {
  // A `time` of exactly 30 flashes already; under an overlay screen the bar stays red.
  if (cave.time > 30 || gameScreen >= 0) return RED;
  return cave.mTime % 200 <= 100 ? RED : YELLOW;
}

void DrawCentredMain(const std::string& text, int x, int y) {
  DrawMainFont(text, x, y, ALIGN_CENTRE, ALIGN_START);
}

void DrawCentredRock(const std::string& text, int x, int y) {
  DrawRockFont(text, x, y, ALIGN_CENTRE, ALIGN_START);
}

}  // namespace

// 59 gives "59", 65 gives "1:05" and 130 gives "2:10".
std::string ClockText(int seconds) {
  if (seconds < 60) return std::to_string(seconds);
  const int rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

void THUD::Init() {
  if (!hud) {
    hud = std::make_unique<THUD>();
    return;
  }
  const bool newGame =
      player && player->currentLevel == player->startLevel && player->lifeBonus == 10000;
  // Later calls leave the slide as it is, apart from a new game and the editor's test, which
  // restart it.
  if (!newGame && gameState != STATE_EDITOR_TEST) return;
  hud->position = HUD_IN;
  // In the demo the offset stays, so a display already in view does not slide in again.
  if (gameState != STATE_DEMO) hud->offset = HUD_OUT;
}

void THUD::Update() {
  if (!hud) return;
  if (hud->offset < hud->position) ++hud->offset;
  if (hud->offset > hud->position) --hud->offset;
}

void THUD::Hide(int instant) {
  if (!hud) return;
  hud->position = HUD_OUT;
  if (instant != 0) hud->offset = HUD_OUT;
}

void THUD::Show() {
  if (hud) hud->position = HUD_IN;
}

void THUD::Draw() {
  // At HUD_OUT the boxes lie just off the screen, so nothing is drawn.
  if (!hud || hud->offset <= HUD_OUT || !player || !level) return;
  const int o = hud->offset;
  const int w = scrWidth, cx = scrWidth / 2, cy = scrHeight / 2;
  const TGameLevel& cave = *level;

  plat::SetAlpha(HUDalpha);
  SetColour(BOX_BLUE);
  DrawBorder(cx - 128, o, 256, 64, BORDER_HUD, 1);
  DrawBorder(cx - 224, o, 80, 64, BORDER_HUD, 1);
  DrawBorder(cx + 144, o, 80, 64, BORDER_HUD, 1);
  SetColour(BAR_GREEN);
  DrawBorder(o, cy - 152, 64, 304, BORDER_HUD, 1);
  // The offset counts inwards from the right edge: at -64 the box starts at w, at 16 it starts at
  // w - 80.
  DrawBorder(w - 64 - o, cy - 152, 64, 304, BORDER_HUD, 1);

  plat::SetAlpha(1);
  SetColour(TOP_LABEL);
  DrawCentredMain("Score", cx, o + 6);
  DrawCentredMain("Level", cx - 184, o + 6);
  DrawCentredMain("Lives", cx + 184, o + 6);
  SetColour(SIDE_LABEL);
  DrawCentredMain("Time", o + 32, cy - 146);
  DrawCentredMain("Level", w - 32 - o, cy - 146);

  plat::SetColor(255, 255, 255);
  DrawCentredRock(FormatNumber(std::to_string(player->score)), cx, o + 26);
  DrawCentredRock(std::to_string(player->currentLevel + 1), cx - 184, o + 24);
  DrawCentredRock(std::to_string(player->lives), cx + 184, o + 24);
  DrawCentredMain(ClockText(cave.time), o + 32, cy + 124);
  DrawCentredMain(std::to_string(cave.numTasks), w - 32 - o, cy + 124);

  // The clock counts 200 ticks a second.
  DrawBar(o + 32, cy, FillLength(float(cave.mTime), float(cave.initialTime) * 200.0f),
          TimeFillColour(cave));
  DrawBar(w - 32 - o, cy, FillLength(float(cave.numTasks), float(cave.initialTasks)),
          TColour{0, 0, 255});

  plat::SetColor(255, 255, 255);
  plat::SetAlpha(1);
  plat::SetScale(1, 1);
}
