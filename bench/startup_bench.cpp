// Start-up of a first run, from the start of the sequence to the last frame
// of the loading bar ("Starting..."), with the intro cut short by Escape
// after its first frame. Headless: the time is the game's own work (PNG
// and sound decoding, glyph measuring, the loading frames), without the
// upload to a graphics card or any wait for the screen. Reads the build's
// generated data folder, found next to the benchmark as the game finds it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "media/loading_screen.h"
#include "platform/input.h"
#include "platform/places.h"
#include "startup/log.h"
#include "startup/startup.h"
#include "support/headless.h"

namespace {

namespace fs = std::filesystem;
using TClock = std::chrono::steady_clock;

// Notes the moment the bar's last frame is presented.
class TTimedBackend : public plat::THeadlessBackend {
 public:
  TClock::time_point loaded;
  bool done = false;
  void Present(bool vsync) override {
    THeadlessBackend::Present(vsync);
    if (!done && loadingProgress == float(filesToLoad)) {
      loaded = TClock::now();
      done = true;
    }
  }
};

void BM_StartUpToEndOfLoading(benchmark::State& state) {
  if (!fs::exists(plat::DataFolder() + "Gfx/map64.png")) {
    state.SkipWithError("the data folder is not generated");
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "quarmoth-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string root = pattern + "/";
  for (auto _ : state) {
    // A fresh home each time: the run is a first start.
    fs::remove_all(root + "home");
    fs::create_directories(root + "home");
    auto owned = std::make_unique<TTimedBackend>();
    TTimedBackend& backend = *owned;
    plat::SetBackend(std::move(owned));
    plat::input::Reset();
    backend.appSupportFolder = root + "home/";
    backend.env["USER"] = "bench";
    backend.onPoll = [](plat::THeadlessBackend& b) {
      if (b.frames.size() == 1 && loadingProgress == 0) plat::input::PressKey(27);
    };
    loadingProgress = 0;
    logFile.reset();

    const TClock::time_point start = TClock::now();
    StartUp();
    if (!backend.done) {
      state.SkipWithError("the loading bar never reached its end");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(backend.loaded - start).count());
    state.counters["frames"] = double(backend.frames.size());
  }
  plat::InstallHeadless();
  fs::remove_all(root);
}
BENCHMARK(BM_StartUpToEndOfLoading)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
