/*
 * Runs the profile list as a per-tick state machine. An open message box is answered first, then
 * an open text-entry box, then the dialogue itself, whose buttons either act at once or open one
 * of those boxes. The box's id carries the pending action to a later tick, while the chosen row
 * waits in a shared temporary value. That row is an index into a freshly fetched name list, so it
 * is dropped whenever a profile is added, renamed or removed.
 */
#include "ui/profile_dialog.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "loop/input.h"
#include "loop/loop.h"
#include "platform/input.h"
#include "startup/config_paras.h"
#include "startup/paths.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"

namespace {

constexpr int ERROR_WIDTH = 320;
constexpr int DELETE_WIDTH = 440;
const char PRESENT[] = "A profile with that name already exists.  Please enter a different name.";

// The selected row of the sorted name list, -1 for none; kept where the
// dialogs keep their values.
int& selected = tempVars[0];

void Refuse(const std::string& text) {
  TDialogueBox::Create("ERR", text, "OK", 1, ERROR_WIDTH);
}

// The refusal for an action that needs a selected row.
void NeedARow(const std::string& verb) {
  if (TProfile::Count() == 0) {
    Refuse(verb == "delete"
               ? "There are no profiles available to delete."
               : "There are no profiles available to " + verb + ".  Please create a new one.");
  } else {
    Refuse("Please select the profile you want to " + verb + ".");
  }
}

// Must hold before names[selected] is read: with three names rows 0 to 2 pass, while -1 and any
// row of an empty list fail.
bool HasSelection(const std::vector<std::string>& names) {
  return selected >= 0 && selected < int(names.size());
}

// No row selected, and none shown selected either.
void Deselect() {
  selected = -1;
  if (dialogue) dialogue->Update("LST", -1, "", {});
}

// The list shows the profiles as they now are; "*" empties it.
void ShowNames() {
  std::vector<std::string> names = TProfile::ObtainNameList();
  if (names.empty()) names = {"*"};
  dialogue->Update("LST", 0, "", names);
  selected = -1;
}

// The profile stays owned by profileList, so use the pointer before that list changes.
const TProfile* Named(const std::string& name) {
  for (const auto& each : TProfile::profileList)
    if (each->name == name) return each.get();
  return nullptr;
}

// Why a typed name cannot be taken, "" when it can; `self` is the profile
// being renamed.
std::string NameRefusal(const std::string& name, const TProfile* self) {
  if (TProfile::Present(name)) return PRESENT;
  return ProfileNameRefusal(name, self);
}

void Leave() {
  dialogue.reset();
  menu = TMenu::Create(MENU_START, 8, 8, -1, -1);
  gameState = STATE_START_MENU;
  // Drops input still pending, so the click or Escape that closed the dialogue does not also act
  // on the new menu.
  FlushAll();
}

void LoadSelected(const std::vector<std::string>& names) {
  TProfile::Load(names[size_t(selected)]);
  MouseRelease();
}

void ActOn(const std::string& answer) {
  // A list answer such as "LSTL*3" splits at the star into the id LSTL and row 3; without a star,
  // substr runs to the end and the whole answer is the id.
  const size_t star = answer.find('*');
  const std::string id = answer.substr(0, star);
  const std::vector<std::string> names = TProfile::ObtainNameList();
  if (id == "LSTL") {
    const int row = std::atoi(answer.c_str() + star + 1);
    // Choosing a row once selects it, choosing it again loads it. The test must come before
    // selected is overwritten, or the first choice would load too.
    if (row == selected && HasSelection(names)) {
      LoadSelected(names);
    } else if (row < int(names.size())) {
      // With no profiles, row 0 fails the bound above (0 < 0), so nothing becomes selected.
      selected = row;
    }
  } else if (id == "SEL") {
    if (HasSelection(names)) {
      LoadSelected(names);
    } else {
      NeedARow("load");
    }
  } else if (id == "NEW") {
    if (TProfile::Count() == 0) {
      TInputBox::Create("NEW", "Please amend the name for your first profile", username,
                        PROFILE_NAME_LIMIT, "");
    } else {
      TInputBox::Create("NEW", "Please enter the name for your profile", "", PROFILE_NAME_LIMIT,
                        "");
    }
  } else if (id == "EDI") {
    if (HasSelection(names)) {
      TInputBox::Create("EDI", "Please enter the new name for the profile", names[size_t(selected)],
                        PROFILE_NAME_LIMIT, "");
    } else {
      NeedARow("rename");
    }
  } else if (id == "DEL") {
    if (HasSelection(names)) {
      TDialogueBox::Create(
          "DEL", "Are you sure you want to delete the profile '" + names[size_t(selected)] + "' ?",
          "Delete|Cancel", 2, DELETE_WIDTH);
    } else {
      NeedARow("delete");
    }
  } else if (id == "OK") {
    Leave();
  }
  // The list's arrows and scroll bar have done their work inside the
  // dialogue.
}

void AnswerMessageBox() {
  const std::string answer = dialogueBox->Check();
  if (answer.empty()) return;
  const std::vector<std::string> names = TProfile::ObtainNameList();
  // Checking the id keeps the OK of a plain refusal from deleting the selected profile; that
  // answer, like Cancel, just closes the box.
  if (dialogueBox->id == "DEL" && (answer == "OK" || answer == "BUT1") && HasSelection(names)) {
    TProfile::Kill(names[size_t(selected)]);
    ShowNames();
  }
  dialogueBox->Close();
}

void AnswerInputBox() {
  const std::string answer = inputBox->Check();
  if (answer.empty()) return;
  // Copied first because the id is still needed after the box is closed.
  const std::string id = inputBox->id;
  inputBox->Close();
  // Cancelling changes nothing, the selection included.
  if (answer == INPUT_CANCELLED) return;
  const std::vector<std::string> names = TProfile::ObtainNameList();
  if (id == "NEW") {
    const std::string refusal = NameRefusal(answer, nullptr);
    if (refusal.empty()) {
      TProfile::Load(answer);
      ShowNames();
    } else {
      // A refused new name also drops the selection, whereas a refused rename keeps it, so the
      // same row can be tried again.
      Deselect();
      Refuse(refusal);
    }
  } else if (id == "EDI" && HasSelection(names)) {
    // Refers into the local copy of the names, so it stays valid while Rename changes the profile.
    const std::string& old = names[size_t(selected)];
    // Its own name is present, so refused; its own file name is not.
    const std::string refusal = NameRefusal(answer, Named(old));
    if (refusal.empty()) {
      TProfile::Rename(old, answer);
      ShowNames();
    } else {
      Refuse(refusal);
    }
  }
}

}  // namespace

int CreateProfileDialogue() {
  // tempVars is shared with other dialogues, so a value left there could pass for a row.
  selected = -1;
  const std::vector<std::string> names = TProfile::ObtainNameList();
  dialogue = TDialogue::Create(400, 272, 1);
  dialogue->AddGadget("SEL", GADGET_BUTTON, 280, 24, 96, 24, 0, "Load", 0, {});
  dialogue->AddGadget("NEW", GADGET_BUTTON, 280, 84, 96, 24, 0, "Create", 0, {});
  dialogue->AddGadget("EDI", GADGET_BUTTON, 280, 124, 96, 24, 0, "Rename", 0, {});
  dialogue->AddGadget("DEL", GADGET_BUTTON, 280, 164, 96, 24, 0, "Delete", 0, {});
  dialogue->AddGadget("OK", GADGET_BUTTON, 280, 224, 96, 24, 0, "Done", 0, {});
  dialogue->AddGadget("LST", GADGET_LIST, 24, 24, 240, 224, 0, "", 0, names);
  return 0;
}

int CheckProfileDialogue() {
  // Leave resets the dialogue, so a further call finds none and does nothing.
  if (!dialogue) return 0;
  // While a box is open the dialogue is deaf and its answer empty.
  const std::string answer = dialogue->Check();
  if (dialogueBox) {
    AnswerMessageBox();
  } else if (inputBox) {
    AnswerInputBox();
  } else if (!answer.empty()) {
    ActOn(answer);
  } else if (plat::KeyHit(plat::KEY_ESCAPE)) {
    Leave();
  }
  return 0;
}
