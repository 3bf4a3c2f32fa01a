#include "ui/boxes.h"

#include <algorithm>

#include "loop/input.h"
#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "render/fonts.h"

std::unique_ptr<TDialogueBox> dialogueBox;
std::unique_ptr<TInputBox> inputBox;

namespace {

constexpr int KEY_BACKSPACE = 8;

constexpr int BUTTON_WIDTH = 96;
constexpr int BUTTON_GAP = 16;
// The boxes keep their texts and buttons this far inside their edges.
constexpr int MARGIN = 24;
constexpr int ROW = 24;
constexpr int INPUT_BOX_HEIGHT = 168;
// The typed text's top, between the prompt and the buttons.
constexpr int INPUT_TEXT_TOP = 72;

// The part of `captions` before its first "|", removed with the "|".
std::string TakeCaption(std::string& captions) {
  const size_t bar = captions.find('|');
  std::string caption = captions.substr(0, bar);
  captions.erase(0, bar == std::string::npos ? bar : bar + 1);
  return caption;
}

// A character the text may hold: one the main font has a glyph for.
bool Drawable(int c) {
  return c >= 32 && c - 32 < FONT_GLYPHS_SMALL;
}

}  // namespace

void TDialogueBox::Create(const std::string& id, const std::string& text,
                          const std::string& captions, int buttons, int width) {
  // Closing the old box puts the dialogue underneath back as it found it.
  if (dialogueBox) dialogueBox->Close();
  auto created = std::make_unique<TDialogueBox>();
  const int row = BUTTON_WIDTH * buttons + BUTTON_GAP * (buttons - 1);
  if (row > width - 2 * MARGIN) width = row + 2 * MARGIN;
  const int rows = GetMainFontRows(text, width - 2 * MARGIN);
  const int height = ROW * rows + 4 * MARGIN;
  created->box = TDialogue::Create(width, height, 1);
  std::string rest = captions + "|";
  int left = (width - row) / 2;
  for (int k = 1; k <= buttons; ++k, left += BUTTON_WIDTH + BUTTON_GAP) {
    created->box->AddGadget("BUT" + std::to_string(k), GADGET_BUTTON, left, height - 2 * MARGIN,
                            BUTTON_WIDTH, ROW, 0, TakeCaption(rest), 0, {});
  }
  created->id = id;
  created->text = text;
  if (dialogue) dialogue->active = 0;
  dialogueBox = std::move(created);
  MouseRelease();
  FlushAll();
}

void TDialogueBox::Draw() const {
  if (!box) return;
  box->Draw();
  DrawMainFontWrap(text, box->x + MARGIN, box->y + MARGIN, box->width - 2 * MARGIN, 0);
}

std::string TDialogueBox::Check() {
  std::string answer = box ? box->Check() : "";
  if (!answer.empty()) return answer;
  if (plat::KeyHit(plat::KEY_ENTER) > 0) return "OK";
  if (plat::KeyHit(plat::KEY_ESCAPE) > 0) return "X";
  return "";
}

void TDialogueBox::Close() {
  if (dialogue) dialogue->active = 1;
  box.reset();
  // The global may own this box: it is dropped last, once nothing of it is
  // needed any more.
  std::unique_ptr<TDialogueBox> self;
  if (dialogueBox.get() == this) self = std::move(dialogueBox);
  MouseRelease();
  FlushAll();
}

int TInputBox::Create(const std::string& id, const std::string& prompt, const std::string& text,
                      int maxLength, const std::string& validChars) {
  // Closing the old box first gives back the dialogue's own flag, which the
  // new box then keeps.
  if (inputBox) inputBox->Close();
  auto created = std::make_unique<TInputBox>();
  TInputBox& b = *created;
  b.w = GetMainFontWidth("W") * maxLength + 2 * MARGIN;
  const int promptWidth = GetMainFontWidth(prompt) + 2 * MARGIN;
  if (promptWidth > b.w) b.w = promptWidth;
  b.h = INPUT_BOX_HEIGHT;
  b.x = (scrWidth - b.w) / 2;
  b.y = (scrHeight - b.h) / 2;
  b.id = id;
  // The limit is only for typing: a longer starting text is kept whole.
  b.text = text;
  b.maxLength = maxLength;
  b.box = TDialogue::Create(b.w, b.h, 1);
  b.box->AddLabel(prompt, b.w / 2, MARGIN, ALIGN_CENTRE, ALIGN_START);
  b.box->AddGadget("OK", GADGET_BUTTON, b.w / 2 - BUTTON_WIDTH - 8, b.h - 2 * MARGIN, BUTTON_WIDTH,
                   ROW, 0, "OK", 0, {});
  b.box->AddGadget("X", GADGET_BUTTON, b.w / 2 + 8, b.h - 2 * MARGIN, BUTTON_WIDTH, ROW, 0,
                   "Cancel", 0, {});
  b.validChars = validChars;
  if (dialogue) {
    b.dialogueActive = dialogue->active;
    dialogue->active = 0;
  }
  inputBox = std::move(created);
  FlushAll();
  return 0;
}

void TInputBox::Draw() const {
  if (!box) return;
  box->Draw();
  DrawMainFont(text + "_", x + w / 2, y + INPUT_TEXT_TOP, ALIGN_CENTRE, ALIGN_START);
}

std::string TInputBox::Check() {
  const std::string answer = box ? box->Check() : "";
  bool done = false;
  if (answer.empty()) {
    if (plat::KeyHit(plat::KEY_ENTER) > 0) {
      done = true;
    } else if (plat::KeyHit(plat::KEY_ESCAPE) > 0) {
      if (text.empty()) {
        done = true;
      } else {
        text.clear();
      }
    } else {
      const int c = plat::GetChar();
      if (Drawable(c)) {
        if (int(text.size()) < maxLength &&
            (validChars.empty() || validChars.find(char(c)) != std::string::npos))
          text.push_back(char(c));
      } else if (c == KEY_BACKSPACE && !text.empty()) {
        text.pop_back();
      }
    }
  } else if (answer == "OK") {
    done = true;
  } else if (answer == "X") {
    text.clear();
    done = true;
  }
  if (!done) return "";
  if (text.empty()) text = INPUT_CANCELLED;
  return text;
}

void TInputBox::Close() {
  if (dialogue) dialogue->active = dialogueActive;
  box.reset();
  std::unique_ptr<TInputBox> self;
  if (inputBox.get() == this) self = std::move(inputBox);
  MouseRelease();
}
