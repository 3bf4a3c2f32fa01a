// Frames per second of the real backend drawing a full 1024 x 768 screen the
// way the cave does: two layers of 64 x 64 tiles and 200 tinted, rotated
// sprites, presented without waiting for the vertical blank, with the
// median frame time, the draw calls and the state changes of a frame. Needs
// a display (run it under xvfb-run on a machine without one).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/sdl_backend.h"
#include "support/headless.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768, kTile = 64, kSprites = 200;

// A sheet of opaque ground tiles and one of objects with transparent edges.
plat::ImageRef MakeTiles(bool withHoles, int frames) {
  std::vector<std::vector<uint32_t>> cells;
  for (int f = 0; f < frames; ++f) {
    std::vector<uint32_t> pixels(kTile * kTile);
    for (int y = 0; y < kTile; ++y)
      for (int x = 0; x < kTile; ++x) {
        const int dx = x - kTile / 2, dy = y - kTile / 2;
        const bool hole = withHoles && dx * dx + dy * dy > 28 * 28;
        const uint32_t shade = uint32_t((x * 3 + y * 5 + f * 40) & 0xFF);
        pixels[size_t(y) * kTile + x] =
            hole ? 0u : 0xFF000000u | shade << 16 | uint32_t(f * 30 & 0xFF) << 8 | (255 - shade);
      }
    cells.push_back(std::move(pixels));
  }
  plat::ImageRef image = plat::CreateImage(kTile, kTile, std::move(cells));
  plat::MidHandleImage(*image);
  return image;
}

// The time of each frame, from one present to the next.
class TFrameTimes {
 public:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    if (started_) times_.push_back(std::chrono::duration<double, std::milli>(now - last_).count());
    last_ = now;
    started_ = true;
  }
  double Median() {
    if (times_.empty()) return 0;
    std::nth_element(times_.begin(), times_.begin() + long(times_.size() / 2), times_.end());
    return times_[times_.size() / 2];
  }

 private:
  std::vector<double> times_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
};

// Frames per second, the median frame, and what the last frame cost the
// driver.
void ReportCounts(benchmark::State& state, TFrameTimes& times) {
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["median_ms"] = times.Median();
  const plat::TFrameCounts counts = plat::LastFrameCounts();
  state.counters["draw_calls"] = counts.drawCalls;
  state.counters["state_changes"] = counts.stateChanges;
}

void BM_CaveFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display");
    return;
  }
  plat::SetBackend(plat::MakeSdlBackend());
  if (!plat::Graphics(kWidth, kHeight, 0, 0)) {
    state.SkipWithError("no window");
    plat::InstallHeadless();
    return;
  }
  const plat::ImageRef ground = MakeTiles(false, 8);
  const plat::ImageRef objects = MakeTiles(true, 8);
  const plat::ImageRef sprite = MakeTiles(true, 1);
  plat::SetBlend(plat::ALPHABLEND);

  int frame = 0;
  TFrameTimes times;
  for (auto _ : state) {
    plat::Cls();
    plat::SetColor(255, 255, 255);
    for (int layer = 0; layer < 2; ++layer) {
      const plat::ImageRef& sheet = layer == 0 ? ground : objects;
      for (int y = 0; y < kHeight / kTile; ++y)
        for (int x = 0; x < kWidth / kTile; ++x)
          plat::DrawImage(sheet, float(x * kTile + kTile / 2), float(y * kTile + kTile / 2),
                          (x + y * 3 + layer) % 8);
    }
    for (int i = 0; i < kSprites; ++i) {
      plat::SetColor(128 + i % 128, 255 - i % 100, 100 + (i * 7) % 156);
      plat::SetRotation(float((i * 37 + frame * 3) % 360));
      const float x = float((i * 151 + frame * 2) % kWidth);
      const float y = float((i * 97 + frame) % kHeight);
      plat::DrawImage(sprite, x, y);
    }
    plat::SetRotation(0);
    plat::Flip(plat::SYNC_OFF);
    times.Tick();
    ++frame;
  }
  ReportCounts(state, times);
  plat::EndGraphics();
  plat::InstallHeadless();
}
BENCHMARK(BM_CaveFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

// The floor under every frame: clearing and presenting alone.
void BM_EmptyFrame(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    state.SkipWithError("no display");
    return;
  }
  plat::SetBackend(plat::MakeSdlBackend());
  if (!plat::Graphics(kWidth, kHeight, 0, 0)) {
    state.SkipWithError("no window");
    plat::InstallHeadless();
    return;
  }
  TFrameTimes times;
  for (auto _ : state) {
    plat::Cls();
    plat::Flip(plat::SYNC_OFF);
    times.Tick();
  }
  ReportCounts(state, times);
  plat::EndGraphics();
  plat::InstallHeadless();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
