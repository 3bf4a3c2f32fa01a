// The two modal boxes laid over the front end, each on a dialogue of its
// own: the message box (a word-wrapped message and one or more buttons) and
// the text-entry box (a prompt, one line of typed text, OK and Cancel).
// While a box is open the dialogue underneath is inactive: greyed and deaf.
#pragma once

#include <memory>
#include <string>

#include "ui/dialogue.h"

// The text-entry box's answer for Cancel, Escape on an empty text, and OK
// or Enter on an empty text.
inline constexpr const char* INPUT_CANCELLED = "<CANCELLED>";

class TDialogueBox {
 public:
  std::string id;    // the owner's tag for the question, returned unchanged
  std::string text;  // the message
  std::unique_ptr<TDialogue> box;

  // Opens the box in dialogueBox (closing one still open first): the
  // message wrapped to width - 48, `buttons` buttons of 96 pixels with the
  // "|"-separated captions, the width grown to fit them. Greys the open
  // dialogue, waits for the mouse buttons to be released and discards
  // pending input.
  static void Create(const std::string& id, const std::string& text, const std::string& captions,
                     int buttons, int width);
  void Draw() const;
  // "BUT" + k while button k is under a held left or right button, "OK" for
  // a new Enter press, "X" for a new Escape press, else "".
  std::string Check();
  // Makes the dialogue underneath active, drops the box, waits for the mouse
  // buttons to be released and discards pending input.
  void Close();
};

class TInputBox {
 public:
  std::string id;  // the owner's tag for the question
  int x = 0, y = 0, w = 0, h = 0;
  std::string text;  // typed so far
  int maxLength = 0;
  std::unique_ptr<TDialogue> box;
  int dialogueActive = 0;  // the active flag of the dialogue underneath
  std::string validChars;  // empty: every printable character

  // Opens the box in inputBox (closing one still open first) with the
  // prompt, the initial text (kept whole, also when longer than maxLength)
  // and OK and Cancel; greys the open dialogue, keeping its flag, and
  // discards pending input.
  static int Create(const std::string& id, const std::string& prompt, const std::string& text,
                    int maxLength, const std::string& validChars);
  // The box, then the text with its caret.
  void Draw() const;
  // "" while the box stays open; the text on OK or Enter; INPUT_CANCELLED on
  // Cancel, or on OK, Enter or Escape with an empty text. Escape on a text
  // empties it. Takes at most one typed character per tick: printable ones
  // (of validChars when it is not empty) up to maxLength, Backspace removes
  // the last.
  std::string Check();
  // Puts back the dialogue's active flag, drops the box and waits for the
  // mouse buttons to be released.
  void Close();
};

// The open message box and text-entry box, or none.
extern std::unique_ptr<TDialogueBox> dialogueBox;
extern std::unique_ptr<TInputBox> inputBox;
