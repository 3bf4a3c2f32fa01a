// The audio settings pane. The volumes act at once (the music follows its
// slider while it moves); Cancel puts back every value the pane opened with.
#include <bit>

#include "loop/input.h"
#include "render/sound.h"
#include "startup/config_paras.h"
#include "startup/settings.h"
#include "ui/dialogue.h"
#include "ui/settings_dialogs.h"
#include "ui/settings_pane.h"

namespace {

// tempVars slots of the values at opening; the volumes as the float's own
// bits, so Cancel gives back exactly the value the pane opened with.
enum : int { SLOT_FX = 0, SLOT_MUSIC = 1, SLOT_CACHE = 3, SLOT_SEQUENCE = 4 };

// One arrow step, single precision, kept within 0..1.
float Step(float volume, float by) {
  volume = volume + by;
  if (volume < 0) volume = 0;
  if (volume > 1) volume = 1;
  return volume;
}

void Cancel() {
  fxVolume = std::bit_cast<float>(tempVars[SLOT_FX]);
  musicVolume = std::bit_cast<float>(tempVars[SLOT_MUSIC]);
  TMusic::Volume(musicVolume);
  musicCache = tempVars[SLOT_CACHE];
  musicSeq = tempVars[SLOT_SEQUENCE];
}

}  // namespace

int CreateAudioDialogue() {
  dialogue = TDialogue::Create(600, 240, 1);
  const int sliderX = 600 - 408, boxX = 600 - 48;
  AddPaneRow("Effects volume:", "SFX", GADGET_SLIDER, sliderX, 24, 384, Percent(fxVolume), "", 100);
  tempVars[SLOT_FX] = std::bit_cast<int>(fxVolume);
  AddPaneRow("Music volume:", "MUS", GADGET_SLIDER, sliderX, 64, 384, Percent(musicVolume), "",
             100);
  tempVars[SLOT_MUSIC] = std::bit_cast<int>(musicVolume);
  AddPaneRow("Pre-load the music:", "CAC", GADGET_CHECKBOX, boxX, 104, 24, musicCache, "", 0);
  tempVars[SLOT_CACHE] = musicCache;
  AddPaneRow("Play the tracks one after another:", "SEQ", GADGET_CHECKBOX, boxX, 144, 24, musicSeq,
             "", 0);
  tempVars[SLOT_SEQUENCE] = musicSeq;
  dialogue->AddGadget("OK", GADGET_BUTTON, 600 / 2 - 104, 191, 96, 24, 0, "Apply", 0, {});
  dialogue->AddGadget("X", GADGET_BUTTON, 600 / 2 + 8, 191, 96, 24, 0, "Cancel", 0, {});
  return 0;
}

int CheckAudioDialogue() {
  const std::string id = PaneAnswer(dialogue->Check(), "OK", "X");
  if (id.empty()) return 0;

  if (id == "SFXL" || id == "SFXR" || id == "SFXS") {
    fxVolume = id == "SFXS" ? guiSliderRel : Step(fxVolume, id == "SFXL" ? -0.1f : 0.1f);
    dialogue->Update("SFX", Percent(fxVolume), "", {});
    if (id == "SFXS") return 0;  // the value follows the pointer while held
  } else if (id == "MUSL" || id == "MUSR" || id == "MUSS") {
    musicVolume = id == "MUSS" ? guiSliderRel : Step(musicVolume, id == "MUSL" ? -0.1f : 0.1f);
    dialogue->Update("MUS", Percent(musicVolume), "", {});
    TMusic::Volume(musicVolume);
    if (id == "MUSS") return 0;
  } else if (id == "CAC" || id == "SEQ") {
    int& flag = id == "CAC" ? musicCache : musicSeq;
    flag = flag ? 0 : 1;
    dialogue->Update(id, flag, "", {});
  } else if (id == "OK") {
    // Sequential play stays on only with the music pre-loaded.
    if (musicSeq == 1 && musicCache == 0) musicSeq = 0;
    BackToPreferencesMenu();
    return 0;
  } else if (id == "X") {
    Cancel();
    BackToPreferencesMenu();
    return 0;
  }
  MouseRelease();
  return 0;
}
