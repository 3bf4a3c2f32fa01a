// The widgets on a real window, driven by the real pointer and keyboard
// through xdotool: the main menu lit under the pointer with its help line
// and answering a click, a dialogue of every gadget kind, a message box
// answering its button over the greyed dialogue, and the text-entry box
// taking typed text. Each test runs on an X server of its own, so no other
// test's window catches the pointer or the keys; each frame it looks at is
// kept as a PNG in the build folder. Skipped without Xvfb, xdotool or the
// generated data.
#include "window_fixture.h"

namespace {

class WidgetWindowTest : public TWindowTest {};

TEST_F(WidgetWindowTest, TheMainMenuLightsTheItemUnderThePointerAndAnswersItsClick) {
  menu = TMenu::Create(MENU_MAIN, 8, 8, -1, -1);
  const int itemX = menu->x + menu->width / 2, item3 = menu->y + 2 * menu->spacing;
  PointAt(itemX, item3 + 20);
  Keep("main_menu_hover");
  // The third button is green and the others blue, at the panel's inner
  // left, clear of the label.
  const uint32_t lit = Pixel(menu->x + 6, item3 + 20);
  EXPECT_GT(Green(lit), Red(lit) + 40) << std::hex << lit;
  EXPECT_GT(Green(lit), Blue(lit) + 20) << std::hex << lit;
  const uint32_t plain = Pixel(menu->x + 6, menu->y + 20);
  EXPECT_GT(Blue(plain), Green(plain)) << std::hex << plain;
  // The help line at the bottom left, only while an item is under the
  // pointer.
  EXPECT_GT(Bright(16, 768 - 40, 16 + GetMainFontWidth(menuHelp[MENU_MAIN][2]), 768 - 16), 200);

  int answer = 0;
  const pid_t click = Click();
  EXPECT_TRUE(RunUntil([&] { return (answer = menu->Check()) != 0; }));
  Finish(click);
  EXPECT_EQ(answer, 3);

  PointAt(itemX, menu->y + menu->spacing - 4);  // the gap below item 1
  Keep("main_menu_gap");
  EXPECT_EQ(Bright(16, 768 - 40, 500, 768 - 16), 0);
}

// A dialogue with a gadget of every kind the screens use.
void OpenGadgetDialogue() {
  dialogue = TDialogue::Create(560, 344, 1);
  TDialogue& d = *dialogue;
  d.AddGadget("RES", GADGET_SELECTOR, 216, 24, 320, 24, 0, "1024 x 768 (60 Hz)", 0, {});
  d.AddLabel("Resolution", 24, 24, ALIGN_START, ALIGN_START);
  d.AddGadget("HUD", GADGET_SLIDER, 216, 64, 320, 24, 70, "", 100, {});
  d.AddLabel("HUD Transparency", 24, 64, ALIGN_START, ALIGN_START);
  d.AddGadget("DUS", GADGET_CHECKBOX, 216, 104, 24, 24, 1, "", 0, {});
  d.AddLabel("Show Dust", 24, 104, ALIGN_START, ALIGN_START);
  d.AddGadget("LST", GADGET_LIST, 24, 144, 300, 128, 0, "", 0,
              {"Anna", "Bertil", "Cleo", "Dag", "Eira", "Folke"});
  d.Update("LST", 1, "", {});
  d.AddGadget("UP", GADGET_BUTTON, 344, 144, 24, 24, 0, "|U", 0, {});
  d.AddGadget("DN", GADGET_BUTTON, 376, 144, 36, 24, 0, "|D", 0, {});
  d.AddGadget("OK", GADGET_BUTTON, 344, 296, 96, 24, 0, "OK", 0, {});
  d.AddGadget("X", GADGET_BUTTON, 448, 296, 96, 24, 0, "Cancel", 0, {});
}

TEST_F(WidgetWindowTest, AMessageBoxOverTheGreyedDialogueAnswersItsButton) {
  OpenGadgetDialogue();
  const TGadget& ok = *dialogue->gadgetList[6];
  PointAt(ok.x + 48, ok.y + 12);
  Keep("dialogue");
  const uint32_t lit = Pixel(ok.x + 4, ok.y + 12);
  EXPECT_GT(Green(lit), Red(lit) + 40) << std::hex << lit;

  TDialogueBox::Create("DEL", "Are you sure you want to delete the profile Bertil?",
                       "Delete|Cancel", 2, 440);
  const TGadget& cancel = *dialogueBox->box->gadgetList[1];
  PointAt(cancel.x + 48, cancel.y + 12);
  Keep("message_box");
  // The dialogue underneath is greyed: no green under the pointer there.
  const uint32_t greyed = Pixel(ok.x + 4, ok.y + 12);
  EXPECT_LT(Green(greyed), 100) << std::hex << greyed;
  EXPECT_EQ(dialogue->Check(), "");

  std::string answer;
  const pid_t click = Click();
  EXPECT_TRUE(RunUntil([&] { return !(answer = dialogueBox->Check()).empty(); }));
  EXPECT_EQ(answer, "BUT2");
  EXPECT_EQ(dialogueBox->id, "DEL");
  dialogueBox->Close();
  Finish(click);
  EXPECT_EQ(dialogue->active, 1);
}

TEST_F(WidgetWindowTest, TheInputBoxTakesTypedTextAndEnter) {
  OpenGadgetDialogue();
  TInputBox::Create("NEW", "Enter a name for the new profile", "", 15, "");
  PointAt(inputBox->x + inputBox->w / 2, inputBox->y + 100);
  const pid_t typing = Xdo({"type", "--delay", "40", "Nubb 7"}, false);
  EXPECT_TRUE(RunUntil([&] {
    inputBox->Check();
    return inputBox->text == "Nubb 7";
  })) << inputBox->text;
  Finish(typing);
  Keep("input_box");
  EXPECT_GT(
      Bright(inputBox->x + 24, inputBox->y + 72, inputBox->x + inputBox->w - 24, inputBox->y + 96),
      100);

  std::string answer;
  Xdo({"key", "Return"});
  EXPECT_TRUE(RunUntil([&] { return !(answer = inputBox->Check()).empty(); }));
  EXPECT_EQ(answer, "Nubb 7");
  inputBox->Close();
  EXPECT_EQ(dialogue->active, 1);
}

}  // namespace
