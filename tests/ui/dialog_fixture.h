// The widget tests' screen and sheets, with a temporary profiles folder, the
// menu tables, the default controls, no profiles, no level set and a
// running background cave: what the front end's profile and level-select
// screens start from.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cave/game_level.h"
#include "cave/level_set.h"
#include "loop/loop.h"
#include "platform/temp_folder.h"
#include "startup/controls.h"
#include "startup/paths.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/profile.h"
#include "widget_test.h"

// No profile, no level set and no running cave, as before start-up.
inline void ForgetProfilesAndSets() {
  TProfile::profileList.clear();
  profile = nullptr;
  levelSet.reset();
  level.reset();
}

class TDialogTest : public TWidgetTest {
 protected:
  void SetUp() override {
    TWidgetTest::SetUp();
    BuildMenuTables();
    pathProfiles = folder.Path();
    savedUsername = username;
    username = "Anna";
    SetDefaultControls();
    ForgetProfilesAndSets();
    level = std::make_unique<TGameLevel>();
    level->active = 1;
    gameState = STATE_PROFILES;
    fadeRequest = 1;
  }
  void TearDown() override {
    ForgetProfilesAndSets();
    username = savedUsername;
    TWidgetTest::TearDown();
  }

  // The pointer on the centre of a gadget of the open dialogue, `button`
  // held, as the tick's sample.
  void Press(const TDialogue& on, const std::string& id, int button = 1) {
    for (const auto& g : on.gadgetList) {
      if (g->id != id) continue;
      Sample(g->x + g->width / 2, g->y + g->height / 2, button);
      return;
    }
    ADD_FAILURE() << "no gadget " << id;
  }

  // A saved set of n levels, version 1 each.
  static void UseSet(int n) {
    levelSet = std::make_unique<TLevelSet>();
    levelSet->filename = "Set";
    levelSet->saved = 1;
    levelSet->numLevels = n;
    levelSet->levels.resize(size_t(n));
    for (TLevel& each : levelSet->levels) each.version = 1;
  }

  TTempFolder folder;
  std::string savedUsername;
};
