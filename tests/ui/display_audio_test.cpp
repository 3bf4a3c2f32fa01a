// The display and audio panes: what they show, what acts at once, Apply's
// restart of the screen (and its way back when the display refuses the
// mode), Cancel, and Enter and Escape.
#include <gtest/gtest.h>

#include "media/assets.h"
#include "media/display_modes.h"
#include "platform/input.h"
#include "render/sound.h"
#include "settings_test.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/boxes.h"
#include "ui/dialogue.h"
#include "ui/menu.h"
#include "ui/settings_dialogs.h"

namespace {

using DisplayTest = TSettingsTest;

TEST_F(DisplayTest, TheModeSelectorWrapsBothWaysAndShowsTheModeText) {
  CreateDisplayDialogue();
  EXPECT_EQ(Gadget("RES").label, "1024x768x32 - 60hz");
  // The list holds three modes, 0 to 2. Left from 0 wraps to 2 and right from 2 wraps to 0; the
  // last step right lands on 1.
  Click("RESL", CheckDisplayDialogue);
  EXPECT_EQ(gfxCurMode, 2);
  EXPECT_EQ(Gadget("RES").value, 2);
  EXPECT_EQ(Gadget("RES").label, "1920x1080x32");  // no rate shown for 0
  Click("RESR", CheckDisplayDialogue);
  EXPECT_EQ(gfxCurMode, 0);
  Click("RESR", CheckDisplayDialogue);
  EXPECT_EQ(Gadget("RES").label, "1280x1024x32 - 60hz");
}

TEST_F(DisplayTest, TheHudSliderShowsTruncatedPercentsAndKeepsItsBounds) {
  CreateDisplayDialogue();
  // 0.7f is stored a little under 0.7, so its percentage worked out in double is 69.9999988 and
  // truncates to 69. Rounded to a float first, the product would be exactly 70, so a change of
  // type in that sum shows up here.
  EXPECT_EQ(Gadget("HUD").value, 69);  // 0.7 in single precision
  Click("HUDL", CheckDisplayDialogue);
  EXPECT_EQ(Gadget("HUD").value, 59);
  // The last argument is the place along the track, 0 for the left end and 1 for the right. HUDL
  // steps down by a tenth, so from 0 it would go negative without a clamp.
  Click("HUDS", CheckDisplayDialogue, 0.0f);
  EXPECT_EQ(HUDalpha, 0.0f);
  Click("HUDL", CheckDisplayDialogue);
  EXPECT_EQ(HUDalpha, 0.0f);
  Click("HUDS", CheckDisplayDialogue, 1.0f);  // the track's right edge
  EXPECT_EQ(HUDalpha, 1.0f);
  EXPECT_EQ(Gadget("HUD").value, 100);
  Click("HUDR", CheckDisplayDialogue);
  EXPECT_EQ(HUDalpha, 1.0f);
}

TEST_F(DisplayTest, CancelPutsBackExactlyWhatThePaneOpenedWith) {
  // The floats are compared exactly, and three rounds would reveal a rounding error that builds up
  // or a saved copy left over from an earlier opening.
  for (int round = 0; round < 3; ++round) {
    CreateDisplayDialogue();
    for (const char* id : {"RESR", "HUDL", "DUS", "SCR", "VSY", "CUR"})
      Click(id, CheckDisplayDialogue);
    // Shows that a click took effect before Cancel, so the restored value below is not one that
    // never moved.
    EXPECT_EQ(showDust, 0);
    Click("X", CheckDisplayDialogue);
    EXPECT_EQ(HUDalpha, 0.7f) << "round " << round;
    EXPECT_EQ(gfxCurMode, 0);
    EXPECT_EQ(showDust, 1);
    EXPECT_EQ(vSync, 1);
    EXPECT_EQ(customCursors, 1);
    EXPECT_EQ(fullscreen, 0);
    EXPECT_EQ(backend->openCount, 0);  // nothing restarted
    EXPECT_FALSE(dialogue);
    EXPECT_EQ(menuActive, PANE_MENU);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->menu, MENU_PREFERENCES);
  }
}

struct TApplyCase {
  const char* name;
  std::vector<const char*> clicks;
  // Whether the backend's openCount must rise by the time OK has been handled.
  bool restarts;
};

TEST_F(DisplayTest, ApplyRestartsOnlyWhenTheModeOrFullScreenChanged) {
  // Three steps right in a list of three modes end on mode 0 again, and two clicks on SCR cancel
  // out. What counts is the state at OK against the state at opening, not whether a box was
  // touched.
  const TApplyCase cases[] = {
      {"nothing", {}, false},
      {"settings that act at once", {"HUDL", "DUS", "VSY", "CUR"}, false},
      {"the mode round and back", {"RESR", "RESR", "RESR"}, false},
      {"full screen ticked twice", {"SCR", "SCR"}, false},
      {"another mode", {"RESL"}, true},
      {"full screen", {"SCR"}, true},
  };
  for (const TApplyCase& c : cases) {
    // A case that applies its changes leaves them in force, so each one starts again from reset
    // settings and mode 0.
    ResetSettings();
    gfxCurMode = 0;
    // The count runs on from case to case, so each is measured against its own start.
    const int opened = backend->openCount;
    CreateDisplayDialogue();
    for (const char* id : c.clicks) Click(id, CheckDisplayDialogue);
    Click("OK", CheckDisplayDialogue);
    EXPECT_EQ(backend->openCount > opened, c.restarts) << c.name;
    EXPECT_FALSE(dialogue) << c.name;
  }
}

TEST_F(DisplayTest, ApplyOpensTheChosenModeAndReloadsTheImages) {
  // Kept for comparison: after the restart imgGUIButtons must refer to a different image.
  const plat::ImageRef standIn = imgGUIButtons;
  CreateDisplayDialogue();
  Click("RESR", CheckDisplayDialogue);
  Click("SCR", CheckDisplayDialogue);
  EXPECT_EQ(fullscreen, 0);  // pending until Apply
  Click("OK", CheckDisplayDialogue);
  EXPECT_EQ(fullscreen, 1);
  // The third field is the colour depth: 32 in full screen, but 0 for the window opened further
  // down. That is how openedMode tells the two apart.
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1280, 1024, 32, 60}));
  EXPECT_EQ(scrWidth, 1280);
  EXPECT_NE(imgGUIButtons, standIn);
  EXPECT_TRUE(imgTiles && imgFontSmall);

  // Back to a window at the same mode.
  CreateDisplayDialogue();
  // The pane opens with full screen ticked this time, so one click unticks it while the mode
  // chosen before stays.
  Click("SCR", CheckDisplayDialogue);
  Click("OK", CheckDisplayDialogue);
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1280, 1024, 0, 60}));
}

TEST_F(DisplayTest, AModeTheDisplayRefusesBringsTheWorkingOneBackWithAMessage) {
  // Full screen is refused but a window still opens, so going back to the old mode can succeed.
  // Both pending changes must be undone, the mode as well as full screen.
  backend->refuseFullscreen = true;
  CreateDisplayDialogue();
  Click("RESR", CheckDisplayDialogue);
  Click("SCR", CheckDisplayDialogue);
  Click("OK", CheckDisplayDialogue);  // must not end the program
  EXPECT_EQ(fullscreen, 0);
  EXPECT_EQ(gfxCurMode, 0);
  EXPECT_EQ(backend->openedMode, (plat::TDisplayMode{1024, 768, 0, 60}));
  EXPECT_TRUE(plat::GraphicsOpen());
  // The images must be there again after the second opening, not just the screen.
  EXPECT_TRUE(imgTiles);
  ASSERT_TRUE(dialogueBox);
  ASSERT_TRUE(dialogue);
  // The pane stays underneath, inactive, while the message box waits. The Enter below closes both
  // and leaves the menu.
  EXPECT_EQ(dialogue->active, 0);
  EXPECT_EQ(menuActive, PANE_MENU);  // the caller's value: the pane did not close
  CheckDisplayDialogue();
  EXPECT_TRUE(dialogueBox);  // waits for an answer
  Key(plat::KEY_ENTER, CheckDisplayDialogue);
  EXPECT_FALSE(dialogueBox);
  EXPECT_FALSE(dialogue);
  EXPECT_TRUE(menu);
}

TEST_F(DisplayTest, TheCustomPointerBoxActsOnTheSystemPointerOnlyInFullScreen) {
  CreateDisplayDialogue();
  Click("CUR", CheckDisplayDialogue);
  EXPECT_TRUE(backend->pointerVisible);  // in a window it stays shown
  Click("X", CheckDisplayDialogue);

  // Set by hand, without a restart, to give the state of a full-screen game that draws its own
  // pointer: the system pointer starts hidden.
  fullscreen = 1;
  customCursors = 1;
  plat::HideMouse();
  CreateDisplayDialogue();
  Click("CUR", CheckDisplayDialogue);
  EXPECT_EQ(customCursors, 0);
  EXPECT_TRUE(backend->pointerVisible);
  // Cancel has to hide the system pointer again as well as restore the flag.
  Click("X", CheckDisplayDialogue);
  EXPECT_EQ(customCursors, 1);
  EXPECT_FALSE(backend->pointerVisible);
}

TEST_F(DisplayTest, EnterAppliesEscapeCancelsAndEnterWinsOverBoth) {
  CreateDisplayDialogue();
  Click("DUS", CheckDisplayDialogue);
  Key(plat::KEY_ESCAPE, CheckDisplayDialogue);
  EXPECT_EQ(showDust, 1);
  EXPECT_FALSE(dialogue);

  CreateDisplayDialogue();
  Click("DUS", CheckDisplayDialogue);
  // Both keys are waiting when the one tick runs. The dust setting stays changed, so Enter was the
  // one obeyed.
  backend->TapKey(plat::KEY_ESCAPE);
  Key(plat::KEY_ENTER, CheckDisplayDialogue);
  EXPECT_EQ(showDust, 0);
  EXPECT_FALSE(dialogue);
}

using AudioTest = TSettingsTest;

TEST_F(AudioTest, TheSlidersShowTruncatedPercentsAndKeepTheirBounds) {
  CreateAudioDialogue();
  EXPECT_EQ(Gadget("SFX").value, 69);
  // 0.4f is stored a little over 0.4, so it truncates to 40 where 0.7f loses one.
  EXPECT_EQ(Gadget("MUS").value, 40);
  Click("SFXS", CheckAudioDialogue, 0.0f);
  Click("SFXL", CheckAudioDialogue);
  EXPECT_EQ(fxVolume, 0.0f);
  Click("MUSS", CheckAudioDialogue, 1.0f);
  EXPECT_EQ(musicVolume, 1.0f);
  Click("MUSR", CheckAudioDialogue);
  EXPECT_EQ(musicVolume, 1.0f);
  EXPECT_EQ(Gadget("MUS").value, 100);
  // The effects volume is still 0 from the clicks above, so one step of a tenth gives 10.
  Click("SFXR", CheckAudioDialogue);
  EXPECT_EQ(Gadget("SFX").value, 10);
}

TEST_F(AudioTest, TheMusicFollowsItsSliderAndCancelRestoresExactly) {
  musicFile[0] = "stargazer";
  TMusic::Play(0, 1);
  ASSERT_TRUE(TMusic::channel) << "no music track in " << pathMusic;
  for (int round = 0; round < 3; ++round) {
    CreateAudioDialogue();
    Click("MUSS", CheckAudioDialogue, 0.0f);
    EXPECT_EQ(TMusic::paused, 1);  // silenced at the left end
    // One step up from silence must resume the track, not just raise the volume.
    Click("MUSR", CheckAudioDialogue);
    EXPECT_EQ(TMusic::paused, 0);
    Click("SFXL", CheckAudioDialogue);
    Click("CAC", CheckAudioDialogue);
    Click("X", CheckAudioDialogue);
    EXPECT_EQ(fxVolume, 0.7f) << "round " << round;
    EXPECT_EQ(musicVolume, 0.4f);
    // The player holds a volume of its own beside the setting, and Cancel has to put back both.
    EXPECT_EQ(TMusic::vol, 0.4f);
    EXPECT_EQ(musicCache, 0);
    EXPECT_FALSE(dialogue);
    EXPECT_EQ(menuActive, PANE_MENU);
  }
  TMusic::Kill(0);
}

struct TSequenceCase {
  int cache, sequence;
  bool cancel;
  // The expected musicSeq once the pane has closed by Enter, or by Escape if cancel is set.
  int sequenceAfter;
};

TEST_F(AudioTest, ApplyKeepsSequentialPlayOnlyWithPreloadingAndCancelRestoresBoth) {
  const TSequenceCase cases[] = {
      {0, 1, false, 0},
      {1, 1, false, 1},
      {0, 1, true, 1},
      {0, 0, false, 0},
  };
  for (const TSequenceCase& c : cases) {
    musicCache = c.cache;
    musicSeq = c.sequence;
    CreateAudioDialogue();
    EXPECT_EQ(Gadget("CAC").value, c.cache);
    EXPECT_EQ(Gadget("SEQ").value, c.sequence);
    Key(c.cancel ? plat::KEY_ESCAPE : plat::KEY_ENTER, CheckAudioDialogue);
    // On failure the three inputs print as digits, 010 for the first case.
    EXPECT_EQ(musicSeq, c.sequenceAfter) << c.cache << c.sequence << c.cancel;
    EXPECT_EQ(musicCache, c.cache);
  }
  // The boxes tick and untick; Cancel undoes that too.
  CreateAudioDialogue();
  // The last case left both settings at 0, so one click ticks each box.
  Click("CAC", CheckAudioDialogue);
  Click("SEQ", CheckAudioDialogue);
  EXPECT_EQ(musicCache, 1);
  EXPECT_EQ(Gadget("SEQ").value, 1);
  Click("X", CheckAudioDialogue);
  EXPECT_EQ(musicCache, 0);
  EXPECT_EQ(musicSeq, 0);
}

}  // namespace
