// The message box and the text-entry box: their sizes and buttons, their
// answers to clicks and keys, greying the dialogue underneath, replacing an
// open box, and typing with its limits.
#include "ui/boxes.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "loop/input.h"
#include "media/assets.h"
#include "platform/input.h"
#include "render/fonts.h"
#include "widget_test.h"

namespace {

class BoxesTest : public TWidgetTest {
 protected:
  // A button's answer: the pointer on its centre with the left button down.
  static std::string Click(TDialogueBox& b, size_t button, int mouseButton = 1) {
    const TGadget& g = *b.box->gadgetList[button];
    Sample(g.x + 48, g.y + 12, mouseButton);
    return b.Check();
  }
};

struct TBoxCase {
  int buttons, width;
  const char* text;
  int boxWidth, boxHeight;
  std::vector<int> buttonLefts;  // from the box's left edge
};

TEST_F(BoxesTest, AMessageBoxFitsItsButtonsAndItsWrappedText) {
  // 9 letters make a 90-pixel word: two words to a row of 272.
  const std::string word = "abcdefghi";
  // Three words alone take 270 of the 272 pixels, too many once the spaces are added, so the five
  // words wrap as 2, 2 and 1. The 272 is the 320 box less a margin of 24 on each side.
  const std::string threeRows = word + " " + word + " " + word + " " + word + " " + word;
  ASSERT_EQ(GetMainFontRows(threeRows, 272), 3);
  // Buttons are 96 wide with 16 between them. One needs 96 + 48 = 144 with the margins and two
  // need 208 + 48 = 256, so the requested 100 and 200 grow to that. In wider boxes the row is
  // centred: (440 - 208) / 2 = 116, and the second button starts 112 further on. Each text row
  // after the first adds 24 to the height, so three rows give 168.
  const TBoxCase cases[] = {
      {1, 100, "Hi", 144, 120, {24}},
      {2, 200, "Hi", 256, 120, {24, 136}},
      {1, 320, "Hi", 320, 120, {112}},
      {2, 440, "Delete?", 440, 120, {116, 228}},
      {1, 320, threeRows.c_str(), 320, 168, {112}},
  };
  for (const TBoxCase& c : cases) {
    // Two captions are passed even when one button is asked for: the count decides how many are
    // made.
    TDialogueBox::Create("ERR", c.text, "Delete|Cancel", c.buttons, c.width);
    ASSERT_TRUE(dialogueBox);
    const TDialogue& box = *dialogueBox->box;
    EXPECT_EQ(box.width, c.boxWidth) << c.width;
    EXPECT_EQ(box.height, c.boxHeight) << c.width;
    EXPECT_EQ(box.x, (1024 - c.boxWidth) / 2);
    EXPECT_EQ(box.y, (768 - c.boxHeight) / 2);
    EXPECT_EQ(box.showBack, 1);
    ASSERT_EQ(box.gadgetList.size(), c.buttonLefts.size());
    for (size_t k = 0; k < c.buttonLefts.size(); ++k) {
      const TGadget& b = *box.gadgetList[k];
      EXPECT_EQ(b.id, "BUT" + std::to_string(k + 1));
      EXPECT_EQ(b.x - box.x, c.buttonLefts[k]) << c.width << " button " << k;
      EXPECT_EQ(b.y - box.y, c.boxHeight - 48);
      EXPECT_EQ(b.width, 96);
      EXPECT_EQ(b.height, 24);
      EXPECT_EQ(b.label, k == 0 ? "Delete" : "Cancel");
    }
  }
}

TEST_F(BoxesTest, AMessageBoxAnswersItsButtonsEnterAndEscape) {
  TDialogueBox::Create("DEL", "Delete?", "Delete|Cancel", 2, 440);
  TDialogueBox& b = *dialogueBox;
  EXPECT_EQ(b.id, "DEL");
  Sample(0, 0, 0);
  EXPECT_EQ(b.Check(), "");
  EXPECT_EQ(Click(b, 0), "BUT1");
  EXPECT_EQ(Click(b, 0), "BUT1") << "again while the button stays down";
  EXPECT_EQ(Click(b, 1, 2), "BUT2") << "the right button";
  EXPECT_EQ(Click(b, 1, 3), "");
  // Takes the pointer off the buttons, since a click there would answer before the key does.
  Sample(0, 0, 0);
  backend->TapKey(13);
  EXPECT_EQ(b.Check(), "OK");
  EXPECT_EQ(b.Check(), "") << "the press is consumed";
  backend->TapKey(27);
  EXPECT_EQ(b.Check(), "X");
  // A button under the pointer wins over a key.
  backend->TapKey(27);
  EXPECT_EQ(Click(b, 1), "BUT2");
}

TEST_F(BoxesTest, AMessageBoxGreysTheDialogueAndClosingWakesIt) {
  dialogue = TDialogue::Create(400, 300, 1);
  dialogue->AddGadget("LOAD", GADGET_BUTTON, 0, 0, 96, 24, 0, "Load", 0, {});
  dialogue->active = 0;  // as the mapping dialog's capture leaves it
  TDialogueBox::Create("ERR", "No.", "OK", 1, 320);
  EXPECT_EQ(dialogue->active, 0);
  // This point lies on LOAD, which starts at the dialogue's corner, so the empty answer comes from
  // the dialogue being inactive and not from a missed click.
  Sample(dialogue->x + 5, dialogue->y + 5, 1);
  EXPECT_EQ(dialogue->Check(), "");
  dialogueBox->Close();
  EXPECT_FALSE(dialogueBox);
  // A message box sets the flag to 1 although it was 0 before; an input box puts back the value it
  // found.
  EXPECT_EQ(dialogue->active, 1) << "closing always wakes it";
}

TEST_F(BoxesTest, AMessageBoxOpensOnlyOnceTheButtonIsUpAndForgetsEarlierKeys) {
  backend->TapKey(13);
  HoldMouse(10, 10, 1, 150);
  const uint32_t before = backend->now;
  TDialogueBox::Create("ERR", "No.", "OK", 1, 320);
  EXPECT_GE(backend->now - before, 150u);
  // With no button down and the pointer in the corner, only the Enter tapped before the box opened
  // could still give an answer.
  Sample(0, 0, 0);
  EXPECT_EQ(dialogueBox->Check(), "");
}

TEST_F(BoxesTest, ANewBoxOverAnOpenOneClosesItFirst) {
  dialogue = TDialogue::Create(400, 300, 1);
  TInputBox::Create("NEW", "Name?", "", 15, "");
  TInputBox::Create("EDI", "New name?", "Bob", 15, "");
  EXPECT_EQ(inputBox->id, "EDI");
  EXPECT_EQ(dialogue->active, 0);
  inputBox->Close();
  EXPECT_FALSE(inputBox);
  // Had the second box saved the flag while the first was still open, it would have saved 0 and
  // left the dialogue asleep here.
  EXPECT_EQ(dialogue->active, 1) << "the flag from before the first box";

  TDialogueBox::Create("ERR", "One", "OK", 1, 320);
  TDialogueBox::Create("DEL", "Two", "Delete|Cancel", 2, 440);
  EXPECT_EQ(dialogueBox->id, "DEL");
  // Closing the first box wakes the dialogue, so the second must grey it after that close, not
  // before.
  EXPECT_EQ(dialogue->active, 0);
  dialogueBox->Close();
  EXPECT_EQ(dialogue->active, 1);
}

TEST_F(BoxesTest, AnInputBoxIsSizedByItsLimitOrItsPrompt) {
  TInputBox::Create("NEW", "Name?", "", 15, "");
  TInputBox& b = *inputBox;
  // Each allowed character gets 20 pixels, and the margins add 48: 348 for a limit of 15.
  EXPECT_EQ(b.w, 20 * 15 + 48);
  EXPECT_EQ(b.h, 168);
  EXPECT_EQ(b.x, (1024 - 348) / 2);
  EXPECT_EQ(b.y, (768 - 168) / 2);
  const TDialogue& box = *b.box;
  EXPECT_EQ(box.x, b.x);
  ASSERT_EQ(box.labelList.size(), 1u);
  EXPECT_EQ(box.labelList[0]->x, b.x + 174);
  EXPECT_EQ(box.labelList[0]->y, b.y + 24);
  ASSERT_EQ(box.gadgetList.size(), 2u);
  EXPECT_EQ(box.gadgetList[0]->id, "OK");
  // The two buttons and their gap span 208, so the row starts 104 left of the middle at 174 and
  // Cancel starts 8 right of it.
  EXPECT_EQ(box.gadgetList[0]->x - b.x, 174 - 104);
  EXPECT_EQ(box.gadgetList[1]->id, "X");
  EXPECT_EQ(box.gadgetList[1]->label, "Cancel");
  EXPECT_EQ(box.gadgetList[1]->x - b.x, 174 + 8);
  EXPECT_EQ(box.gadgetList[1]->y - b.y, 120);

  // A prompt wider than the limit's letters sets the width.
  const std::string prompt(40, 'a');
  // The references b and box belong to the box replaced here, so the width is read through
  // inputBox again. Forty letters of 10 pixels outdo the 5 * 20 of the limit.
  TInputBox::Create("NEW", prompt, "", 5, "");
  EXPECT_EQ(inputBox->w, 400 + 48);
}

class InputBoxTest : public BoxesTest {
 protected:
  void Open(const std::string& text, int maxLength = 15, const std::string& valid = "") {
    TInputBox::Create("NEW", "Name?", text, maxLength, valid);
    Sample(0, 0, 0);
  }
  // Types the characters, one tick each, and returns the last answer.
  std::string Type(const std::vector<int>& codes) {
    std::string answer;
    for (int c : codes) {
      // Goes straight to the input layer, not through the backend's script. The box takes one
      // character a tick, hence a Check after each.
      plat::input::TypeChar(c);
      answer = inputBox->Check();
    }
    return answer;
  }
  std::string Key(int key) {
    backend->TapKey(key);
    return inputBox->Check();
  }
  std::string Text() const { return inputBox->text; }
};

TEST_F(InputBoxTest, EscapeClearsTheTextThenCancels) {
  Open("");
  Type({'A', 'n', 'n'});
  EXPECT_EQ(Text(), "Ann");
  EXPECT_EQ(Key(27), "");
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(Key(27), INPUT_CANCELLED);
}

TEST_F(InputBoxTest, OkEnterAndCancelAnswer) {
  struct TAnswerCase {
    const char* text;
    int key;  // 0: click the button instead
    size_t button;
    const char* answer;
  };
  // An empty text counts as cancelled even when confirmed. In the last row the text equals the
  // cancel answer itself and comes back as that same value.
  const TAnswerCase cases[] = {
      {"Ann", 13, 0, "Ann"},          {"", 13, 0, INPUT_CANCELLED},
      {"Ann", 0, 0, "Ann"},           {"", 0, 0, INPUT_CANCELLED},
      {"Ann", 0, 1, INPUT_CANCELLED}, {INPUT_CANCELLED, 13, 0, INPUT_CANCELLED},
  };
  for (const TAnswerCase& c : cases) {
    Open(c.text);
    std::string answer;
    if (c.key) {
      answer = Key(c.key);
    } else {
      const TGadget& g = *inputBox->box->gadgetList[c.button];
      Sample(g.x + 10, g.y + 10, 2);
      answer = inputBox->Check();
    }
    EXPECT_EQ(answer, c.answer) << c.text << " " << c.key << " " << c.button;
  }
}

TEST_F(InputBoxTest, TheTextNeverPassesItsLimitAndBackspaceRemovesOne) {
  Open("Bo", 4);
  Type({'b', 'y', 'x', 'z', 'z'});
  EXPECT_EQ(Text(), "Boby");
  Type({8});
  EXPECT_EQ(Text(), "Bob");
  // The '!' fills the text to four characters, four backspaces empty it, and the fifth finds
  // nothing to remove.
  Type({'!', 8, 8, 8, 8, 8});
  EXPECT_EQ(Text(), "");
  // An initial text longer than the limit is kept whole; typing adds only
  // once it is shorter than the limit.
  Open("Bartholomew", 4);
  EXPECT_EQ(Text(), "Bartholomew");
  Type({'s'});
  EXPECT_EQ(Text(), "Bartholomew");
  // Seven backspaces cut 11 letters to 4, which is still the limit, so the 's' is refused. One
  // more backspace makes room for it.
  Type({8, 8, 8, 8, 8, 8, 8, 's'});
  EXPECT_EQ(Text(), "Bart");
  Type({8, 's'});
  EXPECT_EQ(Text(), "Bars");
}

TEST_F(InputBoxTest, OnlyDrawableAndAllowedCharactersAreTaken) {
  Open("");
  // Space (32) and '~' (126) are the ends of the accepted range, with 31 and 127 just outside.
  // Codes 13 and 27 arrive as characters here, not as key presses, and add nothing.
  Type({9, 13, 27, 127, 200, 233, 31, '~', ' '});
  EXPECT_EQ(Text(), "~ ");
  Open("", 15, "0123456789");
  Type({'1', 'a', '2', '-'});
  EXPECT_EQ(Text(), "12");
}

TEST_F(InputBoxTest, OneCharacterATickAndNoneFromBeforeTheBoxOpened) {
  backend->TypeText("early");
  GetMouse();
  Open("");
  EXPECT_EQ(inputBox->Check(), "");
  EXPECT_EQ(Text(), "");
  // Both characters arrive together; the second has to stay queued until the next Check.
  backend->TypeText("ab");
  GetMouse();
  inputBox->Check();
  EXPECT_EQ(Text(), "a");
  inputBox->Check();
  EXPECT_EQ(Text(), "ab");
}

TEST_F(InputBoxTest, ClosingPutsBackTheDialoguesOwnFlag) {
  dialogue = TDialogue::Create(400, 300, 1);
  dialogue->active = 0;
  Open("");
  inputBox->Close();
  EXPECT_EQ(dialogue->active, 0);
  dialogue->active = 1;
  Open("");
  EXPECT_EQ(dialogue->active, 0);
  inputBox->Close();
  EXPECT_EQ(dialogue->active, 1);
}

TEST_F(InputBoxTest, DrawShowsTheTextWithItsCaretBelowThePrompt) {
  Open("Ann");
  inputBox->Draw();
  const auto texts = Texts();
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Name?");
  bool caret = false;
  // The font's frames start at the space, code 32, so the underscore (95) is frame 63.
  for (const plat::TDrawCall& call : CallsOf(imgFontSmall))
    caret |= call.frame == '_' - 32 && call.y == inputBox->y + 72;
  EXPECT_TRUE(caret);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Ann_"), texts.end());
}

TEST_F(BoxesTest, AMessageBoxDrawsItsTextInsideTheMargin) {
  TDialogueBox::Create("ERR", "No set", "OK", 1, 320);
  dialogueBox->Draw();
  // The caption first, with the box's dialogue, then the message.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"OK", "No set"}));
  const auto glyphs = CallsOf(imgFontSmall);
  // Glyphs 0 and 1 are the caption's "OK", so index 2 is the first letter of the message.
  EXPECT_EQ(glyphs[2].x, dialogueBox->box->x + 24);
  EXPECT_EQ(glyphs[2].y, dialogueBox->box->y + 24);
}

}  // namespace
