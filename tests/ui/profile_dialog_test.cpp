// The profile manager: its layout, selecting and loading rows, the refusals
// of actions without a row, deleting with its confirmation, creating and
// renaming through the text-entry box with the names refused, scrolling,
// and leaving for the play menu.
#include "ui/profile_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "dialog_fixture.h"
#include "loop/input.h"
#include "startup/config_paras.h"

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

class ProfileManager : public TDialogTest {
 protected:
  void Open(const Names& profiles) {
    // Load makes a missing profile and makes it current, so the last name given is the current
    // one. With no names the dialogue opens on whatever profiles exist.
    for (const std::string& name : profiles) TProfile::Load(name);
    CreateProfileDialogue();
    ASSERT_TRUE(dialogue);
  }
  // The list is the last gadget in the dialogue. It is looked up on each call, so a test need not
  // hold a reference across a tick that may change the gadgets.
  const TGadget& List() const { return *dialogue->gadgetList.back(); }
  // One tick of the screen with the pointer on a gadget, button held.
  void Click(const std::string& id) {
    Press(*dialogue, id);
    CheckProfileDialogue();
  }
  // A click on the k-th visible row of the list.
  void ClickRow(int k) {
    // Rows are 24 high below a 4-pixel edge, and 12 more aims at the row's middle. k counts from
    // the top row in view, so in a scrolled list it is not the index of the name.
    Sample(List().x + 20, List().y + 4 + 24 * k + 12, 1);
    CheckProfileDialogue();
  }
  void Key(int code) {
    // Puts the pointer in the corner with the button up, so the tick sees the key alone.
    Sample(0, 0, 0);
    backend->TapKey(code);
    CheckProfileDialogue();
  }
  // Types into the open text-entry box, a character a tick, then Enter.
  void Type(const std::string& text, bool clear = false) {
    ASSERT_TRUE(inputBox);
    // Only for a box that holds text: in an empty one Escape cancels the box instead.
    if (clear) Key(27);  // Escape empties the text
    backend->TypeText(text);
    GetMouse();
    // The box takes one character a tick, so Enter has to wait until the whole text is in.
    for (size_t i = 0; i < text.size(); ++i) CheckProfileDialogue();
    Key(13);
  }
  // The message box's text, then the box answered with Enter.
  std::string Answer() {
    // A missing box gives a text that matches no message, so the caller's comparison fails
    // readably instead of crashing.
    if (!dialogueBox) return "<no box>";
    const std::string text = dialogueBox->text;
    Key(13);
    EXPECT_FALSE(dialogueBox);
    EXPECT_EQ(dialogue->active, 1);
    return text;
  }
  // The selected row as an index into the whole sorted list, or -1 for none.
  int Selected() const { return tempVars[0]; }
};

TEST_F(ProfileManager, TheDialogueListsTheNamesSortedWithNoRowSelected) {
  // A leftover value, which opening the dialogue must reset to -1.
  tempVars[0] = 3;
  Open({"bob", "Cy", "Anna"});
  EXPECT_EQ(dialogue->width, 400);
  EXPECT_EQ(dialogue->height, 272);
  EXPECT_EQ(dialogue->x, (1024 - 400) / 2);
  EXPECT_EQ(dialogue->showBack, 1);
  const struct {
    const char* id;
    int type, x, y, w, h;
    const char* label;
  } gadgets[] = {{"SEL", GADGET_BUTTON, 280, 24, 96, 24, "Load"},
                 {"NEW", GADGET_BUTTON, 280, 84, 96, 24, "Create"},
                 {"EDI", GADGET_BUTTON, 280, 124, 96, 24, "Rename"},
                 {"DEL", GADGET_BUTTON, 280, 164, 96, 24, "Delete"},
                 {"OK", GADGET_BUTTON, 280, 224, 96, 24, "Done"},
                 {"LST", GADGET_LIST, 24, 24, 240, 224, ""}};
  // Stops here on a wrong count, as the loop indexes both lists together.
  ASSERT_EQ(dialogue->gadgetList.size(), std::size(gadgets));
  for (size_t i = 0; i < std::size(gadgets); ++i) {
    const TGadget& g = *dialogue->gadgetList[i];
    EXPECT_EQ(g.id, gadgets[i].id);
    EXPECT_EQ(g.gType, gadgets[i].type);
    EXPECT_EQ(g.x - dialogue->x, gadgets[i].x);
    EXPECT_EQ(g.y - dialogue->y, gadgets[i].y);
    EXPECT_EQ(g.width, gadgets[i].w);
    EXPECT_EQ(g.height, gadgets[i].h);
    EXPECT_EQ(g.label, gadgets[i].label);
  }
  // The order is by character code, so capitals come before small letters and "bob" follows "Cy".
  EXPECT_EQ(List().list, (Names{"Anna", "Cy", "bob"}));
  EXPECT_EQ(List().value, -1);
  EXPECT_EQ(Selected(), -1);
}

TEST_F(ProfileManager, AFirstClickSelectsARowAndASecondLoadsIt) {
  Open({"Anna", "Bob", "Cy"});  // Cy is current
  ClickRow(1);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(profile->name, "Cy");
  ClickRow(1);
  EXPECT_EQ(profile->name, "Bob");
  EXPECT_TRUE(dialogue) << "the dialogue stays open";
  EXPECT_EQ(Selected(), 1) << "loading keeps the selection";
  // The list has room for nine rows, so row 5 is inside it but holds no name; the click must
  // neither select nor clear.
  ClickRow(5);  // below the last name
  EXPECT_EQ(Selected(), 1);
  // Row 1 was selected, so this counts as a first click and loads nothing; the Load button does
  // that.
  ClickRow(0);
  Click("SEL");
  EXPECT_EQ(profile->name, "Anna");
  EXPECT_EQ(gameState, STATE_PROFILES);
}

TEST_F(ProfileManager, ActionsWithoutARowAreRefused) {
  const struct {
    const char* id;
    bool profiles;
    const char* text;
  } cases[] = {
      {"SEL", false, "There are no profiles available to load.  Please create a new one."},
      {"SEL", true, "Please select the profile you want to load."},
      {"EDI", false, "There are no profiles available to rename.  Please create a new one."},
      {"EDI", true, "Please select the profile you want to rename."},
      {"DEL", false, "There are no profiles available to delete."},
      {"DEL", true, "Please select the profile you want to delete."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Removes the profiles and the current one left by the case before, so that false really means
    // an empty list.
    TProfile::profileList.clear();
    profile = nullptr;
    Open(c.profiles ? Names{"Anna"} : Names{});
    Click(c.id);
    ASSERT_TRUE(dialogueBox);
    EXPECT_EQ(dialogueBox->id, "ERR");
    EXPECT_EQ(dialogueBox->box->width, 320);
    EXPECT_EQ(dialogueBox->box->gadgetList.at(0)->label, "OK");
    EXPECT_EQ(dialogue->active, 0);
    // Besides the text, Answer checks that the box closes and the dialogue becomes active again.
    EXPECT_EQ(Answer(), c.text);
  }
}

TEST_F(ProfileManager, DeleteAsksFirstAndOnlyDeleteOrEnterDeletes) {
  Open({"Anna", "Bob"});
  // Writes to disk before anything is deleted, as the test looks at the profile's file and not
  // just the list.
  TProfile::Save();
  ClickRow(0);
  // The row is clicked once, before the loop. Cancelling keeps the selection, so Delete finds
  // 'Anna' again in the second round and after it.
  for (const std::string answer : {"Cancel", "Escape"}) {
    SCOPED_TRACE(answer);
    Click("DEL");
    ASSERT_TRUE(dialogueBox);
    EXPECT_EQ(dialogueBox->id, "DEL");
    EXPECT_EQ(dialogueBox->text, "Are you sure you want to delete the profile 'Anna' ?");
    EXPECT_EQ(dialogueBox->box->width, 440);
    if (answer == "Cancel") {
      Press(*dialogueBox->box, "BUT2");
      CheckProfileDialogue();
    } else {
      Key(27);  // goes to the box, not the dialogue
    }
    EXPECT_FALSE(dialogueBox);
    EXPECT_TRUE(dialogue);
    EXPECT_EQ(TProfile::Count(), 2);
  }
  Click("DEL");
  Press(*dialogueBox->box, "BUT1");
  CheckProfileDialogue();
  EXPECT_FALSE(dialogueBox);
  EXPECT_EQ(List().list, (Names{"Bob"}));
  // Had index 0 stayed selected, it would now mean Bob, and a second Delete would be aimed at the
  // wrong profile.
  EXPECT_EQ(Selected(), -1);
  EXPECT_FALSE(fs::exists(pathProfiles + "Anna.profile"));
  EXPECT_EQ(profile->name, "Bob") << "another profile's deletion keeps the current one";

  // The current profile, and the last: the list empties and no profile is
  // current.
  ClickRow(0);
  Click("DEL");
  // Enter in the confirmation counts as Delete.
  Key(13);
  EXPECT_TRUE(List().list.empty());
  EXPECT_FALSE(profile);
  // Create then offers the login name for the first profile.
  Click("NEW");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->text, "Anna");
  EXPECT_EQ(inputBox->maxLength, 15);
  EXPECT_EQ(inputBox->box->labelList.at(0)->text, "Please amend the name for your first profile");
}

TEST_F(ProfileManager, CreateMakesTheNamedProfileCurrentUnlessTheNameIsTaken) {
  Open({"Anna"});
  // Changed after Anna was loaded, so that the new profile can be seen to take its controls from
  // the settings in force.
  currentCtrlConfig[DEVICE_KEYBOARD][0] = 65;
  // Selects a row so that the check for -1 after creating has something to clear.
  ClickRow(0);
  Click("NEW");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->id, "NEW");
  EXPECT_EQ(inputBox->text, "");
  EXPECT_EQ(inputBox->box->labelList.at(0)->text, "Please enter the name for your profile");
  Type("Red's #1");
  EXPECT_FALSE(inputBox);
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Red's #1");
  EXPECT_EQ(profile->controllerConfig[DEVICE_KEYBOARD][0], 65) << "from the live settings";
  EXPECT_EQ(List().list, (Names{"Anna", "Red's #1"}));
  EXPECT_EQ(Selected(), -1);

  // The first name matches Anna but for case. The second clashes by file: without its apostrophe
  // and hash, "Red's #1" is "Reds 1", which differs from "reds 1" only in case.
  const struct {
    const char* name;
    const char* text;
  } refusals[] = {
      {"ANNA", "A profile with that name already exists.  Please enter a different name."},
      {"reds 1",
       "That name would share a file with the profile 'Red's #1'.  Please enter a different "
       "name."},
  };
  for (const auto& c : refusals) {
    SCOPED_TRACE(c.name);
    // Selects again each time, as a refused name also clears the selection.
    ClickRow(0);
    Click("NEW");
    Type(c.name);
    EXPECT_FALSE(inputBox);
    EXPECT_EQ(Answer(), c.text);
    EXPECT_EQ(TProfile::Count(), 2);
    EXPECT_EQ(profile->name, "Red's #1");
    EXPECT_EQ(Selected(), -1);
    // The highlighted row is kept in the gadget, apart from tempVars[0], so both have to be reset.
    EXPECT_EQ(List().value, -1) << "no row shown selected either";
  }
  // A name of symbols only is a name like any other.
  Click("NEW");
  Type("?!");
  EXPECT_FALSE(dialogueBox);
  EXPECT_EQ(profile->name, "?!");
  // The question mark comes before the capital letters in character code, so the new name goes to
  // the top.
  EXPECT_EQ(List().list, (Names{"?!", "Anna", "Red's #1"}));
  // Cancelled: nothing changes, the selection stays.
  ClickRow(1);
  Click("NEW");
  // No name is offered once profiles exist, so the box is empty and a single Escape cancels it.
  Key(27);
  EXPECT_FALSE(inputBox);
  EXPECT_FALSE(dialogueBox);
  EXPECT_EQ(Selected(), 1);
  EXPECT_EQ(TProfile::Count(), 3);
}

TEST_F(ProfileManager, TheFirstProfilePromptShowsALongLoginNameWhole) {
  // 24 characters, well over the limit of 15.
  username = "Alexandra-Johnson-Miller";
  Open({});
  Click("NEW");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->text, "Alexandra-Johnson-Miller");
  EXPECT_EQ(inputBox->maxLength, 15);
  // The text is already past the limit, so the x is dropped and Enter accepts the name as offered.
  Type("x");  // the limit holds back what is typed only
  EXPECT_EQ(List().list, (Names{"Alexandra-Johnson-Miller"}));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Alexandra-Johnson-Miller");
}

TEST_F(ProfileManager, RenameTakesANewNameAndRefusesATakenOne) {
  Open({"Anna", "Bob"});
  TProfile::Save();
  ClickRow(0);
  Click("EDI");
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->id, "EDI");
  EXPECT_EQ(inputBox->text, "Anna");
  EXPECT_EQ(inputBox->box->labelList.at(0)->text, "Please enter the new name for the profile");
  // Without clearing, the typing would be added to the offered name and give "Annaanna".
  Type("anna", true);  // its own name in other case
  EXPECT_EQ(Answer(), "A profile with that name already exists.  Please enter a different name.");
  // Creating differs here: a name refused there clears the selection.
  EXPECT_EQ(Selected(), 0) << "a refused rename keeps the selection";
  Click("EDI");
  Type("Ann-Marie", true);
  EXPECT_EQ(List().list, (Names{"Ann-Marie", "Bob"}));
  // The new name may sort to another place, so the old index is not kept.
  EXPECT_EQ(Selected(), -1);
  // The file moves with the name: the new one must exist and the old one be gone.
  EXPECT_TRUE(fs::exists(pathProfiles + "Ann-Marie.profile"));
  EXPECT_FALSE(fs::exists(pathProfiles + "Anna.profile"));
}

TEST_F(ProfileManager, ALongListScrollsAndRowsCountFromTheTop) {
  Names many;
  // Ten names, one more than the nine rows in view, so the list can scroll by exactly one.
  for (char c = 'A'; c <= 'J'; ++c) many.push_back(std::string("Player ") + c);
  Open(many);
  // The lower arrow scrolls one row down.
  Sample(List().x + List().width - 4, List().y + List().height - 4, 1);
  CheckProfileDialogue();
  ASSERT_EQ(List().listStart, 1);
  // The top row in view is now index 0 + listStart 1 = 1, so the selection is 1 and the second
  // click loads the second name.
  ClickRow(0);
  EXPECT_EQ(Selected(), 1);
  ClickRow(0);
  EXPECT_EQ(profile->name, "Player B");
}

TEST_F(ProfileManager, DoneOrEscapeLeavesForThePlayMenu) {
  for (bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "Escape" : "Done");
    // Set again for the second round, as the first one ends in the start menu.
    gameState = STATE_PROFILES;
    Open({});
    if (escape) {
      // With no box open Escape reaches the dialogue itself and closes it, as Done does.
      Key(27);
    } else {
      Click("OK");
    }
    EXPECT_FALSE(dialogue);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_START);
    EXPECT_EQ(gameState, STATE_START_MENU);
  }
}

}  // namespace
