// libFuzzer target: the demo recording "Trainers/Demo.dat", loaded and
// played back decision by decision, as far as a demo can run.
#include "cave/recorder.h"
#include "fuzz_support.h"
#include "startup/paths.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartHeadless();
  pathLevelsBackup = FuzzFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PutFile(pathLevelsBackup + DEMO_FILE, data, size);
  std::unique_ptr<TGameRecorder> demo = TGameRecorder::Init(1);
  // Run lengths may be huge; a bounded number of decisions covers every
  // entry of a short file and the end of the buffer for the others.
  for (int decision = 0; decision < 20000; ++decision) {
    float horizontal = 0, vertical = 0;
    int going = 1;
    demo->Get(horizontal, vertical, going);
    if (!going) break;
  }
  return 0;
}
