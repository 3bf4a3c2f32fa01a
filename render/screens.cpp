/*
 * Draws the texts and pictures of the overlay screens, the game border and the loading box from
 * state held elsewhere: the player, gameScreen, deathMessage, scorePosition and the figures in
 * tempVars. The screens draw at the alpha the caller has set, which lets two of them cross-fade;
 * the end sequence alone sets its own and leaves it to the caller to reset. ShowPosition adds the
 * score line to the game-over and end pictures, and draws nothing when there is no position to
 * tell.
 */
#include "render/screens.h"

#include <algorithm>
#include <string>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/map_codes.h"
#include "cave/player.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/borders.h"
#include "render/colour.h"
#include "render/fonts.h"
#include "startup/config_paras.h"
#include "ui/profile.h"

namespace {

constexpr int BORDER_CELL = 128;  // imgGameBorder's cells
// Cells of a three-by-three sheet, counted row by row; 4, the centre, has no name.
enum : int {
  EDGE_TOP_LEFT = 0,
  EDGE_TOP = 1,
  EDGE_TOP_RIGHT = 2,
  EDGE_LEFT = 3,
  EDGE_RIGHT = 5,
  EDGE_BOTTOM_LEFT = 6,
  EDGE_BOTTOM = 7,
  EDGE_BOTTOM_RIGHT = 8
};
// The lesson text's width: three quarters of the screen, at most this.
constexpr int LESSON_WRAP_MAX = 800;
// The bonus table's columns lie this far either side of the centre.
constexpr int BONUS_COLUMN = 320;

constexpr TColour BONUS_ROW{224, 224, 0};

int CentreX() {
  return scrWidth / 2;
}
int CentreY() {
  return scrHeight / 2;
}

void BorderCell(int cell, int x, int y) {
  plat::DrawImage(imgGameBorder, float(x), float(y), cell);
}

void BonusRow(const std::string& label, int amount, int top, const TColour& colour) {
  SetColour(colour);
  DrawLargeFont(label, CentreX() - BONUS_COLUMN, top, ALIGN_START, ALIGN_START);
  DrawLargeFont(FormatNumber(std::to_string(amount)), CentreX() + BONUS_COLUMN, top, ALIGN_END,
                ALIGN_START);
}

void LevelIntro(int cx, int cy) {
  const int carried = tempVars[tvCarriedTime];
  // The extra line needs room: the heading moves from cy - 40 to cy - 120 and the level from cy +
  // 40 to cy - 40.
  const int lift = carried != 0 ? 80 : 0;
  SetColour(YELLOW);
  DrawLargeFont("GET READY FOR", cx, cy - 40 - lift, ALIGN_CENTRE, ALIGN_CENTRE);
  SetColour(WHITE);
  DrawLargeFont("LEVEL " + std::to_string(player->currentLevel + 1), cx, cy + 40 - lift,
                ALIGN_CENTRE, ALIGN_CENTRE);
  if (carried != 0) {
    SetColour(ORANGE);
    DrawLargeFont("+" + std::to_string(carried) + " SECS EXTRA TIME", cx, cy + 120, ALIGN_CENTRE,
                  ALIGN_CENTRE);
  }
}

void LessonIntro(int cx, int cy) {
  const int lesson = player->currentLevel;
  const int lessons = tutLevels ? tutLevels->numLevels : 0;
  SetColour(YELLOW);
  DrawLargeFont("LESSON " + std::to_string(lesson + 1) + " OF " + std::to_string(lessons), cx,
                cy - 128, ALIGN_CENTRE, ALIGN_CENTRE);
  // A lesson past the end of the text table has no text.
  if (lesson < 0 || lesson >= NUM_TUTORIAL_TEXTS) return;
  SetColour(WHITE);
  // A 1024-pixel screen gives 768; from 1067 pixels up the limit of 800 holds.
  const int wrap = std::min(int(float(scrWidth) * 0.75f), LESSON_WRAP_MAX);
  DrawMainFontWrap(tutorialText[lesson], cx, cy - 64, wrap, 1);
}

std::string PlaceSuffix(int place) {
  // 11 to 13 must be caught before the last digit is looked at: 12 and 112 take "th", 22 takes
  // "nd".
  if (place % 100 >= 11 && place % 100 <= 13) return "th";
  switch (place % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

}  // namespace

bool BlinkOn() {
  // On for the first half of each 2000 units of gameTime, so everything that asks blinks in step.
  return gameTime % 2000 < 1000;
}

std::string PositionText(const std::string& name, int place) {
  if (place == 1) return "Well done " + name + ", you have the HIGHEST SCORE!";
  return "Well done " + name + ", your score is in " + std::to_string(place) + PlaceSuffix(place) +
         " position!";
}

int DrawGameBorder() {
  const int w = scrWidth, h = scrHeight;
  const int right = w - BORDER_CELL, bottom = h - BORDER_CELL;
  BorderCell(EDGE_TOP_LEFT, 0, 0);
  BorderCell(EDGE_TOP_RIGHT, right, 0);
  BorderCell(EDGE_BOTTOM_LEFT, 0, bottom);
  BorderCell(EDGE_BOTTOM_RIGHT, right, bottom);
  // The edges are one cell stretched between the corners: a width of 1024 gives (1024 - 256) / 128
  // = 6. The scale must go back to 1 afterwards, as it applies to whatever is drawn next.
  plat::SetScale(float(w - 2 * BORDER_CELL) / BORDER_CELL, 1.0f);
  BorderCell(EDGE_TOP, BORDER_CELL, 0);
  BorderCell(EDGE_BOTTOM, BORDER_CELL, bottom);
  plat::SetScale(1.0f, float(h - 2 * BORDER_CELL) / BORDER_CELL);
  BorderCell(EDGE_RIGHT, right, BORDER_CELL);
  BorderCell(EDGE_LEFT, 0, BORDER_CELL);
  // The centre cell is never drawn: the frame's inside shows what is under it.
  plat::SetScale(1.0f, 1.0f);
  return 0;
}

int DrawLoadingMessage() {
  plat::SetColor(150, 100, 50);
  DrawBorder(scrWidth - 144, scrHeight - 48, 128, 32, BORDER_PANEL, 0);
  SetColour(WHITE);
  // The box's centre: 144 - 64 = 80 from the right and 48 - 16 = 32 from the bottom.
  DrawMainFont("Loading...", scrWidth - 80, scrHeight - 32, ALIGN_CENTRE, ALIGN_CENTRE);
  return 0;
}

int DrawIntroScreen() {
  if (!player) return 0;
  const int cx = CentreX(), cy = CentreY();
  if (gameState == STATE_GAME) {
    LevelIntro(cx, cy);
  } else {
    LessonIntro(cx, cy);
  }
  if (gameScreen == SCREEN_LEVEL_INTRO && BlinkOn()) {
    SetColour(WHITE);
    DrawMainFont("Press Space/Enter or button to start", cx, scrHeight - PROMPT_FROM_BOTTOM,
                 ALIGN_CENTRE, ALIGN_CENTRE);
  }
  return 0;
}

int DrawBonusScreen() {
  const int cx = CentreX(), cy = CentreY();
  // Only STATE_GAME has the bonus table; any other state gets this one line.
  if (gameState != STATE_GAME) {
    SetColour(YELLOW);
    DrawLargeFont("LESSON COMPLETE", cx, cy, ALIGN_CENTRE, ALIGN_CENTRE);
    SetColour(WHITE);
    return 0;
  }
  const int left = tempVars[tvLevelsLeft];
  SetColour(WHITE);
  DrawLargeFont("LEVEL " + std::to_string(tempVars[tvLevelNumber]) + " COMPLETE", cx, cy - 272,
                ALIGN_CENTRE, ALIGN_START);
  SetColour(LIGHT_GREY);
  // 1 gives "1 LEVEL TO GO"; 0 and 2 take the "S".
  DrawLargeFont(std::to_string(left) + " LEVEL" + (left == 1 ? "" : "S") + " TO GO", cx, cy - 208,
                ALIGN_CENTRE, ALIGN_START);
  SetColour(ORANGE);
  DrawLargeFont("REWARD TIME:", cx, cy - 112, ALIGN_CENTRE, ALIGN_START);
  // The four figures are read afresh in each frame, so the table follows the count as it runs
  // down.
  BonusRow("TIME:", tempVars[tvTimeBonus], cy - 16, BONUS_ROW);
  BonusRow("MAP:", tempVars[tvMapBonus], cy + 48, BONUS_ROW);
  BonusRow("LIFE:", tempVars[tvLifeBonus], cy + 112, BONUS_ROW);
  BonusRow("TOTAL: ", tempVars[tvBonusTotal], cy + 208, YELLOW);
  // The prompt waits for the count to run out, and never shows while the
  // table fades out under the next screen.
  if (tempVars[tvBonusTotal] == 0 && gameScreen == SCREEN_LEVEL_COMPLETE && BlinkOn()) {
    SetColour(WHITE);
    DrawMainFont("Press Space/Enter or button to continue", cx, scrHeight - 40, ALIGN_CENTRE,
                 ALIGN_START);
  }
  SetColour(WHITE);
  return 0;
}

int DrawMap() {
  SetColour(WHITE);
  if (level) level->DrawMap();
  return 0;
}

int DrawDeathScreen() {
  if (deathMessage == deathNone || !player) return 0;
  const float cx = float(CentreX()), cy = float(CentreY());
  // Tested before the time-out, so running out of time on the last life shows the game over and
  // not the time-out picture.
  if (player->lives == 0 || deathMessage == deathGameOver) {
    // The death that takes the last life already shows the game over.
    plat::SetColor(250, 200, 150);
    plat::DrawImage(imgGameOver, cx, cy);
    ShowPosition();
  } else if (deathMessage == deathTimeOut) {
    plat::SetColor(200, 250, 150);
    plat::DrawImage(imgTimeOut, cx, cy);
  } else {
    plat::SetColor(255, 255, 50);
    plat::DrawImage(imgOuch, cx, cy);
  }
  SetColour(WHITE);
  return 0;
}

int DrawEndSequenceBackground() {
  // Fades in over the fading bonus table, then stays opaque.
  plat::SetAlpha(textFade < 1.0f ? textFade : 1.0f);
  SetColour(WHITE);
  plat::TileImage(imgBacks, float(CentreX()), float(CentreY()), 0);
  DrawLargeFont(SET_COMPLETE_TEXT, CentreX(), CentreY(), ALIGN_CENTRE, ALIGN_CENTRE);
  ShowPosition();
  // The tiles have covered the border Render drew earlier, so a frame goes on top.
  DrawBorder(0, 0, scrWidth, scrHeight, BORDER_FRAME, 0);
  return 0;
}

// scorePosition counts from 1, and 0 stands for no place in the table. The line is drawn at the
// alpha in force, so it fades with the picture it belongs to.
int ShowPosition() {
  if (scorePosition == 0) return 0;
  SetColour(YELLOW);
  DrawMainFont(PositionText(profile ? profile->name : std::string(), scorePosition), CentreX(),
               CentreY() + 96, ALIGN_CENTRE, ALIGN_CENTRE);
  SetColour(WHITE);
  return 0;
}
