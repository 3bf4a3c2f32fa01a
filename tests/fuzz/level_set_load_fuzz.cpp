// libFuzzer target: a level-set file in the user's levels folder, loaded,
// listed and saved as the game does. An accepted set must save, and load
// back to the same set.
#include <cstdlib>
#include <vector>

#include "cave/level_set.h"
#include "fuzz_support.h"
#include "startup/paths.h"
#include "tests/cave/fuzz/level_set_inputs.h"

namespace {

void LoadAndSave(const std::vector<uint8_t>& bytes) {
  PutFile(pathLevels + "Fuzz.QMTH", bytes.data(), bytes.size());
  TLevelSet::Init();
  std::unique_ptr<TLevelSet> set = TLevelSet::Load("Fuzz");
  if (!set) return;
  const std::vector<uint8_t> written = set->ToBytes();
  if (written.empty() || set->Save(0) != 1) std::abort();
  std::unique_ptr<TLevelSet> again = TLevelSet::Load("Fuzz");
  if (!again || again->ToBytes() != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathCommonData = FuzzFolder();
  pathLevels = pathCommonData + "Levels/";
  pathLevelsBackup = pathCommonData + "Shipped/";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TryAsFileAndAsContent(data, size, LoadAndSave);
  return 0;
}
