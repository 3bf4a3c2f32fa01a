// libFuzzer target: the character animation table "Gfx/animData.ini". The
// rows of an accepted table are played as the monsters and pulsators play
// them.
#include "creatures/common.h"
#include "fuzz_support.h"
#include "startup/anims.h"
#include "startup/paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathGameData = FuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = pathGameData + "Gfx/animData.ini";
  PutFile(path, data, size);
  if (!ReadCharacterAnims(path)) return 0;
  for (const auto& row : monsterAnims) {
    int frame = 1, frameTime = row[0];
    for (int update = 0; update < 300; ++update) {
      StepAnimRow(row, frame, frameTime, row[0]);
      (void)RowFrame(row, frame);
    }
  }
  return 0;
}
