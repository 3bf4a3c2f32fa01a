// libFuzzer target: the tile animation table "Gfx/tileData.ini". An
// accepted table is stepped and drawn as the cave does.
#include "fuzz_support.h"
#include "render/tile_anims.h"
#include "startup/paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathGameData = FuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = pathGameData + "Gfx/tileData.ini";
  PutFile(path, data, size);
  if (!ReadTileAnims(path)) return 0;
  for (int tick = 0; tick < 300; ++tick) {
    TAnim::Update();
    for (TAnim* anim : tileAnims)
      if (anim) anim->Draw(0, 0);
  }
  return 0;
}
