// The dialogue toolkit's click protocol: zones and their edges, which
// buttons count, sliders, selectors, lists with their scrolling, Update, and
// which answers wait for the release.
#include "ui/dialogue.h"

#include <gtest/gtest.h>

#include "widget_test.h"

namespace {

class DialogueTest : public TWidgetTest {
 protected:
  // A 400 x 300 dialogue: its corner is at (312, 234) on the 1024 x 768
  // screen.
  void SetUp() override {
    TWidgetTest::SetUp();
    d = TDialogue::Create(400, 300, 1);
  }
  std::string At(int x, int y, int buttons = 1) {
    Sample(x, y, buttons);
    return d->Check();
  }
  // The answer at (x, y) with the left button held for 100 ms, and whether
  // Check waited for the release.
  std::pair<std::string, bool> Held(int x, int y) {
    HoldMouse(x, y, 1, 100);
    const uint32_t before = backend->now;
    std::string answer = d->Check();
    return {answer, backend->now - before >= 100};
  }
  const TGadget& Gadget(size_t i) const { return *d->gadgetList[i]; }

  std::unique_ptr<TDialogue> d;
};

TEST_F(DialogueTest, CreateCentresAnActiveDialogue) {
  EXPECT_EQ(d->x, 312);
  EXPECT_EQ(d->y, 234);
  EXPECT_EQ(d->active, 1);
  auto odd = TDialogue::Create(101, 99, 0);
  EXPECT_EQ(odd->x, 461);  // 923 / 2 truncated
  EXPECT_EQ(odd->y, 334);
  EXPECT_EQ(odd->showBack, 0);
}

struct TPointCase {
  int x, y, buttons;
  const char* answer;
};

TEST_F(DialogueTest, AButtonAnswersInsideItsZoneWhileOneButtonIsHeld) {
  // The button's screen rectangle is (362, 284) to (458, 308).
  d->AddGadget("OK", GADGET_BUTTON, 50, 50, 96, 24, 0, "OK", 0, {});
  const TPointCase cases[] = {
      {362, 284, 1, "OK"},  // top-left corner
      {458, 300, 1, "OK"},  // the right edge belongs to the zone
      {459, 300, 1, ""},   {361, 300, 1, ""},
      {400, 307, 1, "OK"}, {400, 308, 1, ""},    // the bottom edge does not
      {400, 283, 1, ""},   {400, 300, 2, "OK"},  // the right button alone counts too
      {400, 300, 3, ""},                         // both buttons do not
      {400, 300, 0, ""},
  };
  for (const TPointCase& c : cases)
    EXPECT_EQ(At(c.x, c.y, c.buttons), c.answer) << c.x << "," << c.y << " mb " << c.buttons;
  // Buttons do not wait for the release: the screen does that itself.
  EXPECT_EQ(Held(400, 300), std::make_pair(std::string("OK"), false));
}

TEST_F(DialogueTest, AnInactiveOrEmptyDialogueAnswersNothing) {
  EXPECT_EQ(At(400, 300), "");
  d->AddGadget("OK", GADGET_BUTTON, 50, 50, 96, 24, 0, "OK", 0, {});
  d->active = 0;
  EXPECT_EQ(At(400, 290), "");
  d->active = 1;
  EXPECT_EQ(At(400, 290), "OK");
}

TEST_F(DialogueTest, OverlappingZonesAnswerTheFirstCreated) {
  d->AddGadget("A", GADGET_BLANK, 0, 0, 100, 100, 0, "", 0, {});
  d->AddGadget("B", GADGET_CHECKBOX, 50, 50, 24, 24, 0, "", 0, {});
  EXPECT_EQ(At(312 + 60, 234 + 60), "A");
  EXPECT_EQ(At(312 + 120, 234 + 60), "");
}

TEST_F(DialogueTest, SliderArrowsAndTrackSetTheRelativePosition) {
  // 384 wide at (336, 264): arrows 336..360 and 696..720, track 372..684.
  d->AddGadget("HUD", GADGET_SLIDER, 24, 30, 384, 24, 50, "", 100, {});
  struct TSliderCase {
    int x;
    const char* answer;
    float rel;
    int actual;
  };
  const TSliderCase cases[] = {
      {336, "HUDL", 0.0f, 0},  {360, "HUDL", 1.0f, 100},  // the arrow is a zone of its own
      {361, "", -1, -1},       {371, "", -1, -1},         // between arrow and track
      {372, "HUDS", 0.0f, 0},  {684, "HUDS", 1.0f, 100},  // the track's two edges
      {528, "HUDS", 0.5f, 50}, {529, "HUDS", 157.0f / 312, 50},
      {685, "", -1, -1},       {695, "", -1, -1},
      {696, "HUDR", 0.0f, 0},
  };
  for (const TSliderCase& c : cases) {
    guiSliderRel = -1;
    guiSliderActual = -1;
    EXPECT_EQ(At(c.x, 270), c.answer) << c.x;
    EXPECT_FLOAT_EQ(guiSliderRel, c.rel) << c.x;
    EXPECT_EQ(guiSliderActual, c.actual) << c.x;
  }
  // A track answer repeats on every tick the button stays down: dragging.
  EXPECT_EQ(Held(528, 270), std::make_pair(std::string("HUDS"), false));
  // Check leaves the knob to the screen.
  EXPECT_EQ(Gadget(0).value, 50);
}

TEST_F(DialogueTest, ASelectorAnswersItsArrowsOnly) {
  d->AddGadget("RES", GADGET_SELECTOR, 0, 0, 200, 24, 3, "1024 x 768", 0, {});
  EXPECT_EQ(At(312, 240), "RESL");
  EXPECT_EQ(At(312 + 200, 240), "RESR");
  EXPECT_EQ(At(312 + 100, 240), "");
  EXPECT_EQ(Gadget(0).value, 3);
}

TEST_F(DialogueTest, AListHasAsManyScrollStepsAsItemsBeyondItsRows) {
  struct TListCase {
    int height;
    size_t items;
    int maxValue;
  };
  // (H - 32) div 24 rows are visible.
  const TListCase cases[] = {{224, 10, 2}, {224, 8, 0}, {224, 0, 0}, {216, 10, 3}, {32, 2, 2}};
  for (const TListCase& c : cases) {
    auto list = TDialogue::Create(300, 300, 1);
    list->AddGadget("L", GADGET_LIST, 0, 0, 200, c.height, 7, "", 99,
                    std::vector<std::string>(c.items, "x"));
    const TGadget& g = *list->gadgetList[0];
    EXPECT_EQ(g.maxValue, c.maxValue) << c.height << " " << c.items;
    EXPECT_EQ(g.value, -1);
    EXPECT_EQ(g.listStart, 0);
  }
}

class ListTest : public DialogueTest {
 protected:
  // "LST", 200 x 224 at (336, 258): rows from (352, 274), 136 wide and 192
  // high, 8 of them; the scroll column at x 512 with its up arrow at y 258,
  // its track from 294 to 446 and its down arrow at 458.
  void SetUp() override {
    DialogueTest::SetUp();
    std::vector<std::string> items;
    for (int i = 0; i < 10; ++i) items.push_back("item " + std::to_string(i));
    d->AddGadget("LST", GADGET_LIST, 24, 24, 200, 224, 0, "", 0, items);
  }
  const TGadget& List() const { return Gadget(0); }
};

TEST_F(ListTest, TheDownArrowScrollsToTheLastStepAndARowAnswersItsItem) {
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Held(520, 465), std::make_pair(std::string("LSTB"), true));
  EXPECT_EQ(List().listStart, 2);
  // The third visible row is item 4.
  EXPECT_EQ(Held(400, 274 + 2 * 24 + 5), std::make_pair(std::string("LSTL*4"), true));
  EXPECT_EQ(List().value, 4);
  EXPECT_EQ(Held(520, 260), std::make_pair(std::string("LSTT"), true));
  EXPECT_EQ(List().listStart, 1);
}

TEST_F(ListTest, TheUpArrowAtTheTopStillAnswersAndWaits) {
  EXPECT_EQ(Held(520, 258), std::make_pair(std::string("LSTT"), true));
  EXPECT_EQ(List().listStart, 0);
}

TEST_F(ListTest, TheTrackScrollsToWhereItIsHitWithoutWaiting) {
  EXPECT_EQ(Held(520, 294 + 76), std::make_pair(std::string("LSTS"), false));
  EXPECT_FLOAT_EQ(guiSliderRel, 0.5f);
  EXPECT_EQ(guiSliderActual, 1);
  EXPECT_EQ(List().listStart, 1);
  EXPECT_EQ(At(520, 445), "LSTS");
  EXPECT_EQ(List().listStart, 2);
  EXPECT_EQ(At(520, 294), "LSTS");
  EXPECT_EQ(List().listStart, 0);
}

TEST_F(ListTest, GapsInTheScrollColumnAndBesideTheRowsAnswerNothing) {
  for (int y : {282, 293, 447, 457}) EXPECT_EQ(At(520, y), "") << y;
  // Between the row zone's right edge (488) and the column (512).
  for (int x : {489, 511}) EXPECT_EQ(At(x, 300), "") << x;
  EXPECT_EQ(At(488, 300), "LSTL*1");
}

TEST_F(ListTest, RowsBelowTheLastItemAnswerNothingAndDoNotWait) {
  d->Update("LST", 0, "", {"one", "two"});
  EXPECT_EQ(List().maxValue, 0);
  EXPECT_EQ(Held(400, 274 + 24 * 3), std::make_pair(std::string(), false));
  EXPECT_EQ(List().value, -1);
  EXPECT_EQ(At(400, 274 + 24 + 23), "LSTL*1");
}

TEST_F(ListTest, UpdateReplacesEmptiesOrSelects) {
  Held(520, 465);
  d->Update("LST", 3, "", {});
  EXPECT_EQ(List().value, 3);
  EXPECT_EQ(List().listStart, 1);
  EXPECT_EQ(List().list.size(), 10u);

  d->Update("LST", 5, "", {"*"});
  EXPECT_TRUE(List().list.empty());
  EXPECT_EQ(List().value, -1);
  EXPECT_EQ(List().listStart, 0);
  EXPECT_EQ(List().maxValue, 0);
  EXPECT_EQ(At(400, 280), "");
  // The arrows of an empty list still answer; its track scrolls to 0.
  EXPECT_EQ(Held(520, 258).first, "LSTT");
  EXPECT_EQ(At(520, 400), "LSTS");
  EXPECT_EQ(List().listStart, 0);
}

TEST_F(DialogueTest, UpdateChangesTheFirstGadgetWithTheIdOnly) {
  d->AddGadget("CHK", GADGET_CHECKBOX, 0, 0, 24, 24, 0, "", 0, {});
  d->AddGadget("SEL", GADGET_SELECTOR, 0, 40, 200, 24, 0, "first", 0, {});
  d->AddGadget("SEL", GADGET_SELECTOR, 0, 80, 200, 24, 0, "second", 0, {});
  d->Update("CHK", 1, "", {});
  d->Update("SEL", 2, "third", {});
  d->Update("SE", 9, "none", {});
  d->Update("SEL", 4, "", {});
  EXPECT_EQ(Gadget(0).value, 1);
  EXPECT_EQ(Gadget(1).value, 4);
  EXPECT_EQ(Gadget(1).label, "third");
  EXPECT_EQ(Gadget(2).value, 0);
  EXPECT_EQ(Gadget(2).label, "second");
  // A non-list gadget does not keep a list given to it.
  d->AddGadget("B", GADGET_BUTTON, 0, 0, 24, 24, 0, "", 0, {"a", "b"});
  EXPECT_TRUE(Gadget(3).list.empty());
}

TEST_F(DialogueTest, AScrollBarAnswersItsThreePartsWithoutWaiting) {
  d->AddGadget("SB", GADGET_SCROLLBAR, 0, 0, 24, 200, 3, "", 10, {});
  EXPECT_EQ(Held(320, 240), std::make_pair(std::string("SBT"), false));
  EXPECT_EQ(At(320, 234 + 190), "SBB");
  EXPECT_EQ(At(320, 234 + 36 + 64), "SBS");
  EXPECT_FLOAT_EQ(guiSliderRel, 0.5f);
  EXPECT_EQ(guiSliderActual, 5);
  EXPECT_EQ(Gadget(0).value, 3);
}

TEST_F(DialogueTest, ATrackSqueezedToNothingReadsAsItsStart) {
  d->AddGadget("S", GADGET_SLIDER, 0, 0, 72, 24, 0, "", 10, {});
  EXPECT_EQ(At(312 + 36, 240), "SS");
  EXPECT_EQ(guiSliderActual, 0);
  EXPECT_FLOAT_EQ(guiSliderRel, 0.0f);
}

}  // namespace
