// libFuzzer target: the configuration file "config.ini", read after a
// normal run and after one that did not end normally, with the profile list
// as start-up leaves it.
#include "fuzz_support.h"
#include "loop/keymap.h"
#include "media/display_modes.h"
#include "startup/config.h"
#include "startup/log.h"
#include "startup/paths.h"
#include "startup/settings.h"
#include "ui/profile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathCommonData = FuzzFolder();
  pathProfiles = pathCommonData + "Profiles/";
  pathLevels = pathCommonData + "Levels/";
  gfxModes = {{1024, 768, 16, 60}, {1024, 768, 32, 60}, {1280, 1024, 32, 0}};
  gfxCntModes = int(gfxModes.size());
  openGL = 1;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFile(pathCommonData + "config.ini", data, size);
  for (int lastRun : {1, 0}) {
    ResetSettings();
    lastRunOK = lastRun;
    TProfile::profileList.clear();
    profile = nullptr;
    TProfile::Init();
    LoadConfig();
  }
  return 0;
}
