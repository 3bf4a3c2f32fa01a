// The front end's layers over the cave, the backdrop and the border, in
// their fixed order: the corner layer (the logos, or the level select's
// corner texts, or the editor's backdrop), the state's texts and pictures,
// the menu, the dialogue with the level select's heading, the message or
// text-entry box, and the pointer.
#include <string>

#include "cave/level_set.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/graphics.h"
#include "render/borders.h"
#include "render/colour.h"
#include "render/fonts.h"
#include "render/frame.h"
#include "render/screens.h"
#include "startup/settings.h"
#include "startup/startup.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"
#include "ui/widget_colours.h"

namespace {

// The entry the last game has just made: a light blue, as a pure blue is
// lost on the dark box.
constexpr TColour NEW_ENTRY_BLUE{160, 205, 255};
// The welcome text fades out over its last ticks.
constexpr int WELCOME_FADE_TICKS = 200;
constexpr int EDITOR_BACKDROP_FRAME = 3;
constexpr TColour HUD_PLATE{255, 64, 64};
constexpr int FRAME_PLATE = 6, FRAME_GEMS = 0;  // of imgGameIcons

// The corner line at the bottom left where the front end names its screen.
void CornerLine(const std::string& text) {
  DrawMainFont(text, CORNER_LINE_X, scrHeight - CORNER_LINE_FROM_BOTTOM, ALIGN_START, ALIGN_START);
}

// Without a profile the prefix is dropped too, so the corner reads "No profile loaded" and not
// "Profile: No profile loaded".
std::string ProfileName(const std::string& prefix) {
  return profile ? prefix + profile->name : std::string("No profile loaded");
}

// Either picture may be missing and is then left out. The coordinates are those of the top left
// corner: on a 1024-pixel screen a 400-pixel logo starts at (1024 - 400) / 2 = 312, which centres
// it.
void Logos() {
  if (imgGameLogo) plat::DrawImage(imgGameLogo, float((scrWidth - imgGameLogo->width) / 2), 16.0f);
  if (imgLogoSmall)
    plat::DrawImage(imgLogoSmall, float(scrWidth - 16 - imgLogoSmall->width),
                    float(scrHeight - 16 - imgLogoSmall->height));
}

void LevelSelectCorners() {
  const int right = scrWidth - CORNER_LINE_X;
  CornerLine(ProfileName("Profile: "));
  if (levelSet) {
    DrawMainFont("Level set: " + levelSet->title, right, scrHeight - 64, ALIGN_END, ALIGN_START);
    DrawMainFont("By: " + levelSet->creator, right, scrHeight - CORNER_LINE_FROM_BOTTOM, ALIGN_END,
                 ALIGN_START);
  } else {
    DrawMainFont("No levels loaded", right, scrHeight - CORNER_LINE_FROM_BOTTOM, ALIGN_END,
                 ALIGN_START);
  }
}

// Tiles over the whole screen, cave and fade backdrop included. Render leaves out the game border
// in the editor, so the frame is drawn here, after the tiles that would cover it.
void EditorBackdrop() {
  SetColour(GREY);
  plat::TileImage(imgBacks, float(scrWidth / 2), float(scrHeight / 2), EDITOR_BACKDROP_FRAME);
  SetColour(WHITE);
  DrawBorder(0, 0, scrWidth, scrHeight, BORDER_FRAME, 0);
}

void CornerLayer() {
  switch (gameState) {
    case STATE_LEVEL_SELECT:
      LevelSelectCorners();
      break;
    case STATE_EDITOR:
      EditorBackdrop();
      break;
    // The one state with an empty corner layer; a state without a case of its own gets the logos.
    case STATE_TUTORIAL_START:
      break;
    default:
      Logos();
      break;
  }
}

// Works in two independent parts: the blinking prompt, held back until the fade has ended, and the
// welcome, drawn while welcomeTime is not 0.
void TitleTexts() {
  const int cx = scrWidth / 2, cy = scrHeight / 2;
  if (BlinkOn() && fadeLevel == 0) CornerLine("Click mouse for menu");
  if (welcomeTime == 0) return;
  // 0.005 is 1 / WELCOME_FADE_TICKS, so the fade joins full opacity without a jump: 199 ticks give
  // 0.995, 100 give 0.5. Change the two together.
  if (welcomeTime < WELCOME_FADE_TICKS) plat::SetAlpha(float(welcomeTime) * 0.005f);
  DrawLargeFont(welcomeText, cx, cy - 64, ALIGN_CENTRE, ALIGN_CENTRE);
  SetColour(YELLOW);
  const std::string name = profile ? profile->name : std::string();
  DrawMainFont("If you are not " + name + ", then please remember to", cx, cy + 48, ALIGN_CENTRE,
               ALIGN_CENTRE);
  DrawMainFont("use the Profile Manager before starting a game", cx, cy + 74, ALIGN_CENTRE,
               ALIGN_CENTRE);
  SetColour(WHITE);
  plat::SetAlpha(1.0f);
}

// Draws entry e, counted from 0, in the colour the caller has set. It reads levelSet without a
// test, which HallOfFame has made.
void HallOfFameRow(int e, int x0, int w, int y) {
  const TLevelSet& set = *levelSet;
  DrawMainFont(std::to_string(e + 1), x0 + 48, y, ALIGN_END, ALIGN_START);
  DrawMainFont(FormatNumber(std::to_string(set.hiScores[e])), x0 + 170, y, ALIGN_END, ALIGN_START);
  if (set.hiFirst[e] != 0)
    DrawMainFont(std::to_string(set.hiFirst[e]) + " - " + std::to_string(set.hiLast[e]),
                 x0 + w - 24, y, ALIGN_END, ALIGN_START);
  // A long name is cut off at the start of the levels column.
  plat::SetViewport(x0 + 186, y, w - 306, 24);
  DrawMainFont(set.hiNames[e], x0 + 186, y, ALIGN_START, ALIGN_START);
  // The clip must be lifted before the next row, or everything drawn later would be cut to this
  // strip.
  plat::SetViewport(0, 0, scrWidth, scrHeight);
}

void HallOfFame() {
  if (!levelSet) return;
  // With two pages a page holds SCORES_PER_PAGE rows; with one page the factor 3 - 1 = 2 puts both
  // halves in one box.
  const int rows = SCORES_PER_PAGE * (3 - scoresPages);
  // 306 is what a row takes besides the name: 186 before it and 120 for the levels column after
  // it. A scoresWidth of 300 gives 606; a 640-pixel screen caps that at 592, and the name's clip
  // shrinks from 300 to 286.
  int w = scoresWidth + 306;
  if (w > scrWidth - 48) w = scrWidth - 48;
  // The first row starts 56 below the box's top and 24 stay free under the last: 56 + 24 = 80.
  const int h = 24 * rows + 80;
  const int x0 = (scrWidth - w) / 2, y0 = (scrHeight - h) / 2;
  SetColour(BOX_LIT);
  plat::SetAlpha(BOX_ALPHA);
  DrawBorder(x0, y0, w, h, BORDER_BOX, 1);
  plat::SetAlpha(1.0f);
  SetColour(WHITE);
  DrawMainFont(levelSet->title, x0 + w / 2, y0 + 24, ALIGN_CENTRE, ALIGN_START);
  if (scoresPages == 2) {
    CornerLine("Hall of Fame (page " + std::to_string(scoresPage + 1) +
               " of 2, click to continue)");
  } else {
    CornerLine("Hall of Fame");
  }
  SetColour(YELLOW);
  for (int i = 0; i < rows; ++i) {
    const int e = i + SCORES_PER_PAGE * scoresPage;
    if (e < 0 || e >= HISCORE_ENTRIES) continue;
    // scorePosition counts from 1 and 0 means no new entry: position 3 marks e = 2, and 0 would
    // need e = -1, which is skipped above.
    const bool made = e == scorePosition - 1;
    if (made) SetColour(NEW_ENTRY_BLUE);
    HallOfFameRow(e, x0, w, y0 + 56 + 24 * i);
    if (made) SetColour(YELLOW);
  }
  SetColour(WHITE);
}

struct TCredit {
  const char* role;
  const char* name;
};
constexpr TCredit CREDITS[] = {
    {"Coding:", "Mira Quell"},
    {"Graphics:", "Oskar Venn"},
    {"Music:", "Lio Farrant"},
    {"Testing:", "Dana Holt"},
};
constexpr const char* SECOND_TESTER = "Ren Ashby";
constexpr const char* RIGHTS_NOTICE = "Quarmoth (c) 2026 Korvane. All rights reserved.";

// The rows start 16, 56, 96 and 136 pixels below the box's top. The second tester's name goes at
// 160, one 24-pixel text line under the last row, so a further row in CREDITS would run into it.
void CreditsBox() {
  const int bx = (scrWidth - 320) / 2, by = (scrHeight - 200) / 2;
  SetColour(BOX_LIT);
  plat::SetAlpha(BOX_ALPHA);
  DrawBorder(bx, by, 320, 200, BORDER_BOX, 1);
  plat::SetAlpha(1.0f);
  SetColour(WHITE);
  int y = by + 16;
  for (const TCredit& credit : CREDITS) {
    DrawMainFont(credit.role, bx + 16, y, ALIGN_START, ALIGN_START);
    DrawMainFont(credit.name, bx + 304, y, ALIGN_END, ALIGN_START);
    y += 40;
  }
  DrawMainFont(SECOND_TESTER, bx + 304, by + 160, ALIGN_END, ALIGN_START);
  CornerLine(RIGHTS_NOTICE);
}

// One task counter drawn as the counters are, with "HUD" for its count, so
// that the transparency slider shows its effect at once.
void HudPreview() {
  const float x = float(scrWidth / 2), y = float(scrHeight - 80);
  // HUDalpha applies to the plate alone; the icon and the text are drawn opaque over it.
  plat::SetAlpha(HUDalpha);
  SetColour(HUD_PLATE);
  plat::DrawImage(imgGameIcons, x, y, FRAME_PLATE);
  plat::SetAlpha(1.0f);
  SetColour(WHITE);
  plat::DrawImage(imgGameIcons, x, y, FRAME_GEMS);
  DrawMainFont("HUD", scrWidth / 2, scrHeight - 44, ALIGN_CENTRE, ALIGN_START);
}

void PaneTitle(int loading) {
  switch (menuActive) {
    case PANE_DISPLAY:
      CornerLine("Display Settings");
      HudPreview();
      break;
    case PANE_AUDIO:
      CornerLine(loading == 1 ? "Reloading audio - please wait..." : "Audio Settings");
      break;
    case PANE_CONTROLS:
      CornerLine("Control Settings");
      break;
    case PANE_MAPPINGS:
      CornerLine("Controller Mappings");
      break;
    default:
      break;
  }
}

void StateTexts(int loading) {
  switch (gameState) {
    case STATE_PREFERENCES:
      PaneTitle(loading);
      break;
    case STATE_TITLE:
      TitleTexts();
      break;
    case STATE_PROFILES:
      CornerLine(ProfileName("Current profile: "));
      break;
    case STATE_HALL_OF_FAME:
      HallOfFame();
      break;
    case STATE_LOAD_LEVELS:
      DrawMainFont("Load Level Set", 16, scrHeight - 64, ALIGN_START, ALIGN_START);
      CornerLine(levelSet ? "Current: " + levelSet->filename : std::string("No levels loaded"));
      break;
    case STATE_CREDITS:
      CreditsBox();
      break;
    default:
      break;
  }
}

}  // namespace

void DrawFrontEnd(int loading) {
  CornerLayer();
  StateTexts(loading);
  if (menu) {
    menu->Draw(1);
    SetColour(WHITE);
  }
  if (dialogue) {
    dialogue->Draw();
    // The heading and the capture prompt exclude each other, the level select going first. Both
    // are tied to an open dialogue.
    if (gameState == STATE_LEVEL_SELECT)
      DrawLargeFont("SELECT YOUR STARTING LEVEL", scrWidth / 2, 16, ALIGN_CENTRE, ALIGN_START);
    else if (waitController >= 0)
      DrawCapturePrompt();
  }
  // Only one box shows at a time: with both present the message box hides the text entry.
  if (dialogueBox) {
    dialogueBox->Draw();
  } else if (inputBox) {
    inputBox->Draw();
  }
  DrawMouse();
}
