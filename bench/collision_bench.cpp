// Cost of one pixel-exact collision test of two 64 x 64 frames, the size the
// cave's inhabitants use; the game makes a few dozen of these per tick.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/image.h"

namespace {

// A disc of radius 30 in a 64 x 64 cell with its handle at the centre.
plat::ImageRef Disc() {
  std::vector<uint32_t> pixels(64 * 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const double dx = x + 0.5 - 32, dy = y + 0.5 - 32;
      pixels[y * 64 + x] = dx * dx + dy * dy <= 900 ? 0xffffffff : 0;
    }
  }
  plat::ImageRef image = plat::CreateImage(64, 64, {pixels});
  plat::MidHandleImage(*image);
  return image;
}

struct TSetup {
  float bx, by, scale, rotation;
};

// Boxes overlap but the discs do not (the worst case: every pixel of the
// overlap is looked at), overlapping discs, and the scaled and rotated kinds.
const TSetup SETUPS[] = {
    {56, 56, 1, 0},     // diagonal neighbours, clear corners only
    {40, 0, 1, 0},      // overlapping
    {50, 50, 0.5f, 0},  // pulsator-like scaled frame, apart
    {56, 56, 1, 30},    // rotated, apart
};

void BM_ImagesCollide(benchmark::State& state) {
  static const plat::ImageRef disc = Disc();
  const TSetup& setup = SETUPS[state.range(0)];
  const plat::TPlacedFrame a{disc.get(), 0, 0, 0, setup.rotation, setup.scale, setup.scale};
  const plat::TPlacedFrame b{disc.get(), setup.bx, setup.by, 0, 0, 1, 1};
  for (auto _ : state) benchmark::DoNotOptimize(plat::ImagesCollide(a, b));
}
BENCHMARK(BM_ImagesCollide)->DenseRange(0, 3);

}  // namespace

BENCHMARK_MAIN();
