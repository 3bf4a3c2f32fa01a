// The level select: its layout by level count and progress, its answers to
// clicks and keys, going back, and the three refusals.
#include "ui/level_select.h"

#include <gtest/gtest.h>

#include <functional>

#include "dialog_fixture.h"
#include "render/fonts.h"

namespace {

class LevelSelect : public TDialogTest {
 protected:
  void SetUp() override {
    TDialogTest::SetUp();
    // The tests start in the level select's own state with a current profile, and call UseSet
    // themselves for the levels they need.
    gameState = STATE_LEVEL_SELECT;
    TProfile::Load("Anna");
  }
  // The profile has completed the first `levels` levels.
  static void Complete(int levels) {
    // Levels are stored from 0 but shown from 1: Complete(2) adds 0 and 1, the cells labelled 1
    // and 2. A profile must be current.
    for (int i = 0; i < levels; ++i) profile->AddLevel(i);
  }
  // Needs an open dialogue, and gives null for an unknown id. The dialogue keeps ownership, so the
  // pointer must not be used after it is closed or rebuilt.
  static const TGadget* Gadget(const std::string& id) {
    for (const auto& g : dialogue->gadgetList)
      if (g->id == id) return g.get();
    return nullptr;
  }
  void ExpectBack() {
    EXPECT_FALSE(dialogue);
    EXPECT_FALSE(dialogueBox);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_START);
    EXPECT_EQ(gameState, STATE_START_MENU);
    EXPECT_EQ(fadeRequest, 0.0f);
    // Callers set this to 0 beforehand, so that finding 1 proves that going back turned it on.
    EXPECT_EQ(level->active, 1);
  }
};

TEST_F(LevelSelect, LayoutByLevelCount) {
  // Cells are 64 apart across and 40 down, ten to a row, with a margin of 24. Nine levels need 9 *
  // 64 - 16 + 48 = 592; three would need 224 and get the minimum of 320. The height is 80 plus 40
  // a row. Level 25 is the fifth in the third row: 24 + 4 * 64 = 280 across, 24 + 2 * 40 = 104
  // down.
  const struct {
    int levels, width, height;
    int lastX, lastY;  // of the last level's cell, from the dialogue's corner
  } cases[] = {{3, 320, 120, 152, 24}, {9, 592, 120, 536, 24}, {10, 672, 120, 600, 24},
               {11, 672, 160, 24, 64}, {1, 320, 120, 24, 24},  {25, 672, 200, 280, 104}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levels);
    UseSet(c.levels);
    Complete(c.levels);  // every level a button
    CreateLevelSelectDialogue();
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->width, c.width);
    EXPECT_EQ(dialogue->height, c.height);
    EXPECT_EQ(dialogue->x, (1024 - c.width) / 2);
    EXPECT_EQ(dialogue->y, (768 - c.height) / 2);
    EXPECT_EQ(dialogue->showBack, 1);
    // One gadget for each level, plus Start and Back.
    ASSERT_EQ(dialogue->gadgetList.size(), size_t(c.levels) + 2);
    const TGadget* last = Gadget(std::to_string(c.levels));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->x - dialogue->x, c.lastX);
    EXPECT_EQ(last->y - dialogue->y, c.lastY);
    EXPECT_EQ(last->width, 48);
    EXPECT_EQ(last->height, 24);
    EXPECT_EQ(last->label, std::to_string(c.levels));
    const TGadget* start = Gadget("OK");
    const TGadget* back = Gadget("X");
    ASSERT_TRUE(start && back);
    EXPECT_EQ(start->label, "Start on 1");
    EXPECT_EQ(back->label, "Back");
    // The pair stands about the middle: at width 320 Start begins at 24 and Back at 168.
    EXPECT_EQ(start->x - dialogue->x, c.width / 2 - 136);
    EXPECT_EQ(back->x - dialogue->x, c.width / 2 + 8);
    EXPECT_EQ(start->y - dialogue->y, c.height - 48);
    EXPECT_EQ(back->width, 128);
  }
  EXPECT_EQ(Gadget("1")->x - dialogue->x, 24);
  EXPECT_EQ(Gadget("2")->x - dialogue->x, 88);
}

TEST_F(LevelSelect, LevelsPastTheFirstNotCompletedArePlainNumbers) {
  // Buttons are the completed levels and the next one, capped at the set's 12: two completed give
  // three, eleven give twelve, and twelve still give twelve.
  const struct {
    int completed;
    size_t buttons;
  } cases[] = {{0, 1}, {2, 3}, {11, 12}, {12, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completed);
    // Completed levels stay with the profile, so it is removed and made anew; otherwise a case
    // would inherit the progress of the one before.
    TProfile::Kill("Anna");
    TProfile::Load("Anna");
    UseSet(12);
    Complete(c.completed);
    CreateLevelSelectDialogue();
    EXPECT_EQ(dialogue->gadgetList.size(), c.buttons + 2);
    ASSERT_EQ(dialogue->labelList.size(), 12 - c.buttons);
    if (c.buttons < 12) {
      // Centred on where its button would stand.
      const TLabel& first = *dialogue->labelList[0];
      // The number of buttons is also the zero-based index of the first level without one. With
      // three buttons the label reads 4 and stands at 24 + 64 * 3 + 24 = 240, the last 24 being
      // half a cell's width; 12 is half its height.
      const int i = int(c.buttons);
      EXPECT_EQ(first.text, std::to_string(i + 1));
      EXPECT_EQ(first.x - dialogue->x, 24 + 64 * (i % 10) + 24);
      EXPECT_EQ(first.y - dialogue->y, 24 + 40 * (i / 10) + 12);
      EXPECT_EQ(first.cx, ALIGN_CENTRE);
      EXPECT_EQ(first.cy, ALIGN_CENTRE);
    }
  }
}

TEST_F(LevelSelect, AnswersTheLevelClickedOrOneForStartAndFire) {
  UseSet(5);
  // Makes buttons of levels 1 to 3, so level 3 is open without having been completed.
  Complete(2);
  const struct {
    const char* what;
    std::function<void()> act;
    int answer;
  } cases[] = {
      {"level 3", [this] { Press(*dialogue, "3"); }, 3},
      {"level 1 with the right button", [this] { Press(*dialogue, "1", 2); }, 1},
      {"Start on 1", [this] { Press(*dialogue, "OK"); }, 1},
      {"Enter", [this] { backend->TapKey(13); }, 1},
      {"Space", [this] { backend->TapKey(32); }, 1},
      {"Enter with Escape",
       [this] {
         // Both keys are waiting at the same tick, and Enter wins.
         backend->TapKey(27);
         backend->TapKey(13);
       },
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CreateLevelSelectDialogue();
    // Cleared so that the check for no menu below shows that a choice opens none.
    menu.reset();
    // Moves the pointer off the gadgets and lets the button up, so a press from the case before is
    // not taken again.
    Sample(0, 0, 0);
    c.act();
    EXPECT_EQ(CheckLevelSelectScreen(), c.answer);
    EXPECT_FALSE(dialogue);
    EXPECT_FALSE(menu);
    EXPECT_EQ(gameState, STATE_LEVEL_SELECT);
  }
}

TEST_F(LevelSelect, NothingHappensOnAPlainNumberOrNoInput) {
  UseSet(5);
  CreateLevelSelectDialogue();
  EXPECT_EQ(CheckLevelSelectScreen(), 0);
  // With nothing completed only level 1 is a button, so the first label is level 2. Its position
  // is its centre, so the click lands in the middle of the cell.
  const TLabel& two = *dialogue->labelList[0];
  Sample(two.x, two.y, 1);
  EXPECT_EQ(CheckLevelSelectScreen(), 0);
  EXPECT_TRUE(dialogue);
}

TEST_F(LevelSelect, BackAndEscapeReturnToThePlayMenu) {
  UseSet(5);
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Back");
    CreateLevelSelectDialogue();
    // These are the opposites of what ExpectBack looks for. The state is also set again because
    // the first round ends in the start menu.
    level->active = 0;
    fadeRequest = 1;
    gameState = STATE_LEVEL_SELECT;
    Sample(0, 0, 0);
    if (escape) {
      backend->TapKey(27);
    } else {
      Press(*dialogue, "X");
    }
    // Going back answers 0, just like a tick without input; the caller can tell them apart by
    // gameState.
    EXPECT_EQ(CheckLevelSelectScreen(), 0);
    ExpectBack();
  }
}

TEST_F(LevelSelect, RefusesWithoutASetAProfileOrLevels) {
  const std::string noSet =
      "There is currently no level set loaded.  Please load a set to play from the Extras menu.";
  const std::string noProfile = "Please create or load a player profile before starting a game.";
  const std::string noLevels = "There are no levels in the currently loaded set.";
  // The checks run in the order set, profile, levels. Where two things are missing the text names
  // the earlier: no set before no profile, no profile before an empty set.
  const struct {
    bool set, profile;
    int levels;
    std::string text;
    int width;
    int answer;  // 13 Enter, 27 Escape, 0 the button
  } cases[] = {
      {false, true, 3, noSet, 320, 13},
      {false, false, 3, noSet, 320, 27},  // the level set is named first
      {true, false, 3, noProfile, 280, 0},
      {true, true, 0, noLevels, 280, 13},
      {true, false, 0, noProfile, 280, 27},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The set from the case before must go, or a case without one would still find it.
    levelSet.reset();
    if (c.set) UseSet(c.levels);
    if (c.profile) TProfile::Load("Anna");
    if (!c.profile) profile = nullptr;
    level->active = 0;
    // A refusal opens a message box in place of the dialogue, and CheckLevelSelectScreen then
    // serves the box.
    CreateLevelSelectDialogue();
    EXPECT_FALSE(dialogue);
    ASSERT_TRUE(dialogueBox);
    EXPECT_EQ(dialogueBox->id, "ERR");
    EXPECT_EQ(dialogueBox->text, c.text);
    EXPECT_EQ(dialogueBox->box->width, c.width);
    ASSERT_EQ(dialogueBox->box->gadgetList.size(), 1u);
    EXPECT_EQ(dialogueBox->box->gadgetList[0]->label, "Back");
    Sample(0, 0, 0);
    EXPECT_EQ(CheckLevelSelectScreen(), 0);
    EXPECT_TRUE(dialogueBox) << "open until answered";
    if (c.answer) {
      backend->TapKey(c.answer);
    } else {
      Press(*dialogueBox->box, "BUT1");
    }
    EXPECT_EQ(CheckLevelSelectScreen(), 0);
    // However the box is answered, even with Enter, the player lands in the play menu.
    ExpectBack();
  }
}

}  // namespace
