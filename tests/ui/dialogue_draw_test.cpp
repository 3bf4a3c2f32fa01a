// Dialogue drawing on recorded draw calls: the gadget bodies from the sheet
// with their stretching and clipping, the tints of the part under the
// pointer and of a greyed dialogue, list rows, knobs, icons and the state
// the drawing leaves.
#include <gtest/gtest.h>

#include "media/assets.h"
#include "render/borders.h"
#include "render/fonts.h"
#include "ui/dialogue.h"
#include "widget_test.h"

namespace {

// The dialogue's corner is (312, 234); gadgets stand at its corner unless
// a test says otherwise.
constexpr int X = 312, Y = 234;

// Gives each test a fresh dialogue and narrows the recorded calls to those from the button sheet,
// so text, borders and plain rectangles do not disturb the counts and indexes.
class DialogueDrawTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    d = TDialogue::Create(400, 300, 1);
  }
  std::vector<plat::TDrawCall> Sheet() const { return CallsOf(imgGUIButtons); }
  static std::tuple<int, int, int> Rgb(const plat::TDrawCall& call) {
    return {call.state.red, call.state.green, call.state.blue};
  }
  std::unique_ptr<TDialogue> d;
};

using TRgb = std::tuple<int, int, int>;
// GREY is PLAIN at half strength, 100, 100, 150 becoming 50, 50, 75. Text and overlays have a
// darker grey of their own.
const TRgb LIT{50, 200, 100}, PLAIN{100, 100, 150}, GREY{50, 50, 75}, WHITE{255, 255, 255},
    GREY_TEXT{64, 64, 64}, ORANGE{255, 180, 0};

// The parts are listed in the order they are drawn, as the test compares them call by call.
struct TButtonCase {
  int width;
  // frame, x; the frame 1 clip's left edge and width (0 for none); the
  // scale of frame 5 (0 for none)
  std::vector<std::pair<int, int>> parts;
  int clipX, clipW;
  float middleScale;
};

// The ends are 24 pixels wide and the right one stands at the width less 24. At 36 they would
// overlap, so the right end is clipped to the last 12 pixels; at 48 they just meet; at 96 the 48
// pixels between them are filled by a 24-pixel middle at scale 2.
TEST_F(DialogueDrawTest, AButtonIsBuiltFromItsEndsAndAStretchedMiddle) {
  const TButtonCase cases[] = {
      {24, {{6, X}}, 0, 0, 0},
      {36, {{3, X}, {1, X + 12}}, X + 24, 12, 0},
      {48, {{3, X}, {1, X + 24}}, 0, 0, 0},
      {96, {{3, X}, {1, X + 72}, {5, X + 24}}, 0, 0, 2.0f},
  };
  for (const TButtonCase& c : cases) {
    d = TDialogue::Create(400, 300, 0);
    d->AddGadget("B", GADGET_BUTTON, 0, 0, c.width, 24, 0, "", 0, {});
    ClearCalls();
    d->Draw();
    const auto calls = Sheet();
    ASSERT_EQ(calls.size(), c.parts.size()) << c.width;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].frame, c.parts[i].first) << c.width;
      EXPECT_EQ(calls[i].x, c.parts[i].second) << c.width;
      EXPECT_EQ(calls[i].y, Y);
      if (calls[i].frame == 1 && c.clipW) {
        EXPECT_EQ(calls[i].state.viewX, c.clipX);
        EXPECT_EQ(calls[i].state.viewW, c.clipW);
        EXPECT_EQ(calls[i].state.viewH, 24);
      } else {
        // A part that needs no clipping is drawn with the viewport as wide as the screen, so a
        // clip left over from another part would show here.
        EXPECT_EQ(calls[i].state.viewW, 1024) << c.width << " frame " << calls[i].frame;
      }
      if (calls[i].frame == 5) {
        EXPECT_FLOAT_EQ(calls[i].state.scaleX, c.middleScale);
      }
    }
  }
}

TEST_F(DialogueDrawTest, OnlyThePartUnderThePointerIsLitAndCaptionsStayWhite) {
  d->AddGadget("A", GADGET_BUTTON, 0, 0, 24, 24, 0, "A", 0, {});
  d->AddGadget("B", GADGET_BUTTON, 40, 0, 24, 24, 0, "B", 0, {});
  Sample(X + 45, Y + 10, 0);
  d->Draw();
  auto body = Sheet();
  ASSERT_EQ(body.size(), 2u);
  EXPECT_EQ(Rgb(body[0]), PLAIN);
  EXPECT_EQ(Rgb(body[1]), LIT);
  for (const plat::TDrawCall& glyph : CallsOf(imgFontSmall)) EXPECT_EQ(Rgb(glyph), WHITE);

  // The column X + W answers a click but is not lit.
  ClearCalls();
  // The click zone includes its right edge and the lighting does not: B spans X + 40 to X + 64,
  // and at exactly X + 64 it answers while staying plain.
  Sample(X + 40 + 24, Y + 10, 1);
  EXPECT_EQ(d->Check(), "B");
  d->Draw();
  EXPECT_EQ(Rgb(Sheet()[1]), PLAIN);
}

TEST_F(DialogueDrawTest, AnInactiveDialogueIsGreyedThroughout) {
  d->AddGadget("B", GADGET_BUTTON, 0, 0, 96, 24, 0, "Go", 0, {});
  d->AddGadget("C", GADGET_CHECKBOX, 0, 40, 24, 24, 1, "", 0, {});
  d->AddGadget("L", GADGET_LIST, 0, 80, 200, 104, 0, "", 0, {"a", "b"});
  // Row 1 is selected on purpose, so that the missing highlight comes from the greying and not
  // from an empty selection.
  d->Update("L", 1, "", {});
  d->AddLabel("Label", 200, 10, ALIGN_START, ALIGN_START);
  d->active = 0;
  // The pointer rests on the button, which would be lit if the dialogue were active.
  Sample(X + 10, Y + 10, 0);
  d->Draw();
  const auto borders = CallsOf(imgBorders);
  ASSERT_FALSE(borders.empty());
  EXPECT_EQ(Rgb(borders[0]), TRgb(127, 64, 64));
  EXPECT_FLOAT_EQ(borders[0].state.alpha, 0.8f);
  for (const plat::TDrawCall& call : Sheet()) {
    const bool overlay = call.frame >= 7;  // tick, arrows, knob
    EXPECT_EQ(Rgb(call), overlay ? GREY_TEXT : GREY) << call.frame;
  }
  for (const plat::TDrawCall& glyph : CallsOf(imgFontSmall)) EXPECT_EQ(Rgb(glyph), GREY_TEXT);
  for (const plat::TDrawCall& call : Calls()) {
    // The list starts at Y + 80 and its rows are clipped to an area further down, so this test on
    // the viewport picks out the row rectangles.
    if (call.kind == plat::DrawKind::Rect && call.state.viewY > Y + 80) {
      EXPECT_NE(Rgb(call), ORANGE) << "the selected row is not highlighted";
    }
  }
}

// The list's corner is (336, 258) and its rows begin 16 pixels in, at (352, 274). The inner height
// is 224 - 32 = 192, room for eight rows, so ten items leave two scroll steps.
TEST_F(DialogueDrawTest, AScrolledListDrawsFromItsFirstVisibleRowWithTheSelectionOrange) {
  std::vector<std::string> items;
  for (int i = 0; i < 10; ++i) items.push_back("r" + std::to_string(i));
  d->AddGadget("LST", GADGET_LIST, 24, 24, 200, 224, 0, "", 0, items);
  TGadget& list = *d->gadgetList[0];
  // The scroll position is set directly, and selecting item 3 afterwards leaves it alone. Item 3
  // therefore appears in the second slot.
  list.listStart = 2;
  d->Update("LST", 3, "", {});
  d->Draw();
  std::vector<plat::TDrawCall> rows;
  for (const plat::TDrawCall& call : Calls())
    if (call.kind == plat::DrawKind::Rect && call.state.viewX == 352) rows.push_back(call);
  // Nine slots of 24 in a 224-pixel list, clipped to the inner area.
  ASSERT_EQ(rows.size(), 9u);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].x, 352);
    EXPECT_EQ(rows[i].y, 274 + 24 * int(i));
    // For a rectangle x2 holds the width, not the right edge: 136 is what the row area measures.
    EXPECT_EQ(rows[i].x2, 136);
    EXPECT_EQ(rows[i].state.viewY, 274);
    EXPECT_EQ(rows[i].state.viewH, 192);
  }
  EXPECT_EQ(Rgb(rows[0]), TRgb(96, 96, 146));
  EXPECT_EQ(Rgb(rows[1]), ORANGE);
  // The ninth slot would be item 10, which does not exist. It is drawn in the plain row colour and
  // starts at 466, just where the clip ends.
  EXPECT_EQ(Rgb(rows[8]), TRgb(96, 96, 146)) << "past the last item";
  const auto texts = Texts();
  ASSERT_GE(texts.size(), 8u);
  EXPECT_EQ(texts[0], "r2");
  EXPECT_EQ(texts[7], "r9");
  // The knob: 2 of 2 steps down the 152-pixel track.
  const auto sheet = Sheet();
  EXPECT_EQ(sheet.back().frame, 12);
  EXPECT_EQ(sheet.back().x, 512);
  // The list's top, the 24-pixel up arrow, then the whole track, since listStart 2 equals the
  // greatest step.
  EXPECT_EQ(sheet.back().y, 258 + 24 + 152);
  // The viewport is the whole screen again.
  EXPECT_EQ(plat::DrawState().viewW, 1024);
  EXPECT_EQ(plat::DrawState().viewH, 768);
}

TEST_F(DialogueDrawTest, AnEmptyListIsAFilledPanelWithItsKnobAtTheTop) {
  d->AddGadget("LST", GADGET_LIST, 24, 24, 200, 224, 0, "", 0, {});
  d->Draw();
  int centres = 0;
  // Each border style has nine frames in a row, and the fifth, at offset 4, is its centre piece.
  // One such call means the panel is filled.
  for (const plat::TDrawCall& call : CallsOf(imgBorders))
    centres += call.frame == 9 * BORDER_PANEL + 4;
  EXPECT_EQ(centres, 1);
  for (const plat::TDrawCall& call : Calls())
    EXPECT_FALSE(call.kind == plat::DrawKind::Rect && call.state.viewX == 352) << "no rows";
  EXPECT_EQ(Sheet().back().frame, 12);
  // With no items there are no scroll steps, and the knob has to rest right under the up arrow.
  EXPECT_EQ(Sheet().back().y, 258 + 24);
}

// The track starts 36 pixels in and is 384 - 72 = 312 long. Half of it is 156, and 12 less centres
// the 24-pixel knob: 36 + 156 - 12 = 180.
TEST_F(DialogueDrawTest, ASliderKnobStandsAtItsValueAlongTheTrack) {
  d->AddGadget("S", GADGET_SLIDER, 0, 0, 384, 24, 50, "", 100, {});
  d->Draw();
  const auto sheet = Sheet();
  ASSERT_FALSE(sheet.empty());
  EXPECT_EQ(sheet.back().frame, 12);
  EXPECT_EQ(sheet.back().x, X + 180);
  const plat::TDrawCall* line = nullptr;
  // Keeps the last rectangle drawn, which is the track's line.
  for (const plat::TDrawCall& call : Calls())
    if (call.kind == plat::DrawKind::Rect) line = &call;
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->x, X + 36);
  EXPECT_EQ(line->x2, 312);
  EXPECT_EQ(line->y, Y + 11);
  // The middle lights up with the pointer on the track's zone.
  Sample(X + 100, Y + 5, 0);
  ClearCalls();
  d->Draw();
  for (const plat::TDrawCall& call : Sheet()) {
    if (call.frame == 5) {
      EXPECT_EQ(Rgb(call), LIT);
    }
  }
}

// The letter after the bar chooses the frame, and one without an arrow of its own, such as X,
// gives frame 0. Without the bar the same letter is ordinary text.
TEST_F(DialogueDrawTest, AButtonLabelAfterABarIsAnIcon) {
  struct TIconCase {
    const char* label;
    int frame;  // -1: drawn as text
  };
  const TIconCase cases[] = {{"|U", 8}, {"|D", 10}, {"|L", 11}, {"|R", 9}, {"|X", 0}, {"U", -1}};
  for (const TIconCase& c : cases) {
    d = TDialogue::Create(400, 300, 0);
    d->AddGadget("B", GADGET_BUTTON, 0, 0, 48, 24, 0, c.label, 0, {});
    ClearCalls();
    d->Draw();
    const auto sheet = Sheet();
    // A 48-pixel button has two body parts, so an icon is the third call. It stands at X + 12,
    // which centres 24 pixels in 48.
    ASSERT_EQ(sheet.size(), c.frame < 0 ? 2u : 3u) << c.label;
    if (c.frame >= 0) {
      EXPECT_EQ(sheet[2].frame, c.frame) << c.label;
      EXPECT_EQ(sheet[2].x, X + 12);
      EXPECT_EQ(sheet[2].y, Y);
      EXPECT_TRUE(Texts().empty());
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>{"U"});
    }
  }
}

// Scale and alpha are set to odd values first, to show that drawing ends at 1 and does not put the
// caller's values back. Code that draws after a dialogue can count on full scale, full alpha,
// white and an unclipped screen.
TEST_F(DialogueDrawTest, DrawingLeavesScaleViewportAlphaAndTheOverlayColour) {
  d->AddGadget("S", GADGET_SLIDER, 0, 0, 200, 24, 5, "", 10, {});
  d->AddGadget("B", GADGET_BLANK, 0, 40, 50, 50, 0, "", 0, {});
  d->AddGadget("L", GADGET_LIST, 0, 100, 200, 104, 0, "", 0, {"a"});
  plat::SetScale(3, 3);
  plat::SetAlpha(0.5f);
  d->Draw();
  float sx, sy;
  plat::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(sy, 1.0f);
  EXPECT_EQ(plat::GetAlpha(), 1.0f);
  int r, g, b;
  plat::GetColor(r, g, b);
  EXPECT_EQ(TRgb(r, g, b), WHITE);
  EXPECT_EQ(plat::DrawState().viewW, 1024);
  // The blank area is black.
  bool black = false;
  for (const plat::TDrawCall& call : Calls())
    black |= call.kind == plat::DrawKind::Rect && call.x == X && call.y == Y + 40 &&
             Rgb(call) == TRgb(0, 0, 0);
  EXPECT_TRUE(black);
}

}  // namespace
