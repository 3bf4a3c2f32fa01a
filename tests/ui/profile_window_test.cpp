// The profile manager and the level select on a real window, driven by the
// real pointer and keyboard: a profile named "Red's #1" is created through
// the dialogue, completes levels, and survives a quit and a new start of
// the profile system from its files as the current profile with its
// progress; the level select is then drawn for it. A long login name is
// offered whole for the first profile. Every frame looked at is kept as a
// PNG.
#include "cave/game_level.h"
#include "cave/level_set.h"
#include "dialog_fixture.h"
#include "loop/loop.h"
#include "platform/temp_folder.h"
#include "startup/config.h"
#include "startup/config_paras.h"
#include "startup/controls.h"
#include "startup/log.h"
#include "ui/level_select.h"
#include "ui/profile.h"
#include "ui/profile_dialog.h"
#include "window_fixture.h"

namespace {

class ProfileWindowTest : public TWindowTest {
 protected:
  void SetUp() override {
    TWindowTest::SetUp();
    if (IsSkipped()) return;
    savedUsername = username;
    username = "Anna";
    pathCommonData = home.Path();
    pathProfiles = home.Path() + "Profiles/";
    std::filesystem::create_directories(pathProfiles);
    SetDefaultControls();
    level = std::make_unique<TGameLevel>();
    // The mode table start-up builds before the configuration is read.
    gfxModes = {{1024, 768, 32, 60}};
    gfxCntModes = 1;
    lastRunOK = 1;
  }
  void TearDown() override {
    ForgetProfilesAndSets();
    username = savedUsername;
    TWindowTest::TearDown();
  }

  // Points at a gadget of the open dialogue and clicks it, running the
  // screen's ticks until `done`.
  void ClickOn(const TDialogue& on, const std::string& id, const std::function<bool()>& done) {
    for (const auto& g : on.gadgetList) {
      if (g->id != id) continue;
      PointAt(g->x + g->width / 2, g->y + g->height / 2);
      const pid_t click = Click();
      EXPECT_TRUE(RunUntil([&] {
        CheckProfileDialogue();
        return done();
      })) << id;
      Finish(click);
      return;
    }
    ADD_FAILURE() << "no gadget " << id;
  }

  static void UseSet(int levels) {
    levelSet = std::make_unique<TLevelSet>();
    levelSet->filename = "Caves";
    levelSet->title = "Caves";
    levelSet->saved = 1;
    levelSet->numLevels = levels;
    levelSet->levels.resize(size_t(levels));
    for (int i = 0; i < levels; ++i) levelSet->levels[size_t(i)].version = 10 + i;
  }

  TTempFolder home;
  std::string savedUsername;
};

TEST_F(ProfileWindowTest, ACreatedProfileIsCurrentWithItsProgressAfterARestart) {
  TProfile::Init();  // the first start: the login name's profile
  ASSERT_TRUE(profile);
  CreateProfileDialogue();
  ASSERT_TRUE(dialogue);
  ClickOn(*dialogue, "NEW", [] { return inputBox != nullptr; });
  ASSERT_TRUE(inputBox);
  const pid_t typing = Xdo({"type", "--delay", "40", "Red's #1"}, false);
  EXPECT_TRUE(RunUntil([&] {
    CheckProfileDialogue();
    return inputBox && inputBox->text == "Red's #1";
  })) << (inputBox ? inputBox->text : "<closed>");
  Finish(typing);
  Keep("profile_create");
  Xdo({"key", "Return"});
  EXPECT_TRUE(RunUntil([&] {
    CheckProfileDialogue();
    return !inputBox;
  }));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Red's #1");
  // The list with both names, the new one selected on a first click.
  ASSERT_TRUE(dialogue);
  ASSERT_FALSE(dialogue->gadgetList.empty());
  const TGadget& list = *dialogue->gadgetList.back();
  PointAt(list.x + 40, list.y + 40);
  const pid_t click = Click();
  EXPECT_TRUE(RunUntil([&] {
    CheckProfileDialogue();
    return tempVars[0] == 1;
  }));
  Finish(click);
  PointAt(list.x + 300, list.y + 200);
  Keep("profile_manager");
  ClickOn(*dialogue, "DEL", [] { return dialogueBox != nullptr; });
  Keep("profile_delete");
  ASSERT_TRUE(dialogueBox);
  ClickOn(*dialogueBox->box, "BUT2", [] { return dialogueBox == nullptr; });
  ASSERT_TRUE(dialogue);
  ClickOn(*dialogue, "OK", [] { return dialogue == nullptr; });
  EXPECT_EQ(gameState, STATE_START_MENU);

  // Play: the cave records the levels completed in the current profile.
  UseSet(14);
  ASSERT_TRUE(profile);
  for (int completed : {0, 1, 2}) profile->AddLevel(completed);
  currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE] = 75;
  // Quit: the configuration and every profile are written.
  SaveConfig();
  EXPECT_TRUE(std::filesystem::exists(pathProfiles + "Reds 1.profile"));
  EXPECT_TRUE(std::filesystem::exists(pathProfiles + "Anna.profile"));

  // A new start from the files alone.
  TProfile::profileList.clear();
  profile = nullptr;
  SetDefaultControls();
  TProfile::Init();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Anna");  // the login name's, until the configuration
  LoadConfig();
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, "Red's #1");
  EXPECT_EQ(TProfile::Count(), 2);
  EXPECT_EQ(profile->MaxLevel(), 3);
  EXPECT_EQ(currentCtrlConfig[DEVICE_KEYBOARD][CONTROL_SUICIDE], 75);

  // Its level select, opened from the play menu, which goes: levels 1 to 4
  // can be started.
  menu.reset();
  CreateLevelSelectDialogue();
  ASSERT_TRUE(dialogue);
  ASSERT_EQ(dialogue->gadgetList.size(), 4u + 2u);
  const TGadget& four = *dialogue->gadgetList[3];
  PointAt(four.x + 24, four.y + 12);
  Keep("level_select");
  int answer = 0;
  const pid_t pick = Click();
  EXPECT_TRUE(RunUntil([&] { return (answer = CheckLevelSelectScreen()) != 0; }));
  Finish(pick);
  EXPECT_EQ(answer, 4);
}

TEST_F(ProfileWindowTest, TheFirstProfilePromptShowsALongLoginNameWhole) {
  username = "Alexandra-Johnson-Miller";  // 24 characters
  CreateProfileDialogue();
  ClickOn(*dialogue, "NEW", [] { return inputBox != nullptr; });
  ASSERT_TRUE(inputBox);
  EXPECT_EQ(inputBox->text, username);
  Keep("profile_first_long_name");
  Xdo({"key", "Return"});
  EXPECT_TRUE(RunUntil([&] {
    CheckProfileDialogue();
    return !inputBox;
  }));
  ASSERT_TRUE(profile);
  EXPECT_EQ(profile->name, username);
}

TEST_F(ProfileWindowTest, TheLevelSelectRefusesWithoutAProfile) {
  UseSet(3);
  CreateLevelSelectDialogue();
  ASSERT_TRUE(dialogueBox);
  ASSERT_FALSE(dialogueBox->box->gadgetList.empty());
  const TGadget& back = *dialogueBox->box->gadgetList[0];
  PointAt(back.x + 48, back.y + 12);
  Keep("level_select_refused");
  const pid_t click = Click();
  EXPECT_TRUE(RunUntil([&] {
    CheckLevelSelectScreen();
    return !dialogueBox;
  }));
  Finish(click);
  EXPECT_EQ(gameState, STATE_START_MENU);
  ASSERT_TRUE(menu);
}

}  // namespace
