// The frame's layers on recorded draw calls: which layers each screen of
// the game draws, in which order, colour and alpha; the texts of the
// overlay screens read back from their glyphs; the game border; the pause
// for a lost focus; the loading box over an overlay screen.
#include "render/frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "cave/level_source.h"
#include "cave/player.h"
#include "cave/recorder.h"
#include "loop/input.h"
#include "loop/loop.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/display.h"
#include "render/borders.h"
#include "render/hud.h"
#include "render/screens.h"
#include "render_test.h"
#include "startup/config_paras.h"
#include "startup/settings.h"
#include "startup/startup.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "ui/settings_dialogs.h"

namespace {

using plat::DrawKind;
using plat::TDrawCall;
using render_test::Sheet;

// One line of text as drawn: its font, top edge, colour, alpha and the
// characters of its glyphs.
struct TLine {
  // One of the three text names that Layer returns.
  std::string font;
  float y;
  int red, green, blue;
  // Like the colour, this is taken from the line's first glyph.
  float alpha;
  std::string text;
};

// Prepares a game in play (three lives, a 3 by 3 level, counters risen) and offers helpers that
// turn a frame's draw calls into named layers and lines of text. A test changes a few globals,
// calls Frame and asks for the order of layers or for a line. The globals outlive a test, so SetUp
// sets them and TearDown puts back what would steer the next one.
class FrameTest : public TRenderTest {
 protected:
  void SetUp() override {
    TRenderTest::SetUp();
    // Layer recognises a call by its image, so these pictures must be distinct.
    imgGameBorder = Sheet(9);
    imgBacks = Sheet(4);
    imgGameOver = Sheet(1);
    imgTimeOut = Sheet(1);
    imgOuch = Sheet(1);
    imgTheEnd = Sheet(1);
    InitObjectTables();
    // The overlay screens read their numbers from here; a test then fills in just those it needs.
    for (int& value : tempVars) value = 0;
    gamePaused = lostFocus = 0;
    fadeLevel = fadeRequest = textFade = textFadeRequest = 0;
    fromPreviousScr = SCREEN_NONE;
    scorePosition = 0;
    gameTime = 0;
    deathMessage = deathNone;
    fullscreen = 0;
    level->active = 1;
    level->width = level->height = 3;
    player->lives = 3;
    // Counted from 0: the intro calls this LEVEL 5.
    player->currentLevel = 4;
    THUD::Init();
    // Two counters are in use, the first and the exit switch.
    TCounters::Set(5, 0, 0, 0, 0, 1);
    // A plate needs 80 ticks to climb from 768 to 688; before that the frame would catch it
    // moving.
    for (int i = 0; i < 80; ++i) {
      THUD::Update();
      TCounters::Update();
    }
  }
  void TearDown() override {
    tutLevels.reset();
    THUD::hud.reset();
    // Left set, these would make the next test draw the front end or an overlay screen.
    mainMenus = 0;
    gameState = STATE_GAME;
    gameScreen = SCREEN_NONE;
    TRenderTest::TearDown();
  }

  // Draws a frame and returns its calls.
  const std::vector<TDrawCall>& Frame(int loading = 0) {
    // Render records one frame in the backend. The reference is to the newest one; where a
    // variable takes several frames in turn, the tests copy instead.
    Render(loading);
    return backend->frames.back().calls;
  }

  // What a call belongs to.
  static std::string Layer(const TDrawCall& call) {
    if (call.kind == DrawKind::Cls) return "clear";
    if (call.image == imgGameBorder) return "border";
    // Three layers use imgBacks as a tiled picture. Red 160 marks the backdrop and is asked first;
    // of the others, frame 0 with originX 0 is the end screen and the rest is the cave's ground.
    if (call.image == imgBacks && call.kind == DrawKind::TiledImage) {
      if (call.state.red == 160) return "backdrop";
      if (call.frame == 0 && call.state.originX == 0) return "end";
      return "cave";
    }
    if (call.image == imgGameIcons) return "counters";
    if (call.image == imgProgressBars) return "hud";
    if (call.image == imgBorders) {
      // Nine frames per style: frame 20 / 9 = 2 is the loading box, 27 / 9 = 3 the HUD.
      switch (call.frame / 9) {
        case 3:
          return "hud";
        case 2:
          return "loading box";
        default:
          return "frame";
      }
    }
    if (call.image == imgFontRock) return "large text";
    if (call.image == imgFontSmall) return "main text";
    if (call.image == imgFontLarge) return "capitals";
    if (call.image == imgGameOver) return "game over";
    if (call.image == imgTimeOut) return "time out";
    if (call.image == imgOuch) return "ouch";
    if (call.image == imgTheEnd) return "the end";
    if (call.kind == DrawKind::Rect) return "rect";
    // Anything not named above counts as cave, so a new picture needs a branch of its own to be
    // told apart.
    return "cave";
  }

  // The index of the first call of the layer, -1 when there is none.
  static int First(const std::vector<TDrawCall>& calls, const std::string& layer) {
    for (size_t i = 0; i < calls.size(); ++i)
      if (Layer(calls[i]) == layer) return int(i);
    return -1;
  }
  static int Last(const std::vector<TDrawCall>& calls, const std::string& layer) {
    // Comparing before the decrement keeps the unsigned index from wrapping inside the loop; an
    // empty list skips the loop.
    for (size_t i = calls.size(); i-- > 0;)
      if (Layer(calls[i]) == layer) return int(i);
    return -1;
  }

  // Every layer of the list is drawn, each beginning after the one before.
  static ::testing::AssertionResult InOrder(const std::vector<TDrawCall>& calls,
                                            const std::vector<std::string>& layers) {
    // First calls alone are compared: layers may overlap later on, and -1 lets the first layer
    // begin at call 0.
    int previous = -1;
    for (const std::string& layer : layers) {
      const int at = First(calls, layer);
      if (at < 0) return ::testing::AssertionFailure() << layer << " is not drawn";
      if (at < previous) return ::testing::AssertionFailure() << layer << " comes too early";
      previous = at;
    }
    return ::testing::AssertionSuccess();
  }

  // Glyph numbers start at the space, so the A is glyph 33 in the width tables.
  static int GlyphWidth(const std::string& font, int glyph) {
    if (font == "large text") return fontWidthRock[size_t(glyph)];
    if (font == "capitals") return fontWidthLarge[size_t(glyph)];
    return fontWidthSmall[size_t(glyph)];
  }

  // The text lines of the frame in drawing order, from the glyph calls: a
  // line goes on while each glyph stands where the one before it ends.
  static std::vector<TLine> Lines(const std::vector<TDrawCall>& calls) {
    std::vector<TLine> lines;
    // Where the next glyph must stand to continue the current line.
    float nextX = 0;
    for (const TDrawCall& call : calls) {
      const std::string layer = Layer(call);
      // Other calls are passed over without ending a line.
      if (layer != "large text" && layer != "main text" && layer != "capitals") continue;
      const char c = char(32 + call.frame);
      // Colour is not compared, so a line that changes colour midway stays one line. A gap or a
      // new top edge starts another.
      const bool goesOn = !lines.empty() && lines.back().font == layer &&
                          lines.back().y == call.y && call.x == nextX;
      // Moved on before the branch below, because the first glyph of a new line sets the place of
      // its second as well.
      nextX = call.x + float(GlyphWidth(layer, call.frame));
      if (!goesOn) {
        lines.push_back({layer, call.y, call.state.red, call.state.green, call.state.blue,
                         call.state.alpha, ""});
      }
      lines.back().text += c;
    }
    return lines;
  }
  // Matches the whole text and returns the first hit. The pointer is into the given vector: it
  // dies with a temporary one and must not be used after that vector is assigned anew.
  static const TLine* FindLine(const std::vector<TLine>& lines, const std::string& text) {
    for (const TLine& line : lines)
      if (line.text == text) return &line;
    return nullptr;
  }
};

TEST_F(FrameTest, PlayDrawsTheCaveBorderCountersAndHud) {
  const auto& calls = Frame();
  EXPECT_EQ(calls.front().kind, DrawKind::Cls);
  EXPECT_TRUE(InOrder(calls, {"clear", "cave", "border", "counters", "hud"}));
  EXPECT_EQ(First(calls, "backdrop"), -1) << "no backdrop while the fade is 0";
  EXPECT_EQ(First(calls, "large text"), -1);
  EXPECT_EQ(calls[size_t(First(calls, "cave"))].state.red, 255) << "full brightness";
  EXPECT_EQ(plat::DrawState().red, 255) << "the frame ends white";

  // "Wait for V-Sync" is obeyed in a window as in full screen: on, the flip
  // waits for the vertical blank; off, frames go out at once, unpaced.
  for (int screen : {0, 1}) {
    for (int sync : {0, 1}) {
      SCOPED_TRACE(std::to_string(screen) + " " + std::to_string(sync));
      fullscreen = screen;
      vSync = sync;
      // Run after the two settings are made, with depth 32 for full screen and 0 for a window.
      ASSERT_TRUE(plat::Graphics(1024, 768, screen ? 32 : 0, 60));
      // The backend's own clock: without sync, three frames must leave it where it was, so nothing
      // waited.
      const uint32_t start = backend->now;
      for (int frame = 0; frame < 3; ++frame) Frame();
      EXPECT_EQ(backend->frames.back().vsync, sync == 1);
      if (sync == 0) {
        EXPECT_EQ(backend->now, start);
      }
    }
  }
}

TEST_F(FrameTest, TheGameBorderFramesTheScreenWithStretchedEdges) {
  const auto& calls = Frame();
  std::vector<TDrawCall> border;
  for (const TDrawCall& call : calls)
    if (call.image == imgGameBorder) border.push_back(call);
  ASSERT_EQ(border.size(), 8u) << "the centre cell is never drawn";
  struct TCell {
    int frame;
    float x, y, scaleX, scaleY;
  };
  // Cells of 128: the right column is at 1024 - 128 = 896, the lower row at 768 - 128 = 640.
  // Between the corners lie 768 pixels across (6 cells) and 512 down (4). The right side is drawn
  // before the left, the other way round than in DrawBorder.
  const TCell expected[] = {{0, 0, 0, 1, 1},     {2, 896, 0, 1, 1}, {6, 0, 640, 1, 1},
                            {8, 896, 640, 1, 1}, {1, 128, 0, 6, 1}, {7, 128, 640, 6, 1},
                            {5, 896, 128, 1, 4}, {3, 0, 128, 1, 4}};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(border[i].frame, expected[i].frame) << i;
    EXPECT_EQ(border[i].x, expected[i].x) << i;
    EXPECT_EQ(border[i].y, expected[i].y) << i;
    EXPECT_EQ(border[i].state.scaleX, expected[i].scaleX) << i;
    EXPECT_EQ(border[i].state.scaleY, expected[i].scaleY) << i;
  }
}

TEST_F(FrameTest, ThePlayersPauseShowsItsTextsAndALostFocusNone) {
  // A pause stops the level, yet the cave must still be drawn, unlike on the game-over screen.
  level->active = 0;
  gamePaused = 1;
  auto calls = Frame();
  EXPECT_TRUE(InOrder(calls, {"cave", "border", "hud", "large text"})) << "the still cave";
  auto lines = Lines(calls);
  const TLine* paused = FindLine(lines, "PAUSED");
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->red, 255);
  EXPECT_EQ(paused->blue, 0);
  const TLine* hint = FindLine(lines, "Press Q to quit, or Space/mouse button to resume");
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->blue, 255);

  // gamePaused is still 1, so the lost focus must win over the pause texts.
  lostFocus = 1;
  calls = Frame();
  lines = Lines(calls);
  EXPECT_GT(First(calls, "cave"), 0) << "the cave still shows";
  EXPECT_FALSE(FindLine(lines, "PAUSED"));
  EXPECT_FALSE(FindLine(lines, "Press Q to quit, or Space/mouse button to resume"));
}

TEST_F(FrameTest, TheLevelIntroFadesInOverTheBackdropAndTheBonusTableOut) {
  gameScreen = SCREEN_LEVEL_INTRO;
  fadeLevel = 1;
  // The new text is drawn at textFade and the old table at 1 - textFade: 0.25 and 0.75.
  textFade = 0.25f;
  fromPreviousScr = SCREEN_LEVEL_COMPLETE;
  // The table shows this number as it stands, while the intro adds 1 to currentLevel, so both are
  // 4 here and read LEVEL 4 and LEVEL 5.
  tempVars[tvLevelNumber] = 4;
  tempVars[tvLevelsLeft] = 1;
  const auto& calls = Frame();
  EXPECT_TRUE(InOrder(calls, {"cave", "backdrop", "border", "counters", "hud", "large text"}));
  EXPECT_EQ(calls[size_t(First(calls, "backdrop"))].state.alpha, 1.0f);
  const auto lines = Lines(calls);
  const TLine* ready = FindLine(lines, "GET READY FOR");
  const TLine* number = FindLine(lines, "LEVEL 5");
  const TLine* bonus = FindLine(lines, "LEVEL 4 COMPLETE");
  ASSERT_TRUE(ready && number && bonus);
  EXPECT_EQ(ready->alpha, 0.25f);
  EXPECT_EQ(ready->blue, 0);
  EXPECT_EQ(number->blue, 255);
  EXPECT_EQ(bonus->alpha, 0.75f);
  EXPECT_TRUE(FindLine(lines, "1 LEVEL TO GO"));
  EXPECT_FALSE(FindLine(lines, "Press Space/Enter or button to continue"))
      << "no prompt while the table fades out";
  EXPECT_TRUE(FindLine(lines, "Press Space/Enter or button to start")) << "the blink is on";
  // The prompt shows at time 0 and is hidden at 1000.
  gameTime = 1000;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Press Space/Enter or button to start"));
}

TEST_F(FrameTest, CarriedTimeLiftsTheIntroAndAddsALine) {
  gameScreen = SCREEN_LEVEL_INTRO;
  textFade = 1;
  auto lines = Lines(Frame());
  ASSERT_TRUE(FindLine(lines, "GET READY FOR"));
  // Copied as a number, because a TLine pointer would not survive the new value of lines below.
  const float plainTop = FindLine(lines, "GET READY FOR")->y;
  tempVars[tvCarriedTime] = 35;
  lines = Lines(Frame());
  EXPECT_EQ(FindLine(lines, "GET READY FOR")->y, plainTop - 80);
  const TLine* extra = FindLine(lines, "+35 SECS EXTRA TIME");
  ASSERT_TRUE(extra);
  EXPECT_EQ(extra->green, 180);
}

TEST_F(FrameTest, TheLessonIntroWrapsItsText) {
  gameState = STATE_TUTORIAL;
  gameScreen = SCREEN_LEVEL_INTRO;
  textFade = 1;
  tutLevels = std::make_unique<TLevelSet>();
  tutLevels->numLevels = 9;
  player->currentLevel = 2;
  const auto lines = Lines(Frame());
  EXPECT_TRUE(FindLine(lines, "LESSON 3 OF 9"));
  int textLines = 0;
  // Each comparison adds 0 or 1. Lines count from 64 above the middle of the screen, at 320,
  // downwards.
  for (const TLine& line : lines) textLines += line.font == "main text" && line.y >= 384 - 64;
  EXPECT_GE(textLines, 2) << "the lesson text runs over several lines";
  // A lesson beyond the text table draws its heading alone.
  player->currentLevel = NUM_TUTORIAL_TEXTS;
  // The index is one past the last text, the first with nothing to read.
  EXPECT_NO_FATAL_FAILURE(Frame());
}

TEST_F(FrameTest, TheBonusTableShowsItsRowsAndThePromptOnceCounted) {
  gameScreen = SCREEN_LEVEL_COMPLETE;
  textFade = 1;
  tempVars[tvLevelNumber] = 3;
  tempVars[tvLevelsLeft] = 0;
  // The prompt waits for these amounts to reach 0, which the second half sets by hand. 12,300 and
  // 10,000 make the total of 22,300.
  tempVars[tvTimeBonus] = 12300;
  tempVars[tvLifeBonus] = 10000;
  tempVars[tvBonusTotal] = 22300;
  auto lines = Lines(Frame());
  // Text is matched glyph by glyph, so the space drawn after TOTAL: belongs to the expected text.
  for (const char* text : {"LEVEL 3 COMPLETE", "0 LEVELS TO GO", "REWARD TIME:", "TIME:", "12,300",
                           "MAP:", "0", "LIFE:", "10,000", "TOTAL: ", "22,300"})
    EXPECT_TRUE(FindLine(lines, text)) << text;
  EXPECT_EQ(FindLine(lines, "TOTAL: ")->blue, 0);
  EXPECT_EQ(FindLine(lines, "TIME:")->red, 224);
  EXPECT_FALSE(FindLine(lines, "Press Space/Enter or button to continue"));
  tempVars[tvTimeBonus] = tempVars[tvLifeBonus] = tempVars[tvBonusTotal] = 0;
  lines = Lines(Frame());
  EXPECT_TRUE(FindLine(lines, "Press Space/Enter or button to continue"));
}

TEST_F(FrameTest, TheDeathPictureRisesWithTheGhostAndTheGameOverStays) {
  player->dying = deathKilled;
  deathMessage = deathKilled;
  // The picture's alpha follows the rise: 50 gives 0.25, and 300 gives no more than 1.
  player->rise = 50;
  auto calls = Frame();
  ASSERT_GE(First(calls, "ouch"), 0);
  EXPECT_GT(First(calls, "ouch"), First(calls, "hud"));
  EXPECT_EQ(calls[size_t(First(calls, "ouch"))].state.alpha, 0.25f);
  EXPECT_EQ(calls[size_t(First(calls, "ouch"))].state.blue, 50);
  player->rise = 300;
  deathMessage = deathTimeOut;
  calls = Frame();
  EXPECT_EQ(calls[size_t(First(calls, "time out"))].state.alpha, 1.0f);
  // deathMessage still says time out here; having no lives left overrides it.
  player->lives = 0;  // the last life: the game-over picture already
  calls = Frame();
  EXPECT_GE(First(calls, "game over"), 0);
  EXPECT_EQ(First(calls, "time out"), -1);

  // The game-over screen, with the high-score line.
  player->dying = deathNone;
  gameScreen = SCREEN_GAME_OVER;
  deathMessage = deathGameOver;
  fadeLevel = 1;
  // With the level stopped, this screen leaves the cave out altogether.
  level->active = 0;
  scorePosition = 3;
  TProfile::profileList.clear();
  // The high-score line names the current profile, so one has to be loaded.
  TProfile::Load("Anna");
  calls = Frame();
  EXPECT_EQ(First(calls, "cave"), -1) << "the stopped cave is not drawn";
  EXPECT_TRUE(InOrder(calls, {"backdrop", "border", "hud", "game over"}));
  // Main text may also come earlier, from the counters, so the last such call is compared.
  EXPECT_GT(Last(calls, "main text"), First(calls, "game over")) << "the high-score line";
  EXPECT_EQ(calls[size_t(First(calls, "game over"))].state.alpha, 1.0f);
  EXPECT_TRUE(FindLine(Lines(calls), "Well done Anna, your score is in 3rd position!"));
  // profile is cleared with the list, so that the next test does not find the loaded one.
  TProfile::profileList.clear();
  profile = nullptr;
}

TEST_F(FrameTest, TheEndOfTheSetCoversTheScreenOverTheFadingTable) {
  gameScreen = SCREEN_SET_COMPLETE;
  fromPreviousScr = SCREEN_LEVEL_COMPLETE;
  fadeLevel = 1;
  // Half way: the end screen fades in at 0.5 while the table goes out at 1 - 0.5.
  textFade = 0.5f;
  level->active = 0;
  tempVars[tvLevelNumber] = 20;
  const auto& calls = Frame();
  const int table = First(calls, "large text");
  const int end = First(calls, "end");
  ASSERT_GE(table, 0);
  ASSERT_GT(end, table) << "the end screen over the fading table";
  EXPECT_EQ(calls[size_t(end)].state.alpha, 0.5f);
  // The thin frame must lie over the end screen, which covers what was drawn before it.
  EXPECT_GT(Last(calls, "frame"), end) << "the thin frame last";
  const auto lines = Lines(calls);
  EXPECT_EQ(FindLine(lines, "LEVEL 20 COMPLETE")->alpha, 0.5f);
  EXPECT_TRUE(FindLine(lines, SET_COMPLETE_TEXT));
}

TEST_F(FrameTest, TheMapFadesWithTheBackdrop) {
  gameScreen = SCREEN_MAP;
  // The map's backing and the backdrop both take the fade as their alpha, so they appear together.
  fadeLevel = fadeRequest = 0.4f;
  level->PrepareMap();
  const auto& calls = Frame();
  const int backing = First(calls, "rect");
  ASSERT_GT(backing, First(calls, "hud"));
  EXPECT_EQ(calls[size_t(backing)].state.alpha, 0.4f);
  EXPECT_EQ(calls[size_t(First(calls, "backdrop"))].state.alpha, 0.4f);
}

TEST_F(FrameTest, TheLoadingBoxComesLastOverTheOverlay) {
  gameScreen = SCREEN_LEVEL_COMPLETE;
  textFade = 1;
  const auto& calls = Frame(1);
  const int box = First(calls, "loading box");
  // The box must cover the overlay, so its first call comes after the overlay's last large text.
  ASSERT_GT(box, Last(calls, "large text"));
  // The box is 128 by 32 with a margin of 16: 1024 - 16 - 128 = 880 and 768 - 16 - 32 = 720.
  EXPECT_EQ(calls[size_t(box)].x, 1024 - 144);
  EXPECT_EQ(calls[size_t(box)].y, 768 - 48);
  EXPECT_EQ(calls[size_t(box)].state.red, 150);
  EXPECT_EQ(Lines(calls).back().text, "Loading...");
  EXPECT_FALSE(backend->frames.back().vsync) << "presented at once";

  // The front end draws no loading box.
  mainMenus = 1;
  gameState = STATE_TITLE;
  EXPECT_EQ(First(Frame(1), "loading box"), -1);
}

TEST_F(FrameTest, AutoPlayLinesBlinkAndHideUnderTheBackdrop) {
  player->isAuto = 1;
  autoSpeed = 2;
  auto lines = Lines(Frame());
  EXPECT_TRUE(FindLine(lines, "Auto-play active"));
  EXPECT_TRUE(FindLine(lines, "x2"));
  gamePaused = 1;
  level->active = 0;
  lines = Lines(Frame());
  EXPECT_TRUE(FindLine(lines, "Auto-play active"));
  EXPECT_FALSE(FindLine(lines, "x2")) << "no speed while paused";
  // Even a backdrop this faint hides the line.
  fadeLevel = 0.01f;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Auto-play active"));
  fadeLevel = 0;
  // In the hidden phase of the blink, like 1000 in the other tests.
  gameTime = 1500;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Auto-play active"));

  // The demo's line rides above the exit-switch counter.
  gameTime = 0;
  gamePaused = 0;
  level->active = 1;
  gameState = STATE_DEMO;
  lines = Lines(Frame());
  const TLine* demo = FindLine(lines, "Demo mode - Click mouse for menu");
  ASSERT_TRUE(demo);
  // The line's centre is 24 above the plate and its glyphs are 24 high: 688 - 24 - 12 = 652.
  EXPECT_EQ(demo->y, float(TCounters::counters[counterExitSwitch]->y - 24 - 12));
}

TEST_F(FrameTest, TheCaveIsDimmedBehindTheMenusAndTheDemoStart) {
  mainMenus = 1;
  gameState = STATE_TITLE;
  auto calls = Frame();
  EXPECT_EQ(calls[size_t(First(calls, "cave"))].state.red, 255) << "the title";
  EXPECT_EQ(First(calls, "hud"), -1) << "no game layers in the front end";
  gameState = STATE_START_MENU;
  calls = Frame();
  EXPECT_EQ(calls[size_t(First(calls, "cave"))].state.red, 128);
  EXPECT_GE(First(calls, "border"), 0);
  mainMenus = 0;
  // A front-end state with mainMenus at 0: here the demo's start screen dims the cave.
  gameState = STATE_EXTRAS_MENU;
  gameScreen = SCREEN_DEMO_START;
  calls = Frame();
  EXPECT_EQ(calls[size_t(First(calls, "cave"))].state.red, 128);

  // After a game over the title fades the picture out with its backdrop.
  mainMenus = 1;
  gameState = STATE_TITLE;
  gameScreen = SCREEN_NONE;
  fromPreviousScr = SCREEN_GAME_OVER;
  deathMessage = deathGameOver;
  // The game-over picture is drawn at this fade and lies between backdrop and border.
  fadeLevel = 0.6f;
  calls = Frame();
  EXPECT_TRUE(InOrder(calls, {"cave", "backdrop", "game over", "border"}));
  EXPECT_EQ(calls[size_t(First(calls, "game over"))].state.alpha, 0.6f);
}

TEST(PositionText, NamesThePlaceWithItsSuffix) {
  EXPECT_EQ(PositionText("Anna", 1), "Well done Anna, you have the HIGHEST SCORE!");
  // 11, 12, 13 and 111 take th in spite of their last digit, while 21 and 22 follow it.
  const std::pair<int, const char*> places[] = {
      {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"}, {12, "12th"},
      {13, "13th"}, {20, "20th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"}};
  for (const auto& [place, text] : places)
    EXPECT_EQ(PositionText("Bo", place),
              std::string("Well done Bo, your score is in ") + text + " position!");
}

// The front end's frame: the layers of each state in their order, the
// corner layers, the title's texts, the hall of fame, the credits, the
// profile lines and the debug overlay.
class FrontEndFrameTest : public FrameTest {
 protected:
  void SetUp() override {
    // Has to come first: it sets fullscreen to 0, which is turned on again below.
    FrameTest::SetUp();
    BuildMenuTables();
    // Sizes are given because the tests compute the logos' places from them.
    imgGameLogo = Sheet(1, 400, 100);
    imgLogoSmall = Sheet(1, 60, 30);
    imgGUIButtons = Sheet(13);
    mainMenus = 1;
    gameState = STATE_TITLE;
    welcomeTime = 0;
    welcomeText = "WELCOME";
    // With these three at 1 the arrow is drawn, so that its place in the order can be checked.
    fullscreen = showCursors = customCursors = 1;
    mx = 300;
    my = 200;
    TProfile::profileList.clear();
    TProfile::Load("Anna");
    levelSet = std::make_unique<TLevelSet>();
    levelSet->title = "Deep Caves";
    levelSet->creator = "Ida";
    levelSet->filename = "Caves";
  }
  void TearDown() override {
    menu.reset();
    dialogue.reset();
    dialogueBox.reset();
    inputBox.reset();
    levelSet.reset();
    TProfile::profileList.clear();
    profile = nullptr;
    showinfo = 0;
    fullscreen = 0;
    scoresPage = scoresPages = scoresWidth = 0;
    // The base tears down last, after the menus, boxes and level set of this fixture are gone.
    FrameTest::TearDown();
  }

  static std::string FrontLayer(const TDrawCall& call) {
    if (call.image == imgGameLogo || call.image == imgLogoSmall) return "logo";
    // The arrow is a tile with red at 0; without this line Layer would call it cave.
    if (call.image == imgTiles && call.frame == 166 && call.state.red == 0) return "pointer";
    if (call.kind == DrawKind::Text) return "debug";
    return Layer(call);
  }
  static int FirstOf(const std::vector<TDrawCall>& calls, const std::string& layer) {
    for (size_t i = 0; i < calls.size(); ++i)
      if (FrontLayer(calls[i]) == layer) return int(i);
    return -1;
  }
  // The first call drawn at exactly this point.
  static int FirstAt(const std::vector<TDrawCall>& calls, float x, float y) {
    // Finds a box by its top left corner, where its first cell is drawn.
    for (size_t i = 0; i < calls.size(); ++i)
      if (calls[i].x == x && calls[i].y == y) return int(i);
    return -1;
  }
};

TEST_F(FrontEndFrameTest, EachStateDrawsItsLayersInOrderOverTheDimmedCave) {
  struct TCase {
    int state;
    int menuId;     // -1: no menu
    bool dialogue;  // the state's dialogue is open
    bool logos;     // the corner layer is the logos
  } const cases[] = {
      {STATE_TITLE, -1, false, true},
      {STATE_MAIN_MENU, MENU_MAIN, false, true},
      {STATE_START_MENU, MENU_START, false, true},
      {STATE_EXTRAS_MENU, MENU_EXTRAS, false, true},
      {STATE_PREFERENCES, MENU_PREFERENCES, false, true},
      {STATE_HALL_OF_FAME, -1, false, true},
      {STATE_CREDITS, -1, false, true},
      {STATE_PROFILES, -1, true, true},
      {STATE_LEVEL_SELECT, -1, true, false},
      {STATE_TUTORIAL_START, -1, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.state);
    gameState = c.state;
    // Read by the hall of fame, which is one of the states.
    scoresPages = 2;
    // Null drops the menu of the row before; the next line does the same for the dialogue.
    menu = c.menuId >= 0 ? TMenu::Create(c.menuId, 8, 8, -1, -1) : nullptr;
    dialogue = c.dialogue ? TDialogue::Create(400, 300, 1) : nullptr;
    const auto& calls = Frame();
    const int cave = First(calls, "cave");
    ASSERT_GE(cave, 0);
    EXPECT_EQ(calls[size_t(cave)].state.red, c.state == STATE_TITLE ? 255 : 128)
        << "dimmed everywhere but the title";
    EXPECT_EQ(calls[size_t(cave)].state.green, c.state == STATE_TITLE ? 255 : 128);
    const int border = First(calls, "border");
    EXPECT_GT(border, cave);
    const int logo = FirstOf(calls, "logo");
    if (c.logos) {
      EXPECT_GT(logo, border);
    } else {
      EXPECT_EQ(logo, -1);
    }
    if (menu) {
      // The frame reaches 16 pixels beyond the menu's own corner.
      const int at = FirstAt(calls, float(menu->x - 16), float(menu->y - 16));
      EXPECT_GT(at, std::max(logo, border)) << "the menu's frame over the corner layer";
    }
    if (dialogue) {
      const int at = FirstAt(calls, float(dialogue->x), float(dialogue->y));
      // logo is -1 in states without logos, and then the border is the layer to beat.
      EXPECT_GT(at, std::max(logo, border));
    }
    // The arrow must lie over everything else, menus and dialogues included.
    EXPECT_EQ(FrontLayer(calls.back()), "pointer") << "the pointer comes last";
    EXPECT_EQ(plat::DrawState().red, 255);
  }
  // The logos: centred 16 px below the top, and 16 px in from the corner.
  gameState = STATE_MAIN_MENU;
  const auto& calls = Frame();
  EXPECT_EQ(calls[size_t(FirstOf(calls, "logo"))].x, (1024 - 400) / 2);
  EXPECT_EQ(calls[size_t(FirstOf(calls, "logo"))].y, 16);
  // The small logo is the very next call: 1024 - 16 - 60 = 948 across and 768 - 16 - 30 = 722
  // down.
  EXPECT_EQ(calls[size_t(FirstOf(calls, "logo")) + 1].x, 1024 - 16 - 60);
  EXPECT_EQ(calls[size_t(FirstOf(calls, "logo")) + 1].y, 768 - 16 - 30);
}

TEST_F(FrontEndFrameTest, TheMessageBoxLiesOverTheDialogueAndWinsOverTheInputBox) {
  gameState = STATE_PROFILES;
  dialogue = TDialogue::Create(400, 300, 1);
  TInputBox::Create("NEW", "Name?", "", 20, "");
  // Both boxes are open from here on; the message box is drawn and the input box waits until
  // dialogueBox is reset.
  TDialogueBox::Create("ASK", "Sure?", "Yes|No", 2, 300);
  auto calls = Frame();
  const int under = FirstAt(calls, float(dialogue->x), float(dialogue->y));
  const int box = FirstAt(calls, float(dialogueBox->box->x), float(dialogueBox->box->y));
  ASSERT_GE(under, 0);
  EXPECT_GT(box, under);
  EXPECT_EQ(FirstAt(calls, float(inputBox->box->x), float(inputBox->box->y)), -1);
  EXPECT_TRUE(FindLine(Lines(calls), "Current profile: Anna"));
  EXPECT_EQ(FindLine(Lines(calls), "Current profile: Anna")->y, 768 - 40);
  dialogueBox.reset();
  calls = Frame();
  EXPECT_GT(FirstAt(calls, float(inputBox->box->x), float(inputBox->box->y)), under);
  // Without a profile the line stays and says so.
  profile = nullptr;
  EXPECT_TRUE(FindLine(Lines(Frame()), "No profile loaded"));
}

TEST_F(FrontEndFrameTest, TheLevelSelectNamesProfileAndSetAndHeadsItsDialogue) {
  gameState = STATE_LEVEL_SELECT;
  dialogue = TDialogue::Create(400, 300, 1);
  auto calls = Frame();
  auto lines = Lines(calls);
  const TLine* who = FindLine(lines, "Profile: Anna");
  const TLine* set = FindLine(lines, "Level set: Deep Caves");
  const TLine* by = FindLine(lines, "By: Ida");
  ASSERT_TRUE(who && set && by);
  // The bottom lines stand on two rows, 704 and 728. The profile shares the lower one with the
  // creator, and the set's title has the upper.
  EXPECT_EQ(who->y, 768 - 40);
  EXPECT_EQ(set->y, 768 - 64);
  EXPECT_EQ(by->y, 768 - 40);
  const TLine* heading = FindLine(lines, "SELECT YOUR STARTING LEVEL");
  ASSERT_TRUE(heading);
  EXPECT_EQ(heading->font, "large text");
  EXPECT_EQ(heading->y, 16);
  EXPECT_EQ(heading->red, 255);
  EXPECT_GT(Last(calls, "large text"), FirstAt(calls, float(dialogue->x), float(dialogue->y)));

  // A refusal box stands alone, without the heading.
  dialogue.reset();
  // The heading belongs to the dialogue, so a message box alone shows without it.
  TDialogueBox::Create("NOSET", "No set", "Back", 1, 300);
  profile = nullptr;
  levelSet.reset();
  lines = Lines(Frame());
  EXPECT_FALSE(FindLine(lines, "SELECT YOUR STARTING LEVEL"));
  EXPECT_TRUE(FindLine(lines, "No profile loaded"));
  const TLine* none = FindLine(lines, "No levels loaded");
  ASSERT_TRUE(none);
  // With no set there is one line in place of two, on the lower row.
  EXPECT_EQ(none->y, 768 - 40);
  EXPECT_FALSE(FindLine(lines, "By: Ida"));
}

TEST_F(FrontEndFrameTest, TheTitlePromptBlinksOnAClearBackdropAndTheGreetingFades) {
  auto lines = Lines(Frame());
  const TLine* prompt = FindLine(lines, "Click mouse for menu");
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->y, 768 - 40);
  EXPECT_FALSE(FindLine(lines, "WELCOME"));
  gameTime = 1000;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Click mouse for menu")) << "the blink is off";
  gameTime = 0;
  // Even this faint a backdrop hides the prompt.
  fadeLevel = 0.01f;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Click mouse for menu")) << "a backdrop shows";
  fadeLevel = 0;

  welcomeText = "WELCOME ANNA";
  // The greeting shows while this is above 0: 1500 still gives full alpha, and 100 further down
  // gives half.
  welcomeTime = 1500;
  lines = Lines(Frame());
  const TLine* hello = FindLine(lines, "WELCOME ANNA");
  const TLine* reminder = FindLine(lines, "If you are not Anna, then please remember to");
  const TLine* second = FindLine(lines, "use the Profile Manager before starting a game");
  ASSERT_TRUE(hello && reminder && second);
  EXPECT_EQ(hello->font, "large text");
  EXPECT_EQ(hello->alpha, 1.0f);
  EXPECT_EQ(reminder->blue, 0) << "yellow";
  // The two lines are centred 48 and 74 below the screen's middle at 384; 12 is half a line.
  EXPECT_EQ(reminder->y, 384 + 48 - 12);
  EXPECT_EQ(second->y, 384 + 74 - 12);
  welcomeTime = 100;
  lines = Lines(Frame());
  EXPECT_FLOAT_EQ(FindLine(lines, "WELCOME ANNA")->alpha, 0.5f);
  EXPECT_FLOAT_EQ(FindLine(lines, "If you are not Anna, then please remember to")->alpha, 0.5f);
  EXPECT_EQ(FindLine(lines, "Click mouse for menu")->alpha, 1.0f) << "the prompt does not fade";
  EXPECT_EQ(plat::DrawState().alpha, 1.0f);
}

TEST_F(FrontEndFrameTest, TheHallOfFameTableOnTwoPagesAndOnOne) {
  gameState = STATE_HALL_OF_FAME;
  // Place e + 1 has 1000 * e points less than the first, so place 12 shows 89,000.
  for (int e = 0; e < HISCORE_ENTRIES; ++e) {
    levelSet->hiNames[e] = "P" + std::to_string(e + 1);
    levelSet->hiScores[e] = 100000 - 1000 * e;
    // The fourth entry gets 0 as its first level, the mark for an entry that shows no levels.
    levelSet->hiFirst[e] = e == 3 ? 0 : 1;
    levelSet->hiLast[e] = 5;
  }
  // Place 13, both the entry just made and one whose name is too long for its column.
  levelSet->hiNames[12] = "Bartholomew Longname";
  scoresPages = 2;
  // Pages count from 0, so this is page 2.
  scoresPage = 1;
  scoresWidth = 100;
  scorePosition = 13;
  auto calls = Frame();
  // 10 rows: 406 x 320, centred.
  const int w = 100 + 306, h = 24 * 10 + 80;
  // x0 = (1024 - 406) / 2 = 309 and y0 = (768 - 320) / 2 = 224.
  const int x0 = (1024 - w) / 2, y0 = (768 - h) / 2;
  const int box = FirstAt(calls, float(x0), float(y0));
  ASSERT_GE(box, 0);
  EXPECT_EQ(calls[size_t(box)].image, imgBorders);
  EXPECT_EQ(calls[size_t(box)].frame, 9) << "the filled box style";
  EXPECT_FLOAT_EQ(calls[size_t(box)].state.alpha, 0.8f);
  auto lines = Lines(calls);
  EXPECT_TRUE(FindLine(lines, "Deep Caves"));
  EXPECT_EQ(FindLine(lines, "Deep Caves")->y, y0 + 24);
  EXPECT_TRUE(FindLine(lines, "Hall of Fame (page 2 of 2, click to continue)"));
  // Page 2 holds places 11 to 20; place 13 is the one just made.
  EXPECT_FALSE(FindLine(lines, "P10"));
  for (int place = 11; place <= 20; ++place) {
    // Rows start 56 below the box's top; place 13 is at 224 + 56 + 48 = 328.
    const float top = float(y0 + 56 + 24 * (place - 11));
    const TLine* rank = FindLine(lines, std::to_string(place));
    ASSERT_TRUE(rank) << place;
    EXPECT_EQ(rank->y, top);
    // The entry just made in a light blue that reads on the box, the others
    // in yellow.
    const bool made = place == 13;
    EXPECT_EQ(rank->red, made ? 160 : 255) << place;
    EXPECT_EQ(rank->green, made ? 205 : 255) << place;
    EXPECT_EQ(rank->blue, made ? 255 : 0) << place;
  }
  EXPECT_TRUE(FindLine(lines, "89,000"));
  // The name is clipped to its column; the viewport comes back after it.
  for (const TDrawCall& call : calls) {
    // Keeps the glyphs of place 13, whose top is two rows below the first.
    if (call.image != imgFontSmall || call.y != float(y0 + 56 + 24 * 2)) continue;
    // Between 186 from the left edge and 120 from the right lie the 100 pixels of scoresWidth,
    // which the viewport must match.
    if (call.x >= x0 + 186 && call.x < x0 + w - 120) {
      EXPECT_EQ(call.state.viewX, x0 + 186);
      EXPECT_EQ(call.state.viewW, w - 306);
      EXPECT_EQ(call.state.viewH, 24);
    }
  }
  // A viewport left narrow would cut off whatever is drawn next.
  EXPECT_EQ(plat::DrawState().viewW, 1024);

  // One page of 20 on a tall screen; the entry without levels shows none.
  scrHeight = 1024;
  scoresPages = 1;
  scoresPage = 0;
  scorePosition = 0;
  calls = Frame();
  lines = Lines(calls);
  const int tallH = 24 * 20 + 80;
  // 20 rows need 24 * 20 + 80 = 560 pixels, centred on 1024: (1024 - 560) / 2 = 232.
  EXPECT_GE(FirstAt(calls, float(x0), float((1024 - tallH) / 2)), 0);
  EXPECT_TRUE(FindLine(lines, "Hall of Fame"));
  EXPECT_TRUE(FindLine(lines, "P1"));
  EXPECT_TRUE(FindLine(lines, "20"));
  int levelTexts = 0;
  for (const TLine& line : lines) levelTexts += line.text == "1 - 5";
  // All 20 entries but the fourth, which has no levels.
  EXPECT_EQ(levelTexts, 19);
  // Put back here because the TearDown functions above do not reset it.
  scrHeight = 768;
}

TEST_F(FrontEndFrameTest, TheCreditsBoxAndItsNotice) {
  gameState = STATE_CREDITS;
  const auto& calls = Frame();
  const int bx = (1024 - 320) / 2, by = (768 - 200) / 2;
  EXPECT_GE(FirstAt(calls, float(bx), float(by)), 0);
  const auto lines = Lines(calls);
  const std::pair<const char*, int> roles[] = {
      {"Coding:", 16}, {"Graphics:", 56}, {"Music:", 96}, {"Testing:", 136}};
  for (const auto& [role, dy] : roles) {
    const TLine* line = FindLine(lines, role);
    ASSERT_TRUE(line) << role;
    EXPECT_EQ(line->y, by + dy);
  }
  int names = 0;
  // The band from the box's top to 24 below the last role takes in 4 roles and 5 names.
  for (const TLine& line : lines) names += line.y >= by && line.y <= by + 160;
  EXPECT_EQ(names, 9) << "four roles, five names";
  EXPECT_EQ(lines.back().y, 768 - 40) << "the rights notice";
}

TEST_F(FrontEndFrameTest, TheDebugOverlayLiesOverEverythingShadowed) {
  showinfo = 1;
  bufferGame = TGameRecorder::Init(0);
  FPS = 58;
  logicCycles = 3;
  logicTime = 2;
  const auto& calls = Frame();
  std::vector<TDrawCall> texts;
  for (const TDrawCall& call : calls)
    if (call.kind == DrawKind::Text) texts.push_back(call);
  // Lines are 15 apart, with a gap between 110 and 155.
  const float tops[] = {20, 35, 50, 65, 80, 95, 110, 155, 170, 185};
  const char* labels[] = {"FPS: 58", "Mem: ", "Cyc: 3", "Log: 2ms", "Ren: ",
                          "Tot: ",   "Aud: ", "Idx: ",  "Cnt: ",    "LIx: "};
  // Ten shadows come first and then the ten texts, so text i + 10 belongs to shadow i.
  ASSERT_EQ(texts.size(), 20u);
  for (size_t i = 0; i < 10; ++i) {
    const TDrawCall& shadow = texts[i];
    const TDrawCall& text = texts[i + 10];
    // rfind with position 0 tests the start alone, because several labels are followed by figures
    // that vary from run to run.
    EXPECT_EQ(text.text.rfind(labels[i], 0), 0u) << text.text;
    EXPECT_EQ(shadow.text, text.text);
    EXPECT_EQ(text.y, tops[i]);
    EXPECT_EQ(text.x, 0);
    EXPECT_EQ(shadow.x, 1);
    EXPECT_EQ(shadow.y, tops[i] + 1);
    EXPECT_EQ(shadow.state.red, 0);
    EXPECT_EQ(text.state.red, 255);
  }
  EXPECT_EQ(FrontLayer(calls.back()), "debug") << "over the pointer";
  showinfo = 0;
  EXPECT_EQ(FirstOf(Frame(), "debug"), -1);
  bufferGame.reset();
}

TEST_F(FrontEndFrameTest, ThePanesNameThemselvesAndTheDisplayPaneShowsTheHud) {
  gameState = STATE_PREFERENCES;
  const std::pair<int, const char*> titles[] = {{PANE_DISPLAY, "Display Settings"},
                                                {PANE_AUDIO, "Audio Settings"},
                                                {PANE_CONTROLS, "Control Settings"},
                                                {PANE_MAPPINGS, "Controller Mappings"}};
  for (const auto& [pane, title] : titles) {
    menuActive = pane;
    const auto lines = Lines(Frame());
    const TLine* line = FindLine(lines, title);
    ASSERT_TRUE(line) << title;
    EXPECT_EQ(line->y, 768 - 40);
  }
  menuActive = PANE_AUDIO;
  mainMenus = 1;
  // The loading flag, which draws no box in the front end, brings up this notice on the audio
  // pane.
  EXPECT_TRUE(FindLine(Lines(Frame(1)), "Reloading audio - please wait..."));
  menuActive = PANE_DISPLAY;
  // The display pane previews a counter: a plate at this alpha and an icon at full, where a single
  // counter in play would stand, at 512, 688.
  HUDalpha = 0.3f;
  const auto& calls = Frame();
  std::vector<TDrawCall> icons;
  for (const TDrawCall& call : calls)
    if (call.image == imgGameIcons) icons.push_back(call);
  // A count of 2 also shows that the game's own counters are not drawn.
  ASSERT_EQ(icons.size(), 2u);
  EXPECT_EQ(icons[0].frame, 6);
  EXPECT_FLOAT_EQ(icons[0].state.alpha, 0.3f);
  EXPECT_EQ(icons[0].state.green, 64);
  EXPECT_EQ(icons[0].x, 512);
  EXPECT_EQ(icons[0].y, 768 - 80);
  EXPECT_EQ(icons[1].frame, 0);
  EXPECT_EQ(icons[1].state.alpha, 1.0f);
  EXPECT_TRUE(FindLine(Lines(calls), "HUD"));
  // Back in the menu the pane's title is gone.
  menuActive = PANE_MENU;
  EXPECT_FALSE(FindLine(Lines(Frame()), "Display Settings"));
}

}  // namespace
